#include "app/ui/application.h"

#include "widgets/messagebox_errors.h"

#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quindora"));
    setOrganizationName(QStringLiteral("Morvane"));
    // The desktop finds the program's entry by this name. No display name is set: the
    // window system would append it to every title, and the titles are the program's own.
    setDesktopFileName(QStringLiteral("it.morvane.quindora"));
    // Tahoma, the interface's font, where a copy of it is installed. Wine's bold face
    // draws a thin, wide stand-in: bold text is emboldened from the regular face instead.
    for (const char *f : {"/usr/share/wine/fonts/tahoma.ttf"})
        if (QFile::exists(QString::fromLatin1(f)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportEscapingError(e);
    } catch (...) {
        reportEscapingError(std::runtime_error("Errore imprevisto."));
    }
    return false;
}
