#include "settings_common/EditorElement.h"

#include "layout_view/LayoutView.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>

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
    showFields(settings::LayoutFields{settings::LayoutField::Top, settings::LayoutField::Left, settings::LayoutField::Altezza,
                                settings::LayoutField::Larghezza});
}

void EditorElement::showStyle()
{
    if (isText())
        showFields(settings::kTextFields - settings::LayoutFields{settings::LayoutField::Top, settings::LayoutField::Left,
                                                            settings::LayoutField::Altezza, settings::LayoutField::Larghezza,
                                                            settings::LayoutField::Visibile});
}

void EditorElement::showFields(settings::LayoutFields fields)
{
    // The element shows its properties as the display shows a layout row: one code for both.
    settings::LayoutRow row;
    row.top = props_.Top;
    row.left = props_.Left;
    row.altezza = props_.Height;
    row.larghezza = props_.Width;
    row.visibile = props_.Visible;
    row.testo = props_.Caption;
    row.nomeFont = props_.FontName;
    row.dimFont = props_.FontSize;
    row.fontBold = props_.FontBold;
    row.fontItalic = props_.FontItalic;
    row.coloreSfondo = props_.BackColor;
    row.coloreTesto = props_.ForeColor;
    row.allineamento = props_.Alignment;
    row.sfondoTestoTrasparente = props_.BackStyle == 0;
    layoutview::ApplyOptions options;
    options.unknownAlignmentKeeps = true;
    layoutview::applyLayoutRow(this, row, fields, options);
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
