#pragma once
// The editor's rubber band: a transparent layer over the whole editor window that inverts the
// pixels under each outline drawn on it, two pixels wide. Drawing the same outline a second time
// takes it away again, as an inverting pen does; only the strips of the outlines that change are
// repainted, so a drag costs two thin outlines per pointer move, not a repaint of the window.
#include <QWidget>
#include <vector>

namespace settings_common {

class BandOverlay : public QWidget {
    Q_OBJECT
public:
    explicit BandOverlay(QWidget* window);
    // Draws the outline of `screenRect` (screen pixels, edges as Left, Top, Right, Bottom, right and
    // bottom excluded, in any order), or erases it when exactly that outline is drawn already.
    void toggle(const QRect& screenRect);
    // The outlines drawn now, screen pixels.
    const std::vector<QRect>& drawn() const { return drawn_; }
    // The pixels an outline covers, in the window's coordinates.
    QRegion outline(const QRect& screenRect) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<QRect> drawn_;
};

} // namespace settings_common
