/*
 * Turns a view's document maker into print and PDF commands. Each command asks the maker for a
 * fresh Document only once it is needed and hands it to the paper functions. Failures go to an
 * error box, and a saved PDF's path goes to the message log.
 */
#include "widgets/printcommands.h"

#include "widgets/controls.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QToolButton>

PrintCommands::PrintCommands(Maker maker, std::function<QString()> suggested, MessageLog &log, QWidget *window,
                             QObject *parent)
    : QObject(parent), m_maker(std::move(maker)), m_suggested(std::move(suggested)), m_log(log), m_window(window)
{
}

PrintButtons PrintCommands::makeButtons(QWidget *parent, const QString &suffix, const QString &what, QSize stampa,
                                        QSize pdf)
{
    PrintButtons b;
    b.stampa = controls::flatButton(parent, QStringLiteral("sbStampa") + suffix, QStringLiteral("Stampa..."),
                                    QStringLiteral("Stampa ") + what + QStringLiteral(" (Ctrl+P)"), stampa.width(),
                                    stampa.height());
    b.pdf = controls::flatButton(parent, QStringLiteral("sbPdf") + suffix, QStringLiteral("Salva PDF..."),
                                 QStringLiteral("Salva ") + what + QStringLiteral(" in un file PDF"), pdf.width(),
                                 pdf.height());
    connect(b.stampa, &QToolButton::clicked, this, &PrintCommands::print);
    connect(b.pdf, &QToolButton::clicked, this, &PrintCommands::savePdf);
    return b;
}

void PrintCommands::print()
{
    const std::unique_ptr<paper::Document> doc = m_maker();
    // A cancelled dialog says nothing; only Failed shows the error.
    if (paper::printWithDialog(*doc, m_window) == paper::Printed::Failed)
        msg::error(m_window, QStringLiteral("Impossibile stampare: la stampante non è disponibile."));
}

void PrintCommands::savePdf()
{
    const QString suggested = m_suggested();
    std::optional<QString> path;
    // A PdfName set with setPdfName takes the dialog's place.
    if (m_ask) {
        path = m_ask(suggested);
    } else {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString chosen = QFileDialog::getSaveFileName(m_window, QStringLiteral("Salva PDF"),
                                                            QDir(documents).filePath(suggested),
                                                            QStringLiteral("Documento PDF (*.pdf)"));
        // An empty name from the dialog means it was cancelled.
        if (!chosen.isEmpty())
            path = chosen;
    }
    // Nothing is written when the user cancels or msg::replaceAllowed refuses the chosen path.
    if (!path || !msg::replaceAllowed(m_window, *path))
        return;
    // The document is made only after a path is settled, so a cancelled save builds nothing.
    const std::unique_ptr<paper::Document> doc = m_maker();
    const QString error = paper::writePdf(*doc, *path);
    if (error.isEmpty())
        m_log.Messaggio(QStringLiteral("PDF salvato: ") + QDir::toNativeSeparators(*path));
    else
        msg::error(m_window, QStringLiteral("Impossibile salvare il file PDF [") + QDir::toNativeSeparators(*path)
                                 + QStringLiteral("]: ") + error);
}

QString fileNameOf(const QString &text)
{
    QString out = text.trimmed();
    for (QChar &c : out)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    return out;
}
