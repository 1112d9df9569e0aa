/*
 * Shows one layout element in the editor as a QLabel, drawing its properties with the same
 * layout_view code the display uses. The family and index given at construction decide which
 * layout element the control stands for. props and Move go through the LayoutDocument, and
 * showProps draws the control anew from it. Mouse presses, moves and releases become 1/2/4 button
 * codes and are passed, with the global pointer position, to the pressed, moved and released
 * callbacks.
 */
#include "settings_common/EditorElement.h"

#include "layout_view/LayoutView.h"
#include "settings_common/LayoutDocument.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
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
    // Held buttons combine: left and right together give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

namespace {

using settings::layout::Element;
using settings::layout::ElementKind;

// The layout element a control of the editor stands for.
Element elementOf(ElementFamily family, int index)
{
    switch (family) {
    case ElementFamily::Text1:
        // Texts run counter by counter: with four per counter, index 6 is the kind two after
        // CounterNumber, for counter 2.
        return {ElementKind(int(ElementKind::CounterNumber) + index % settings::layout::kTextsPerCounter),
                index / settings::layout::kTextsPerCounter + 1};
    // Text9's index counts kinds onward from Title.
    case ElementFamily::Text9: return {ElementKind(int(ElementKind::Title) + index)};
    case ElementFamily::Text2: return {ElementKind::ScrollingText};
    // Photos are numbered from 1, so Command2(0) is operator photo 1.
    case ElementFamily::Command2: return {ElementKind::OperatorPhoto, index + 1};
    case ElementFamily::IM1: return {ElementKind::SlideshowBox};
    case ElementFamily::MP1: return {ElementKind::VideoBox};
    case ElementFamily::Weather: return {ElementKind::WeatherBox};
    case ElementFamily::WB2: return {ElementKind::NewsVideoBox};
    case ElementFamily::LeNews: return {ElementKind::NewsBox};
    case ElementFamily::YT: return {ElementKind::YouTubeBox};
    // Decorations keep the index as given.
    case ElementFamily::Image1: return {ElementKind::Decoration, index};
    }
    // Reached only for a family value outside the listed cases.
    return {ElementKind::SlideshowBox};
}

// The fields of a row that place an element, and those of a text's style.
constexpr settings::LayoutFields kGeometry{settings::LayoutField::Top, settings::LayoutField::Left,
                                           settings::LayoutField::Altezza, settings::LayoutField::Larghezza};
// Style is the text fields without geometry and Visibile, so drawing the style never moves,
// resizes, shows or hides the control.
constexpr settings::LayoutFields kStyle = settings::kTextFields - kGeometry - settings::LayoutFields{settings::LayoutField::Visibile};

} // namespace

EditorElement::EditorElement(ElementFamily family, const QString& controlName, int index, LayoutDocument& document,
                             QWidget* window)
    : QLabel(window), family_(family), index_(index), element_(elementOf(family, index)), document_(document)
{
    ui::name(this, controlName, index);
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
    setWordWrap(isText());
    if (family == ElementFamily::Text1)
        setMouseTracking(true);   // the counter texts' tool tips follow every move
    // Geometry first, then the style for texts; visibility is left to showProps.
    showFields(kGeometry);
    if (isText())
        showFields(kStyle);
}

bool EditorElement::isText() const
{
    return family_ == ElementFamily::Text1 || family_ == ElementFamily::Text9 || family_ == ElementFamily::Text2;
}

const ElementProps& EditorElement::props() const
{
    return document_.props(element_);
}

void EditorElement::showProps()
{
    showFields(kGeometry);
    if (isText())
        showFields(kStyle);
    setVisible(props().Visible);
}

void EditorElement::pumpOnce()
{
    // A disabled widget gets no mouse input, so clicks on this control during the pump are not
    // delivered to it.
    setEnabled(false);
    QCoreApplication::processEvents();
    setEnabled(true);
}

void EditorElement::setPicture(const QPixmap& picture, bool stretch)
{
    setScaledContents(stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(picture);
}

void EditorElement::Move(float left, float top, float width, float height)
{
    // The new place goes to the document, not to the widget.
    document_.place(element_, left, top, width, height);
}

QPoint EditorElement::ClientToScreen(const QPoint& client) const
{
    // Without a parent the point is returned unchanged.
    return parentWidget() ? parentWidget()->mapToGlobal(client) : client;
}

QPoint EditorElement::ScreenToClient(const QPoint& screen) const
{
    return parentWidget() ? parentWidget()->mapFromGlobal(screen) : screen;
}

void EditorElement::showFields(settings::LayoutFields fields)
{
    // The element shows its properties as the display shows a layout row: one code for both.
    layoutview::ApplyOptions options;
    options.unknownAlignmentKeeps = true;
    layoutview::applyLayoutRow(this, layoutRowOf(props(), fields), fields, options);
}

void EditorElement::mousePressEvent(QMouseEvent* e)
{
    // Press and move report every button held, but release reports only the button let go, so a
    // left release gives 1 even while the right button is down.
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
