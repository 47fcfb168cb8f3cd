#pragma once
// A label that shows a marked cell text formatted. text() is the text plain, on one
// line (what a screen reader or a copy gets); markedText() the text as stored. A
// label narrower than its text ends in "…" where it elides.
#include "util/core/cellmarkup.h"

#include <QLabel>

namespace widgets {

class MarkedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MarkedLabel(QWidget *parent = nullptr, markup::Lines lines = markup::Lines::Joined);

    void setMarkedText(const QString &marked);
    const QString &markedText() const { return m_marked; }
    void setLines(markup::Lines lines);
    void setElideMode(Qt::TextElideMode mode);
    // text() follows what is shown: it ends in "…" too while the label is cut.
    void setPlainTextElided(bool on);
    // True when the text is wider than the label shows.
    bool cut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updatePlainText();

    QString m_marked;
    markup::Lines m_lines;
    Qt::TextElideMode m_elide = Qt::ElideRight;
    bool m_plainElided = false;
};

} // namespace widgets
