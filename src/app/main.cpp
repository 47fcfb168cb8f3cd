// Program entry: the command line, the application, its windows in their order, the
// message loop.
#include "app/core/commandline.h"
#include "app/ui/application.h"
#include "app/ui/forms.h"
#include "app/ui/startcommands.h"
#include "app/ui/tfrmmain.h"
#include "util/core/filenames.h"
#include "util/core/numericlocale.h"

#include <cstdio>

namespace {

QStringList rawArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

int print(std::FILE *to, const QString &text, int rc)
{
    std::fputs(text.toUtf8().constData(), to);
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    // Usage and version need no display: answered before the toolkit looks for one.
    const commandline::Request early = commandline::parse(rawArguments(argc, argv));
    if (early.action == commandline::Action::Help)
        return print(stdout, commandline::helpText(), 0);
    if (early.action == commandline::Action::Version)
        return print(stdout, commandline::versionText(), 0);
    // The check shows no window: it runs where there is no display too (a server, ssh).
    if (early.action == commandline::Action::Verify && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Application app(argc, argv);
    util::keepCNumbers();
    // The toolkit has taken its own options (-platform, -style...) off the line. A
    // catalogue whose name is not UTF-8 (Latin-1 from an old disk) keeps its bytes.
    const commandline::Request request = commandline::parse(util::argumentsAsFileNames(argc, argv));
    if (request.action == commandline::Action::Error)
        return print(stderr, QStringLiteral("quindora: ") + request.error + QStringLiteral("\nProva \"quindora --help\".\n"), 2);

    int rc = 0;
    if (request.action == commandline::Action::Verify) {
        const startcommands::BoxesToOutput boxes;
        forms::createAll();
        rc = startcommands::verify(*forms::frmMain(), request.file, boxes);
    } else {
        forms::createAll();
        if (!request.file.isEmpty())
            startcommands::openAtStart(*forms::frmMain(), request.file);
        forms::frmMain()->show();
        rc = app.exec();
    }
    forms::destroyAll();
    return rc;
}
