#pragma once
// A hidden service window that is never shown; it holds the update request.
#include <QWidget>
#include <stdexcept>

// The transfer itself failed (no network, refused, interrupted, timed out); the
// text is the HTTP layer's, with its error number.
class TransferError : public std::runtime_error
{
public:
    explicit TransferError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

class TfrmMainPHPCom : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMainPHPCom(QWidget *parent = nullptr);

    // One GET of sUrl with the five values; the whole body, taken as Windows-1252.
    // The HTTP status is not examined. Throws TransferError when no answer arrives.
    // The window keeps repainting while it waits, but takes no input.
    QString CodeSummit(const QString &sUrl, const QString &psw, const QString &codusr, const QString &codpc,
                       const QString &tiposw, const QString &build);

    int timeoutMs = 15000;
    // An answer is a few bytes; a runaway body is cut here.
    static constexpr qint64 MaxAnswerBytes = 1 << 20;
};
