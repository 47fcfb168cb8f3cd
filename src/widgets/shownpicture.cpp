/*
 * Chooses what a picture box shows: the article's file when it exists and loads, else the picture
 * folder's NoImg.jpg when it reads, else the placeholder built into the resources. Read failures
 * arrive as PictureError and are caught here, so none reaches the caller. Each unreadable file is
 * logged once per modification time and size, through a set shared by the whole process.
 */
#include "widgets/shownpicture.h"

#include "util/core/strfun.h"
#include "widgets/messagelog.h"
#include "widgets/picturebox.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace pictures {

namespace {
void reportOnce(const QString &path, const PictureError &e, MessageLog &log)
{
    reportUnreadable(path, e.text(), log);
}
} // namespace

void reportUnreadable(const QString &path, const QString &text, MessageLog &log)
{
    // Once, not at every page that shows it; a file changed since is reported again.
    static QSet<QString> reported;
    const QFileInfo info(path);
    // The key joins the path, the modification time in milliseconds and the size as
    // "path|time|size"; a rewrite that changes either number gives a new key and a new log line.
    const QString key = path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QLatin1Char('|') + QString::number(info.size());
    if (reported.contains(key))
        return;
    reported.insert(key);
    log.Messaggio(text);
}

QImage builtInPlaceholder()
{
    // Read from the resource path on the first call only, then returned by value from each later
    // call.
    static const QImage img(QStringLiteral(":/presentation/NoImg.png"));
    return img;
}

QImage placeholder(const QString &mediaDir, QSize limit, MessageLog &log)
{
    const QString own = util::Slash(mediaDir) + QStringLiteral("NoImg.jpg");
    if (QFileInfo(own).isFile()) {
        try {
            return readPicture(own, limit);
        } catch (const PictureError &e) {
            reportOnce(own, e, log);
        }
    }
    return builtInPlaceholder();
}

void showPlaceholder(PictureBox &box, const QString &mediaDir, MessageLog &log)
{
    box.setImage(placeholder(mediaDir, box.readLimit(), log));
}

bool showArticlePicture(PictureBox &box, const QString &path, const QString &mediaDir, MessageLog &log)
{
    try {
        box.load(path);
        return true;
    } catch (const PictureError &e) {
        reportOnce(path, e, log);
    }
    showPlaceholder(box, mediaDir, log);
    return false;
}

bool showPictureOrPlaceholder(PictureBox &box, const QString &path, const QString &mediaDir, MessageLog &log)
{
    if (QFileInfo(path).isFile())
        return showArticlePicture(box, path, mediaDir, log);
    showPlaceholder(box, mediaDir, log);
    return false;
}

} // namespace pictures
