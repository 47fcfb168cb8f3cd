#pragma once
// "Stampa..." and "Salva PDF..." of a view (the product sheet, the comparison, the
// gallery): the view makes its document when asked; where the PDF goes is asked
// through whatever the shell sets (the program's file dialogs, which tests answer).
#include "widgets/paper.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

class MessageLog;
class QToolButton;
class QWidget;

// A view's two buttons, which the view places.
struct PrintButtons
{
    QToolButton *stampa = nullptr; // "Stampa..."
    QToolButton *pdf = nullptr;    // "Salva PDF..."
};

class PrintCommands : public QObject
{
    Q_OBJECT
public:
    using Maker = std::function<std::unique_ptr<paper::Document>()>;
    // The full path chosen for the PDF, `suggested` the file name offered; nothing
    // when the user cancels.
    using PdfName = std::function<std::optional<QString>(const QString &suggested)>;

    // `suggested`: the PDF's file name offered, asked of the view each time.
    PrintCommands(Maker maker, std::function<QString()> suggested, MessageLog &log, QWidget *window,
                  QObject *parent);

    void setPdfName(PdfName ask) { m_ask = std::move(ask); }

    // The view's buttons on `parent`, named "sbStampa" and "sbPdf" followed by `suffix`,
    // their hints naming `what` is printed ("il confronto").
    PrintButtons makeButtons(QWidget *parent, const QString &suffix, const QString &what, QSize stampa, QSize pdf);

    // The system's print dialog, then the pages.
    void print();
    // The save dialog, then the PDF; the message log says where it went.
    void savePdf();

private:
    Maker m_maker;
    std::function<QString()> m_suggested;
    PdfName m_ask;
    MessageLog &m_log;
    QWidget *m_window;
};

// A file name made of an article's code: characters no file name may hold become "_".
QString fileNameOf(const QString &text);
