/*
 * Draws rubber-band outlines over a window by inverting its pixels. A child covering the window,
 * which ignores the mouse, keeps a list of rectangles in global coordinates. toggle adds or
 * removes one rectangle and repaints only its outline, and paintEvent inverts the two-pixel
 * outline of each listed rectangle.
 */
#include "settings_common/BandOverlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace settings_common {

namespace {
// The four strips of a two-pixel outline inside a normalised rectangle, without overlap, so that
// inverting each once inverts every pixel of the outline once.
std::vector<QRect> strips(const QRect& r)
{
    std::vector<QRect> s;
    const int w = std::max(1, r.width()), h = std::max(1, r.height());
    const int pen = 2;
    // A rectangle 4 pixels or less wide or tall is inverted whole, since its strips would overlap.
    if (w <= 2 * pen || h <= 2 * pen) {
        s.push_back(QRect(r.left(), r.top(), w, h));
        return s;
    }
    // Top and bottom strips span the full width, and the sides fill the height between them. For
    // 10x8 at (0,0) the strips are (0,0,10,2), (0,6,10,2), (0,2,2,4) and (8,2,2,4).
    s.push_back(QRect(r.left(), r.top(), w, pen));
    s.push_back(QRect(r.left(), r.top() + h - pen, w, pen));
    s.push_back(QRect(r.left(), r.top() + pen, pen, h - 2 * pen));
    s.push_back(QRect(r.left() + w - pen, r.top() + pen, pen, h - 2 * pen));
    return s;
}

// Edges (left, top, right, bottom; right and bottom excluded) in any order to a QRect.
QRect normalised(const QRect& edges)
{
    // Adding one to right() and bottom() restores the excluded edge. Taking min and max makes
    // reversed edges give the same rectangle.
    const int l = std::min(edges.left(), edges.right() + 1);
    const int r = std::max(edges.left(), edges.right() + 1);
    const int t = std::min(edges.top(), edges.bottom() + 1);
    const int b = std::max(edges.top(), edges.bottom() + 1);
    return QRect(l, t, r - l, b - t);
}
} // namespace

BandOverlay::BandOverlay(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("RubberBand"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
}

QRegion BandOverlay::outline(const QRect& screenRect) const
{
    QRect r = normalised(screenRect);
    // Only the corner is mapped from global coordinates. The size is kept.
    r.moveTopLeft(mapFromGlobal(r.topLeft()));
    QRegion region;
    for (const QRect& s : strips(r))
        region += s;
    return region;
}

void BandOverlay::toggle(const QRect& screenRect)
{
    // Toggling the same rectangle twice removes it, just as inverting twice restores the pixels.
    const auto it = std::find(drawn_.begin(), drawn_.end(), screenRect);
    if (it != drawn_.end())
        drawn_.erase(it);
    else
        drawn_.push_back(screenRect);
    // The overlay is refitted if the window was resized. raise keeps it above the other children.
    if (size() != parentWidget()->size())
        setGeometry(parentWidget()->rect());
    raise();
    update(outline(screenRect));
}

void BandOverlay::paintEvent(QPaintEvent* e)
{
    if (drawn_.empty())
        return;
    QPainter p(this);
    p.setClipRegion(e->region());
    // NotDestination inverts what is beneath, so the fill colour has no effect.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect& edges : drawn_) {
        QRect r = normalised(edges);
        r.moveTopLeft(mapFromGlobal(r.topLeft()));
        for (const QRect& s : strips(r))
            p.fillRect(s, Qt::black);
    }
}

} // namespace settings_common
