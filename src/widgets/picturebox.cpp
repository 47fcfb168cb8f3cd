#include "widgets/picturebox.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <mutex>
#include <optional>

namespace {
QString describe(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossibile caricare l'immagine [%1]: %2").arg(path, reason);
}

// Decoded pictures, by path and modification time; cost in kilobytes. The gallery
// reads its pictures off the window's thread: the cache is shared under its lock.
QCache<QString, QImage> &cache()
{
    static QCache<QString, QImage> c(96 * 1024);
    return c;
}
std::mutex &cacheLock()
{
    static std::mutex m;
    return m;
}

// A picture read at a reduced size: JPEG decodes straight at that size, but other
// kinds (PNG) are decoded whole and then reduced, and that one moment may take more
// than the toolkit's usual allowance. The picture kept is the reduced one.
constexpr int ReducedReadLimitMB = 512;

// The toolkit's allowance is one for the whole process: raised by the first of the
// readings that run at once, put back by the last.
class AllocationLimit
{
public:
    explicit AllocationLimit(int mb)
    {
        const std::lock_guard<std::mutex> hold(lock());
        if (users()++ == 0) {
            before() = QImageReader::allocationLimit();
            QImageReader::setAllocationLimit(std::max(before(), mb));
        }
    }
    ~AllocationLimit()
    {
        const std::lock_guard<std::mutex> hold(lock());
        if (--users() == 0)
            QImageReader::setAllocationLimit(before());
    }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    static std::mutex &lock()
    {
        static std::mutex m;
        return m;
    }
    static int &users()
    {
        static int n = 0;
        return n;
    }
    static int &before()
    {
        static int mb = 0;
        return mb;
    }
};

bool turned(const QImageReader &reader)
{
    return reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90);
}

// The size to decode a picture stored at `full` so that, turned as its orientation tag
// says, it fits `limit`; invalid when it fits already.
QSize readSizeFor(const QImageReader &reader, QSize full, QSize limit)
{
    if (!limit.isValid() || !full.isValid())
        return {};
    const bool t = turned(reader);
    const QSize shown = t ? full.transposed() : full;
    if (shown.width() <= limit.width() && shown.height() <= limit.height())
        return {};
    const QSize fit = shown.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return t ? fit.transposed() : fit;
}

QImage decode(const QString &path, QSize limit)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const QSize scaled = readSizeFor(reader, full, limit);
    std::optional<AllocationLimit> reduced;
    if (scaled.isValid()) {
        reader.setScaledSize(scaled);
        reduced.emplace(ReducedReadLimitMB);
    }
    QImage img = reader.read();
    if (img.isNull())
        throw PictureError(path, reader.errorString());
    return img;
}

QString cacheKey(const QFileInfo &info, const QString &path, QSize limit)
{
    return path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
        + QString::number(info.size()) + QLatin1Char('|') + QString::number(limit.width()) + QLatin1Char('x')
        + QString::number(limit.height());
}
} // namespace

PictureError::PictureError(const QString &path, const QString &reason)
    : std::runtime_error(describe(path, reason).toStdString())
{
}

QImage decodePicture(const QString &path, QSize limit)
{
    if (!QFileInfo(path).isFile())
        throw PictureError(path, QStringLiteral("il file non esiste"));
    return decode(path, limit);
}

QImage readPicture(const QString &path, QSize limit)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw PictureError(path, QStringLiteral("il file non esiste"));
    const QString key = cacheKey(info, path, limit);
    {
        const std::lock_guard<std::mutex> hold(cacheLock());
        if (const QImage *hit = cache().object(key))
            return *hit;
    }
    QImage img = decode(path, limit);
    const std::lock_guard<std::mutex> hold(cacheLock());
    cache().insert(key, new QImage(img), int(std::max<qsizetype>(img.sizeInBytes() / 1024, 1)));
    return img;
}

std::optional<QImage> cachedPicture(const QString &path, QSize limit)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const std::lock_guard<std::mutex> hold(cacheLock());
    if (const QImage *hit = cache().object(cacheKey(info, path, limit)))
        return *hit;
    return std::nullopt;
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // A window dragged larger is read again once, when the dragging pauses.
    m_refit.setSingleShot(true);
    m_refit.setInterval(150);
    connect(&m_refit, &QTimer::timeout, this, &PictureBox::refit);
}

void PictureBox::load(const QString &path)
{
    setImage(readPicture(path, m_limit));
    m_path = path;
}

void PictureBox::loadToFit(const QString &path, QSize area)
{
    const QImage img = decodePicture(path, area);
    setImage(img);
    m_path = path;
    m_fitPath = path;
}

void PictureBox::setImage(const QImage &image)
{
    m_image = image;
    m_path.clear();
    m_fitPath.clear();
    m_refit.stop();
    m_scaled = QPixmap();
    m_scaledFor = QSize();
    update();
}

QSize PictureBox::sizeHint() const
{
    return m_image.isNull() ? QSize(100, 100) : m_image.size();
}

QSize PictureBox::fitArea() const
{
    const qreal dpr = devicePixelRatioF();
    QSize area = (QSizeF(size()) * dpr).toSize();
    if (const QScreen *s = screen())
        area = area.boundedTo((QSizeF(s->virtualSize()) * dpr).toSize());
    return area;
}

void PictureBox::refit()
{
    if (m_fitPath.isEmpty() || m_image.isNull())
        return;
    // Only a larger reading is worth one: a smaller window draws the same picture reduced.
    const QSize wanted = m_image.size().scaled(fitArea(), Qt::KeepAspectRatio);
    if (wanted.width() <= m_image.width() + 1 && wanted.height() <= m_image.height() + 1)
        return;
    try {
        QImage img = decodePicture(m_fitPath, fitArea());
        if (img.width() <= m_image.width())
            return; // the picture is read whole already
        m_image = std::move(img);
        m_scaled = QPixmap();
        m_scaledFor = QSize();
        update();
        Q_EMIT refitted();
    } catch (const PictureError &) {
        // The file changed or went away since it was opened: the picture shown stays.
    }
}

void PictureBox::rescale()
{
    m_scaledFor = size();
    m_scaled = QPixmap();
    const QSize room = contentsRect().size();
    if (m_image.isNull() || room.width() <= 0 || room.height() <= 0)
        return;
    // Scaled for the screen's pixels, so that a high-density screen shows it sharp.
    const qreal dpr = devicePixelRatioF();
    const QSize target = m_image.size().scaled((QSizeF(room) * dpr).toSize(), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return;
    m_scaled = QPixmap::fromImage(m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_scaled.setDevicePixelRatio(dpr);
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
    p.drawPixmap(pictureRect().topLeft(), m_scaled);
}

QRect PictureBox::pictureRect() const
{
    const QRect room = contentsRect();
    if (m_image.isNull() || room.isEmpty())
        return {};
    const QSize shown = m_image.size().scaled(room.size(), Qt::KeepAspectRatio);
    return QRect(room.left() + (room.width() - shown.width()) / 2, room.top() + (room.height() - shown.height()) / 2,
                 shown.width(), shown.height());
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fitPath.isEmpty())
        m_refit.start();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
