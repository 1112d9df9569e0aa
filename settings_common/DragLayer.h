#pragma once
// The editor window's part in a move or resize: its eight grab handles picHandle(0..7), the band
// layer over its elements and the pointer, as the drag controller asks for them (DragWindow).
#include "settings_common/DragController.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace settings_common {

class BandOverlay;

// A grab handle: a 5 x 5 pixel box whose place is kept in twips (single precision).
class GrabHandle : public QWidget {
    Q_OBJECT
public:
    GrabHandle(int index, QWidget* window);
    int index() const { return index_; }
    float left = 0, top = 0, width = 0, height = 0;   // twips
    void place(float l, float t);
    void resizeTwips(float w, float h);
    // A press, with the buttons held (1 left, 2 right, 4 middle).
    std::function<void(int index, int button)> pressed;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int index_;
};

class DragLayer final : public DragWindow {
public:
    // The handles (hidden) and the band on `window`.
    explicit DragLayer(QWidget& window);

    std::array<GrabHandle*, 8> handles{};
    BandOverlay* band = nullptr;

    // LoadHandles: each handle 5 x 5 pixels (in twips of the screen), its resize pointer (the
    // diagonals at the corners, vertical and horizontal at the middles), in front of the controls.
    void LoadHandles();
    // The handles and the band in front of every other control.
    void raise();

    // DragWindow.
    void toggleBand(const QRect& screenRect) override;
    void capturePointer() override;
    void freePointer() override;
    QRect dragBounds() const override;
    QSizeF handleSizeTwips() const override;
    void placeHandle(int index, float left, float top) override;
    void setHandlesShown(bool shown) override;

private:
    QWidget& window_;
};

} // namespace settings_common
