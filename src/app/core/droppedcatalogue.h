#pragma once
// What a drop on the main window holds, judged before it is let in: one local file
// of a kind "Lettura" reads, or the reason it is refused, in the user's words.
#include <QList>
#include <QString>
#include <QUrl>

struct DroppedCatalogue
{
    QString file;    // the local file to open; empty when refused
    QString refusal; // why not, when refused
};

DroppedCatalogue droppedCatalogue(const QList<QUrl> &urls);
