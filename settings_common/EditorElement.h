#pragma once
// One screen element of the layout editor: a label that shows a text of the layout, or a picture
// stretched to its size (photos, boxes, decorations). It keeps its properties as the editor window's
// controls hold them (place and size in twips, single precision; style; caption) and shows them on
// whole pixels; what it looks like comes from the same code the display uses for a layout row.
#include "settings_common/CRect.h"
#include "settings_common/ElementProps.h"
#include "settings_data/LayoutRow.h"

#include <QLabel>
#include <QPixmap>
#include <cstdint>
#include <functional>

namespace settings_common {

enum class ElementFamily { Text1, Text9, Text2, Command2, IM1, MP1, Weather, WB2, LeNews, YT, Image1 };

class EditorElement : public QLabel, public RectControl {
    Q_OBJECT
public:
    // `index` is the control array index, -1 for a single control.
    EditorElement(ElementFamily family, const QString& controlName, int index, QWidget* window);

    ElementFamily family() const { return family_; }
    int index() const { return index_; }
    // "Text1(13)", "IM1", "wb1" ... as the control is named.
    QString controlName() const { return objectName(); }
    bool isText() const;

    const ElementProps& props() const { return props_; }
    // Every change goes through these so that what is shown follows the properties.
    void setProps(const ElementProps& p);
    void setPlace(float left, float top);
    void setSize(float width, float height);
    void setShown(bool visible);
    void setCaption(const QString& caption);
    // The picture stretched to the element (or shown at its own size with `stretch` false).
    void setPicture(const QPixmap& picture, bool stretch = true);

    // RectControl: twips of the editor window and its screen position.
    float Left() const override { return props_.Left; }
    float Top() const override { return props_.Top; }
    float Width() const override { return props_.Width; }
    float Height() const override { return props_.Height; }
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
    void showGeometry();
    void showStyle();
    void showFields(settings::LayoutFields fields);

    ElementFamily family_;
    int index_;
    ElementProps props_;
};

// Button codes of the mouse handlers: 1 left, 2 right, 4 middle, summed.
int vbButtons(Qt::MouseButtons buttons);
int vbButton(Qt::MouseButton button);

} // namespace settings_common
