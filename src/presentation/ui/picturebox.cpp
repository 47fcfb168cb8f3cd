/*
 * Reads pictures from disk, shrunk to a size limit and kept in a shared cache, and shows one
 * scaled and centred in a clickable box. A missing or unreadable file raises PictureError with the
 * path and the reason. The box scales only when it is painted at a new size, so setting an image
 * costs no scaling.
 */
#include "presentation/ui/picturebox.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {
QString describe(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossibile caricare l'immagine [%1]: %2").arg(path, reason);
}

// Decoded pictures, by path and modification time; cost in kilobytes.
QCache<QString, QImage> &cache()
{
    // The cost limit is in kilobytes, so about 96 MB of decoded pictures.
    static QCache<QString, QImage> c(96 * 1024);
    return c;
}
} // namespace

PictureError::PictureError(const QString &path, const QString &reason)
    : std::runtime_error(describe(path, reason).toStdString())
{
}

QImage readPicture(const QString &path, QSize limit)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw PictureError(path, QStringLiteral("il file non esiste"));
    // A change of modification time or size misses the cache, and the same file read at two limits
    // is kept twice.
    const QString key = path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') + QString::number(limit.width())
        + QLatin1Char('x') + QString::number(limit.height());
    if (const QImage *hit = cache().object(key))
        return *hit;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Only a picture larger than the limit is shrunk, keeping its proportions: 4000×3000 within
    // 800×800 is read at 800×600.
    if (limit.isValid() && full.isValid() && (full.width() > limit.width() || full.height() > limit.height()))
        reader.setScaledSize(full.scaled(limit, Qt::KeepAspectRatio));
    QImage img = reader.read();
    if (img.isNull())
        throw PictureError(path, reader.errorString());
    // A picture under one kilobyte still costs 1.
    cache().insert(key, new QImage(img), int(std::max<qsizetype>(img.sizeInBytes() / 1024, 1)));
    return img;
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::load(const QString &path)
{
    setImage(readPicture(path, m_limit));
    // Set after setImage, which clears the path.
    m_path = path;
}

void PictureBox::setImage(const QImage &image)
{
    m_image = image;
    m_path.clear();
    m_scaled = QPixmap();
    m_scaledFor = QSize();
    update();
}

QSize PictureBox::sizeHint() const
{
    // 100×100 when empty.
    return m_image.isNull() ? QSize(100, 100) : m_image.size();
}

void PictureBox::rescale()
{
    m_scaledFor = size();
    m_scaled = QPixmap();
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 400×300 image in a 200×200 box becomes 200×150.
    const QSize target = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return;
    m_scaled = QPixmap::fromImage(m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ++m_scaleCount;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // Scaling waits for the first paint at a new size: a hidden cell costs nothing.
    if (m_scaledFor != size())
        rescale();
    if (m_scaled.isNull())
        return;
    QPainter p(this);
    p.drawPixmap((width() - m_scaled.width()) / 2, (height() - m_scaled.height()) / 2, m_scaled);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release dragged outside the box emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
