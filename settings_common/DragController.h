#pragma once
// The editor's move and resize machinery: the selected element, the drag state, the outline that
// follows the pointer (DragRect, screen pixels during a drag, the window's twips after it) and the
// places of the eight grab handles around the selection. The element itself moves once, when the
// left button is released.
//
// The controller holds no widget of its own: it draws the band, holds the pointer and places the
// handles through the window it works for (DragWindow), so that it can be driven without one.
#include "settings_common/CRect.h"

#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <cstdint>
#include <memory>

namespace settings_common {

class EditorElement;

// What the drag controller asks of the editor window.
class DragWindow {
public:
    virtual ~DragWindow() = default;
    // Draws the band along an outline (screen pixels, right and bottom excluded), or erases it
    // when exactly that outline is drawn already.
    virtual void toggleBand(const QRect& screenRect) = 0;
    // Holds the pointer for the window during a drag, and lets it go.
    virtual void capturePointer() = 0;
    virtual void freePointer() = 0;
    // The rectangle the pointer is kept in during a drag (screen pixels): the window's frame.
    virtual QRect dragBounds() const = 0;
    // The grab handles: the size of handle 0 (twips), the place of handle i (twips of the window's
    // client area), and all of them shown (and raised) or hidden.
    virtual QSizeF handleSizeTwips() const = 0;
    virtual void placeHandle(int index, float left, float top) = 0;
    virtual void setHandlesShown(bool shown) = 0;
};

class DragController {
public:
    explicit DragController(DragWindow& window);
    ~DragController();

    // 0 idle, 1 moving, 2 resizing.
    int32_t DragState() const { return dragState_; }
    // The handle being dragged while resizing (0..7).
    int16_t DragHandle() const { return dragHandle_; }
    // The element last pressed with the left button, or none: the handles stand for it.
    EditorElement* SelectedControl() const { return selected_; }
    // The outline; null before the first drag.
    const CRect* DragRect() const { return rect_.get(); }
    // The rectangle the pointer is confined to during a drag (screen pixels); null between drags.
    QRect pointerConfinement() const { return confine_; }

    // Forgets the selection (the window's handles are made anew).
    void clearSelection() { selected_ = nullptr; }
    // A move of `ctl` starts, the pointer at `pointer` (screen pixels).
    void DragBegin(EditorElement* ctl, QPoint pointer);
    // A press on grab handle `index`: a resize of the selected element starts.
    void picHandle_MouseDown(int index, int button);
    // The pointer moved (screen pixels): the outline follows while moving or resizing.
    void Form_MouseMove(QPoint pointer);
    // A button released: the left one ends a move or resize, the element taking the outline.
    void Form_MouseUp(int button);
    // The handles placed around the outline and shown (only around a visible, selected element), or hidden.
    void ShowHandles(bool show);
    // Draws the band along the outline, or erases it when drawn there already.
    void DrawBand();
    // The window closes: a drag under way lets the pointer go and ends where it is.
    void abandon();

private:
    QPoint confined(QPoint p) const;
    void takeMouse();
    void freeMouse();

    DragWindow& window_;
    EditorElement* selected_ = nullptr;
    int32_t dragState_ = 0;
    int16_t dragHandle_ = 0;
    std::unique_ptr<CRect> rect_;
    QPoint dragOffset_;
    QRect confine_;
    bool grabbing_ = false;
};

} // namespace settings_common
