#pragma once
// One screen element of the layout editor: a label that shows a text of the layout, or a picture
// stretched to its size (photos, boxes, decorations). It shows its element of the layout document
// (place and size in twips, single precision, on whole pixels; style; caption; visibility), with
// the same code the display uses for a layout row, and reports the outline the user drags it to
// back to the document. It holds no property of its own.
#include "settings_common/CRect.h"
#include "settings_common/ElementProps.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"

#include <QLabel>
#include <QPixmap>
#include <cstdint>
#include <functional>

namespace settings_common {

class LayoutDocument;

enum class ElementFamily { Text1, Text9, Text2, Command2, IM1, MP1, Weather, WB2, LeNews, YT, Image1 };

class EditorElement : public QLabel, public RectControl {
    Q_OBJECT
public:
    // `index` is the control array index, -1 for a single control; `document` holds what it shows.
    EditorElement(ElementFamily family, const QString& controlName, int index, LayoutDocument& document,
                  QWidget* window);

    ElementFamily family() const { return family_; }
    int index() const { return index_; }
    // "Text1(13)", "IM1", "wb1" ... as the control is named.
    QString controlName() const { return objectName(); }
    bool isText() const;
    // The layout element it shows: its kind and number.
    const settings::layout::Element& element() const { return element_; }

    // Its element as the document holds it now.
    const ElementProps& props() const;
    // Shows what the document holds (the document changed it).
    void showProps();
    // Disabled, the window messages already waiting processed once, enabled again: what a right
    // press does before it opens the element's dialog.
    void pumpOnce();
    // The picture stretched to the element (or shown at its own size with `stretch` false).
    void setPicture(const QPixmap& picture, bool stretch = true);

    // RectControl: twips of the editor window and its screen position.
    float Left() const override { return props().Left; }
    float Top() const override { return props().Top; }
    float Width() const override { return props().Width; }
    float Height() const override { return props().Height; }
    // The outline the user dragged the element to: handed to the document, which shows it.
    void Move(float left, float top, float width, float height) override;
    QPoint ClientToScreen(const QPoint& client) const override;
    QPoint ScreenToClient(const QPoint& screen) const override;

    // Mouse events, handed to the editor window's handlers: Button 1 left, 2 right, 4 middle (the
    // buttons held at the press, so two at once give 3), the event's screen position.
    std::function<void(EditorElement*, int button, QPoint global)> pressed;
    std::function<void(EditorElement*, int button, QPoint global)> released;
    std::function<void(EditorElement*, int buttons, QPoint global)> moved;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void showFields(settings::LayoutFields fields);

    ElementFamily family_;
    int index_;
    settings::layout::Element element_;
    LayoutDocument& document_;
};

// Button codes of the mouse handlers: 1 left, 2 right, 4 middle, summed.
int vbButtons(Qt::MouseButtons buttons);
int vbButton(Qt::MouseButton button);

} // namespace settings_common
