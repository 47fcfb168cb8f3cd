/*
 * Builds the manual's cover at the start of a text document as a column of centred blocks: the
 * title, a subtitle, the program's splash picture and the version line. The picture is registered
 * as an image resource under a custom URL and then inserted by that name. One block format is
 * reused, and its top margin is changed before each insertBlock to set the gap above the next
 * block.
 */
#include "cover.h"

#include "help/ui/splashpicture.h"

#include <QTextCursor>
#include <QTextDocument>
#include <quindora_version.h>

void addCover(QTextDocument &doc)
{
    // Drawn at 1388×660 pixels but shown 440 wide, so the printed picture holds far more pixels
    // than its size on the page.
    const QImage picture = splashPicture(QSize(694 * 2, 330 * 2)).toImage();
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("quindora:cover")), picture);
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(40);
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontPointSize(34);
    title.setFontWeight(QFont::Bold);
    title.setForeground(QColor(0, 0, 128));
    c.insertText(QStringLiteral("Quindora"), title);
    QTextCharFormat sub;
    sub.setFontPointSize(16);
    sub.setForeground(QColor(64, 64, 64));
    // The block format is passed by value, so this margin applies only to blocks inserted from
    // here on.
    centred.setTopMargin(4);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Keltrosa — ricerca parametrica di prodotti"), sub);
    centred.setTopMargin(36);
    c.insertBlock(centred);
    QTextImageFormat image;
    image.setName(QStringLiteral("quindora:cover"));
    image.setWidth(440);
    // Keeps the picture's 694:330 shape: 440 × 330 / 694 ≈ 209.2. The 330.0 keeps the division
    // from being an integer one.
    image.setHeight(440 * 330.0 / 694);
    c.insertImage(image);
    centred.setTopMargin(36);
    c.insertBlock(centred);
    QTextCharFormat big;
    big.setFontPointSize(22);
    big.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Manuale d'uso"), big);
    centred.setTopMargin(8);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Versione %1 (build %2) — Morvane Sistemi Informatici")
                     .arg(QLatin1String(version::Text), QLatin1String(version::Release)),
                 sub);
}
