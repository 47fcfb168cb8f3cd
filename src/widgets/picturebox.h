#pragma once
// A picture control: the picture drawn scaled with its proportions (also enlarged),
// centred, and scaled once for each size the control takes, not at every paint.
// Loading reads JPEG, PNG, GIF and BMP files; a file that cannot be read raises
// PictureError.
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <stdexcept>

class PictureError : public std::runtime_error
{
public:
    PictureError(const QString &path, const QString &reason);
    // "Impossibile caricare l'immagine [path]: reason"
    QString text() const { return QString::fromStdString(what()); }
};

// Reads a picture file, or throws PictureError. A picture larger than `limit` (when
// given) is decoded straight at the size that fits it: a camera's photo shown in a
// gallery cell needs no more. Recently read files come from a small cache, so that
// paging back and forth does not decode them again.
QImage readPicture(const QString &path, QSize limit = {});
// The same without the cache, for a picture that its one reader keeps to itself.
QImage decodePicture(const QString &path, QSize limit = {});
// The picture as readPicture gave it lately, if the cache still holds it. Both may be
// called from any thread.
std::optional<QImage> cachedPicture(const QString &path, QSize limit = {});

// The read limit of the cells of the gallery, the comparison and the sheet: square,
// so that a picture turned by its orientation tag fits it as well.
constexpr QSize CellReadLimit{1000, 1000};

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Throws PictureError and keeps the previous picture when the file cannot be read.
    void load(const QString &path);
    // Reads the picture at the size it is shown in `area` (device pixels, never more
    // than the screen), and reads it again, a moment after the box has grown, at its new
    // size: a large photo costs the memory of the screen, not its own. Throws
    // PictureError when the file cannot be read; later readings that fail keep the picture.
    void loadToFit(const QString &path, QSize area);
    // Pictures larger than this are read at this size (for the small cells); none by default.
    void setReadLimit(QSize limit) { m_limit = limit; }
    QSize readLimit() const { return m_limit; }
    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    QString path() const { return m_path; }
    // Where the picture is drawn: scaled with its proportions into the contents
    // rectangle (the box less its contents margins), centred there.
    QRect pictureRect() const;
    // How many times the picture has been scaled (each size change at most once).
    int scaleCount() const { return m_scaleCount; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();
    // A picture loaded to fit has been read again at a larger size.
    void refitted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale();
    void refit();
    // The size, in device pixels, at which a picture loaded to fit is best read now.
    QSize fitArea() const;

    QImage m_image;
    QString m_path;
    QSize m_limit;
    QPixmap m_scaled;
    QSize m_scaledFor;
    int m_scaleCount = 0;
    QString m_fitPath; // set while the picture follows the box's size
    QTimer m_refit;
};
