#include "settings_common/EditorElement.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <cmath>

namespace settings_common {

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int vbButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

EditorElement::EditorElement(ElementFamily family, const QString& controlName, int index, QWidget* window)
    : QLabel(window), family_(family), index_(index)
{
    ui::name(this, controlName, index);
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
    setWordWrap(isText());
    if (family == ElementFamily::Text1)
        setMouseTracking(true);   // the counter texts' tool tips follow every move
    showGeometry();
    showStyle();
}

bool EditorElement::isText() const
{
    return family_ == ElementFamily::Text1 || family_ == ElementFamily::Text9 || family_ == ElementFamily::Text2;
}

void EditorElement::setProps(const ElementProps& p)
{
    props_ = p;
    showGeometry();
    showStyle();
    setVisible(props_.Visible);
}

void EditorElement::setPlace(float left, float top)
{
    props_.Left = left;
    props_.Top = top;
    showGeometry();
}

void EditorElement::setSize(float width, float height)
{
    props_.Width = width;
    props_.Height = height;
    showGeometry();
}

void EditorElement::setShown(bool visible)
{
    props_.Visible = visible;
    setVisible(visible);
}

void EditorElement::setCaption(const QString& caption)
{
    props_.Caption = caption;
    if (isText())
        setText(caption);
}

void EditorElement::setPicture(const QPixmap& picture, bool stretch)
{
    setScaledContents(stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(picture);
}

void EditorElement::Move(float left, float top, float width, float height)
{
    props_.Left = left;
    props_.Top = top;
    props_.Width = width;
    props_.Height = height;
    showGeometry();
}

QPoint EditorElement::ClientToScreen(const QPoint& client) const
{
    return parentWidget() ? parentWidget()->mapToGlobal(client) : client;
}

QPoint EditorElement::ScreenToClient(const QPoint& screen) const
{
    return parentWidget() ? parentWidget()->mapFromGlobal(screen) : screen;
}

void EditorElement::showGeometry()
{
    // Edges on whole pixels, so that two elements that touch in twips touch on the screen.
    const int x = ui::toPixels(props_.Left);
    const int y = ui::toPixels(props_.Top);
    const int r = ui::toPixels(double(props_.Left) + props_.Width);
    const int b = ui::toPixels(double(props_.Top) + props_.Height);
    setGeometry(x, y, std::max(0, r - x), std::max(0, b - y));
}

void EditorElement::showStyle()
{
    if (!isText())
        return;
    QFont f(props_.FontName);
    const double px = std::nearbyint(props_.FontSize * 96.0 / 72.0);
    f.setPixelSize(px >= 1 ? int(px) : 1);
    f.setBold(props_.FontBold);
    f.setItalic(props_.FontItalic);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::fromBgr(props_.BackColor));
    p.setColor(QPalette::WindowText, ui::fromBgr(props_.ForeColor));
    setPalette(p);
    setAutoFillBackground(props_.BackStyle != 0);
    const Qt::Alignment h = props_.Alignment == 1 ? Qt::AlignRight
        : props_.Alignment == 2                   ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    setAlignment(h | Qt::AlignTop);
    setText(props_.Caption);
}

void EditorElement::mousePressEvent(QMouseEvent* e)
{
    if (pressed)
        pressed(this, vbButtons(e->buttons()), e->globalPosition().toPoint());
    e->accept();
}

void EditorElement::mouseReleaseEvent(QMouseEvent* e)
{
    if (released)
        released(this, vbButton(e->button()), e->globalPosition().toPoint());
    e->accept();
}

void EditorElement::mouseMoveEvent(QMouseEvent* e)
{
    if (moved)
        moved(this, vbButtons(e->buttons()), e->globalPosition().toPoint());
    e->accept();
}

} // namespace settings_common
