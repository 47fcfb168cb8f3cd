#include "app/ui/startcommands.h"

#include "app/ui/tfrmmain.h"
#include "catalogue/ui/loadsequence.h"
#include "settings/ui/configpanel.h"
#include "util/core/filenames.h"
#include "widgets/messageboxes.h"

#include <QLineEdit>
#include <QListWidget>

#include <cstdio>

namespace startcommands {

namespace {

// A file named on the command line is the user's, relative to the working directory
// like any command's argument, never to the program folder.
void takeCatalogue(TfrmMain &w, const QString &file)
{
    if (file.isEmpty())
        return;
    w.findChild<ConfigPanel *>(QStringLiteral("PanelDirectory"))->FilenameEdit1->setText(util::absoluteFileName(file));
}

LoadSequence &loadSequence(TfrmMain &w) { return *w.findChild<LoadSequence *>(QStringLiteral("loadSequence")); }

void printLine(const QString &line) { std::printf("%s\n", line.toUtf8().constData()); }

} // namespace

void openAtStart(TfrmMain &w, const QString &file)
{
    w.openCatalogueAtStart(util::absoluteFileName(file));
}

BoxesToOutput::BoxesToOutput()
{
    msg::setHook([this](msg::Kind, const QString &text) {
        m_raised = true;
        printLine(text);
        return false; // as closing a confirmation's box would
    });
}

BoxesToOutput::~BoxesToOutput()
{
    msg::setHook(nullptr);
}

int verify(TfrmMain &w, const QString &file, const BoxesToOutput &boxes)
{
    takeCatalogue(w, file);
    // A check leaves no trace: no rules drafted beside the catalogue, no entry in the
    // catalogues read last.
    LoadSequence &load = loadSequence(w);
    load.setDraftsBeside(false);
    QObject::disconnect(&load, &LoadSequence::catalogueOpened, nullptr, nullptr);
    load.sbLoadClick();

    const QListWidget *memo = w.findChild<QListWidget *>(QStringLiteral("Memo"));
    for (int i = 0; i < memo->count(); ++i)
        printLine(memo->item(i)->text());
    const int articles = w.catalogue().SGDB.rowCount() - 1;
    printLine(QStringLiteral("Articoli totali: ") + QString::number(articles));
    std::fflush(stdout);
    return articles > 0 && !boxes.raised() ? 0 : 1;
}

} // namespace startcommands
