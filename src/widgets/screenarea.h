#pragma once
// The screen area between the tool bar and the catalogue grid. It holds the
// parameter panel and the views laid over it, and can show a caption (the wait
// text of a load) in its middle.
#include <QWidget>

class ScreenArea : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenArea(QWidget *parent = nullptr);
    void setCaption(const QString &text, int pointSize, bool bold);
    QString caption() const { return m_caption; }
    // Children that fill the area whenever it changes size.
    void addFiller(QWidget *w);

Q_SIGNALS:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_caption;
    QList<QWidget *> m_fillers;
};
