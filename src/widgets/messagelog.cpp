#include "widgets/messagelog.h"

#include "util/core/localetext.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>

#include <algorithm>

MessageLog::MessageLog(QListWidget *memo, QLabel *panel0, QLabel *panel1, QProgressBar *progress, QWidget *window)
    : m_memo(memo), m_panel0(panel0), m_panel1(panel1), m_progress(progress), m_window(window)
{
    m_sinceEvents.start();
}

QString MessageLog::afterSeparator(const QString &line)
{
    const qsizetype p = line.indexOf(QLatin1Char('>'));
    return line.mid(p + 1).trimmed();
}

void MessageLog::append(const QString &line)
{
    m_memo->addItem(line);
    m_memo->setCurrentRow(m_memo->count() - 1);
    m_memo->scrollToBottom();
}

void MessageLog::Messaggio(const QString &s)
{
    append(util::dateTimeText(QDateTime::currentDateTime(), QLocale()) + QStringLiteral(" > ") + s);
    QApplication::processEvents();
}

void MessageLog::MessaggioStart(const QString &s)
{
    const QString t = util::dateTimeText(QDateTime::currentDateTime(), QLocale()) + QStringLiteral(" > ") + s
        + QStringLiteral(" in corso...");
    append(t);
    m_panel0->setText(afterSeparator(t));
    QApplication::processEvents();
}

void MessageLog::MessaggioEnd(const QString &s)
{
    if (m_memo->count() == 0)
        return;
    QListWidgetItem *last = m_memo->item(m_memo->count() - 1);
    QString text = last->text();
    text.chop(12); // " in corso..."
    const QString out = text + QLatin1Char(' ') + s;
    last->setText(out);
    m_memo->setCurrentRow(m_memo->count() - 1);
    m_panel0->setText(afterSeparator(out));
    QApplication::processEvents();
}

void MessageLog::AggiornaStatusBar(int t, int s)
{
    m_panel0->setText(QStringLiteral("Articoli totali: ") + QString::number(t));
    m_panel1->setText(QStringLiteral("Articoli selezionati: ") + QString::number(s));
}

void MessageLog::setStatus(const QString &s)
{
    m_panel0->setText(s);
}

QString MessageLog::status() const
{
    return m_panel0->text();
}

void MessageLog::progressStart(int max)
{
    m_progressMax = max < 1 ? 1 : max; // a range of 0 to 0 is Qt's busy indicator
    m_progressValue = 0;
    m_progress->setRange(0, m_progressMax);
    m_progress->setValue(0);
}

// Kept here and shown with the next repaint: a bar that is set for every row of a
// large workbook repaints thousands of times and doubles the read.
void MessageLog::progressSet(int position)
{
    m_progressValue = std::clamp(position, 0, m_progressMax);
    processEvents();
}

void MessageLog::progressPaint(int position)
{
    // Told every few thousand rows only: set each time, painted every 30 ms, at once
    // and without handling any event meanwhile (a click, or a timer's restore of the
    // search, would change the rows being written).
    m_progressValue = std::clamp(position, 0, m_progressMax);
    m_progress->setValue(m_progressValue);
    if (m_sinceEvents.elapsed() >= 30) {
        m_progress->repaint();
        m_sinceEvents.restart();
    }
}

void MessageLog::progressReset()
{
    m_progressValue = 0;
    m_progress->setValue(0);
}

void MessageLog::information(const QString &text)
{
    // Through the program's boxes, so that tests can answer them.
    msg::information(m_window, text);
}

void MessageLog::processEvents()
{
    // Often enough to repaint, rarely enough to cost nothing.
    if (m_sinceEvents.elapsed() >= 30) {
        if (m_progressValue != m_progress->value() && m_progressValue <= m_progress->maximum())
            m_progress->setValue(m_progressValue);
        QApplication::processEvents();
        m_sinceEvents.restart();
    }
}
