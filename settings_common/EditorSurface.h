#pragma once
// What the layout editor's dialogs change in the editor: its background picture and the path the
// hidden Label2 shows, the decoration pictures and their order, the size of the TV-news box. The
// editor's layout document implements it (and has the window show each change); a test gives the
// dialogs a recording double. Nothing here touches the database: the layout table changes only
// when the editor saves.
#include <QSize>
#include <QString>

namespace settings_common {

class EditorSurface {
public:
    virtual ~EditorSurface() = default;

    // The window's background picture from a file; an empty path removes it. False when the file
    // cannot be read as a picture: the background is then left as it was.
    virtual bool setBackgroundPicture(const QString& path) = 0;
    // The caption of the editor's Label2, the background path that the save writes into the
    // background row.
    virtual void setBackgroundPathCaption(const QString& path) = 0;
    virtual QString backgroundPathCaption() const = 0;

    // Decoration n (1..25): its picture from a file (empty path: no picture; false when the file
    // cannot be read, the decoration then shows none), and its place in front of or behind every
    // other element.
    virtual bool setDecorationPicture(int n, const QString& path) = 0;
    virtual void setDecorationInFront(int n, bool inFront) = 0;

    // The TV-news box WB2, width and height in twips.
    virtual QSize newsVideoBoxSize() const = 0;
    virtual void setNewsVideoBoxSize(int widthTwips, int heightTwips) = 0;
};

}  // namespace settings_common
