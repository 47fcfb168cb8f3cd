#pragma once
// A PDF file read as its reader gets it: its text by pdftotext, one entry a page, and
// its page size by pdfinfo (poppler-utils).
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

namespace pdf {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of every page, in order (pdftotext ends each page with a form feed).
inline QStringList pages(const QString &path)
{
    QStringList out = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(QChar(u'\f'));
    if (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

// The first page's size in points ("Page size: 595.276 x 841.89 pts (A4)").
inline QSizeF pageSize(const QString &path)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = size.match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The texts drawn in a bold font, as pdftohtml marks them (one entry a run of text).
inline QStringList boldTexts(const QString &path)
{
    const QString xml = run(QStringLiteral("pdftohtml"),
                            {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                             QStringLiteral("-q"), path});
    static const QRegularExpression bold(QStringLiteral("<text [^>]*><b>(.*?)</b></text>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList out;
    for (const QRegularExpressionMatch &m : bold.globalMatch(xml))
        out << QString(m.captured(1)).remove(tag).trimmed();
    return out;
}

} // namespace pdf
