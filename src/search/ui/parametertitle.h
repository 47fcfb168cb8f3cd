#pragma once
// The title of a search parameter. Side by side its width comes from the screen
// area; a title longer than that ends in "…" and shows whole as its tool tip,
// instead of losing its first letters.
#include <QLabel>

class ParameterTitle : public QLabel
{
    Q_OBJECT
public:
    ParameterTitle(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool cut() const;
};
