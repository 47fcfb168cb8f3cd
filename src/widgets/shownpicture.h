#pragma once
// What a picture cell of the gallery, the sheet or the comparison shows for an
// article: its own picture, or the placeholder when the file is missing or cannot be
// read. One bad picture never stops the page, the sheet or the comparison it is on.
#include <QImage>
#include <QString>
#include <array>

class MessageLog;
class PictureBox;

// What a picture cell last showed of its article, for the viewer a click on it
// opens: the article's picture file (empty while the cell shows the placeholder or
// nothing) and its two codes and brand, shown beside the picture.
struct PictureSlot
{
    QString image;
    std::array<QString, 3> codes;

    void clear()
    {
        image.clear();
        codes = {};
    }
};

namespace pictures {

// A picture that cannot be read goes to the message log as `text`, once for each file.
void reportUnreadable(const QString &path, const QString &text, MessageLog &log);

// The picture folder's "NoImg.jpg" when it is there and can be read, else the one
// built into the program.
QImage placeholder(const QString &mediaDir, QSize limit, MessageLog &log);
// The placeholder built into the program.
QImage builtInPlaceholder();

// Shows the picture file `path` in `box`; a file that cannot be read shows the
// placeholder instead and is written to the message log, once for each file. True
// when the article's own picture is shown.
bool showArticlePicture(PictureBox &box, const QString &path, const QString &mediaDir, MessageLog &log);
// Shows the placeholder in `box`.
void showPlaceholder(PictureBox &box, const QString &mediaDir, MessageLog &log);
// The article's picture file `path` when it is there and can be read, else the
// placeholder. True when the article's own picture is shown.
bool showPictureOrPlaceholder(PictureBox &box, const QString &path, const QString &mediaDir, MessageLog &log);

} // namespace pictures
