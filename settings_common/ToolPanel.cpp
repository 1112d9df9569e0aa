/*
 * Builds the editor's floating tool panel: a grip label (Image2) that drags the panel, a group of
 * 22 buttons built from kButtons whose clicks run the entry's action on the owning Form1, and a
 * second grip (Image3). Mouse events on the grip reach the Image2_Mouse handlers through
 * eventFilter, converted to twips. PanelGrabX, PanelGrabY and PanelDragging carry the drag from
 * press to release. The panel accepts its own mouse events, so they stop there.
 */
#include "settings_common/ToolPanel.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/EditorElement.h"
#include "settings_common/Form1.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace settings_common {

namespace {

using settings::layout::ElementKind;

// A tool panel button: its caption wrapped over the button's face, as the small buttons show it.
class PanelButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The style draws the button with an empty text, and the caption is drawn here so it can
        // wrap and shrink.
        QPainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
        // The caption wrapped over the face, in a smaller size where a word would not fit.
        const QRect area = rect().adjusted(2, 1, -2, -1);
        const QString caption = text().trimmed();
        QFont f = font();
        // Starts at the font's pixel size (9 when the font has no pixel size) and steps down to 6.
        // A size fits when the wrapped text's height fits the area and no single word is wider
        // than it. If no size fits, the loop ends with 6 still set.
        for (int px = f.pixelSize() > 0 ? f.pixelSize() : 9; px >= 6; --px) {
            f.setPixelSize(px);
            const QFontMetrics m(f);
            bool fits = m.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, caption).height() <= area.height();
            for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                fits = fits && m.horizontalAdvance(word) <= area.width();
            if (fits)
                break;
        }
        p.setFont(f);
        // A disabled button's caption takes the placeholder colour.
        p.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
};

// BTN(0)..BTN(21): caption, place in GroupBox2 (twips), width, and what a click does. Buttons 11
// and 13 are made hidden, outside the group's visible area: nothing shows them.
struct ToolButton {
    const char* caption;
    // Positions are in twips within GroupBox2; the height is the same 585 for every button and is
    // set in the constructor.
    int left, top, width;
    bool shown;
    // A plain function pointer: the lambdas in kButtons capture nothing, so they convert to it.
    void (*action)(Form1&);
};

// The array index is the BTN number: it is given to ui::name, passed to BTN_Click and selects the
// action.
const ToolButton kButtons[22] = {
    {" Testo Scorrevole ", 960, 840, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::ScrollingText}); }},
    {" Utente", 1320, 240, 615, true,
     [](Form1& f) { f.addCounterElement(ElementKind::OperatorName, {"Tutti  gli Utenti sono", "stati utilizzati !"}); }},
    {"Titolo ", 1800, 840, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::Title}); }},
    {" Sottotitolo ", 120, 1440, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::Subtitle}); }},
    {" Data ", 960, 1440, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::DateText}); }},
    {" Ora", 1800, 1440, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::ClockText}); }},
    {" Sfondo ", 120, 2040, 735, true, [](Form1& f) { f.editorDialogs->backgroundPicture(f); }},
    {" Colore Sfondo ", 960, 2040, 735, true, [](Form1& f) { f.EditScreenBackColor(); }},
    {" Decorazioni ", 1800, 2040, 735, true,
     [](Form1& f) { f.addCounterElement(ElementKind::Decoration, {"Tutte le decorazioni sono", "state utilizzate !"}); }},
    {" Immagini ", 120, 2640, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::SlideshowBox}); }},
    {" Video ", 960, 2640, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::VideoBox}); }},
    {" TG ", -480, 2520, 735, false, [](Form1& f) { f.document().addSingle({ElementKind::NewsVideoBox}); }},
    {" Meteo ", 1800, 2640, 735, true, [](Form1& f) { f.document().addSingle({ElementKind::WeatherBox}); }},
    {" News ", -240, 3000, 735, false, [](Form1& f) { f.document().addSingle({ElementKind::NewsBox}); }},
    {" Individua posizione Secondo Schermo ", 1800, 3240, 735, true, [](Form1& f) { f.MoveToDisplayScreen(); }},
    {" Salva Posizione Finestra", 120, 3240, 735, true, [](Form1& f) { f.StoreWindowPosition(); }},
    {" Salva Impostazioni", 960, 3240, 735, true, [](Form1& f) { f.SaveLayoutRows(); }},
    {" Chiudi Impostazione Layout ", 1800, 3840, 735, true, [](Form1& f) { f.CloseEditor(); }},
    {" Numero", 120, 240, 615, true,
     [](Form1& f) { f.addCounterElement(ElementKind::CounterNumber, {"Tutti i Numeri sono", "stati utilizzati !"}); }},
    {" Postazione ", 720, 240, 615, true,
     [](Form1& f) { f.addCounterElement(ElementKind::CounterName, {"Tutte le Postazioni sono", "state utilizzate !"}); }},
    {" Stato ", 1920, 240, 615, true,
     [](Form1& f) { f.addCounterElement(ElementKind::CounterState, {"Gli Stato sono", "tutti utilizzati !"}); }},
    {" Foto Utente ", 120, 840, 735, true,
     [](Form1& f) { f.addCounterElement(ElementKind::OperatorPhoto, {"Tutte le Foto sono", "state utilizzate !"}); }},
};

} // namespace

ToolPanel::ToolPanel(Form1& editor) : QFrame(&editor), editor_(editor)
{
    setObjectName(QStringLiteral("SSPanel1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The panel is a child of the editor, so its place and its drags are within the editor.
    ui::place(this, 14280, 8040, 2895, 5175);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setPixmap(editorPicture(QStringLiteral("grip_pannello"), QColor(0x20, 0x40, 0x80)));
    Image2->setCursor(Qt::SizeAllCursor);
    ui::place(Image2, 0, 0, 2900, 420);
    // The filter routes the grip's mouse events into the drag handlers.
    Image2->installEventFilter(this);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 120, 480, 2655, 4575);
    // GroupBox2 is filtered too, so mouse events on the group's empty area are swallowed rather
    // than starting a drag.
    GroupBox2->installEventFilter(this);

    const QFont buttonFont = ui::designFont(6.75);
    for (int i = 0; i < 22; ++i) {
        const ToolButton& d = kButtons[i];
        auto* b = new PanelButton(QString::fromUtf8(d.caption), GroupBox2);
        ui::name(b, QStringLiteral("BTN"), i);
        b->setFont(buttonFont);
        // With no focus and no auto-default, a click leaves keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        ui::place(b, d.left, d.top, d.width, 585);
        if (!d.shown)
            b->hide();
        // i is captured by value, so each button calls BTN_Click with its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
        BTN[size_t(i)] = b;
    }

    Image3 = new QLabel(GroupBox2);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    Image3->setPixmap(editorPicture(QStringLiteral("grip_finestra"), QColor(0x80, 0x40, 0x20)));
    Image3->setCursor(Qt::SizeAllCursor);
    ui::place(Image3, 120, 3960, 480, 480);
}

void ToolPanel::BTN_Click(int index)
{
    // Indices outside 0..21 are ignored.
    if (index >= 0 && index < int(std::size(kButtons)))
        kButtons[index].action(editor_);
}

// Accepting the press, move and release keeps them from reaching the editor behind the panel.
void ToolPanel::mousePressEvent(QMouseEvent* e) { e->accept(); }
void ToolPanel::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
void ToolPanel::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

bool ToolPanel::eventFilter(QObject* watched, QEvent* e)
{
    const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
        || e->type() == QEvent::MouseButtonRelease;
    if (!mouse)
        return QFrame::eventFilter(watched, e);
    // Mouse events on the group are consumed without any handler; the rest that reach here come
    // from Image2.
    if (watched == GroupBox2)
        return true;
    auto* me = static_cast<QMouseEvent*>(e);
    // Positions are relative to Image2 and are converted from pixels to twips.
    const double x = ui::toTwips(int(me->position().x()));
    const double y = ui::toTwips(int(me->position().y()));
    if (e->type() == QEvent::MouseButtonPress)
        Image2_MouseDown(vbButtons(me->buttons()), x, y);
    else if (e->type() == QEvent::MouseMove)
        Image2_MouseMove(vbButtons(me->buttons()), x, y);
    else
        Image2_MouseUp(vbButton(me->button()), x, y);
    return true;
}

void ToolPanel::Image2_MouseDown(int button, double x, double y)
{
    // Only button 1 starts a drag; the press point in grip coordinates becomes the grab point.
    if (button != 1)
        return;
    PanelGrabX = x;
    PanelGrabY = y;
    PanelDragging = true;
}

void ToolPanel::Image2_MouseMove(int, double x, double y)
{
    if (!PanelDragging)
        return;
    // The grip moves with the panel, so the pointer's offset from the grab point is how far to
    // move. Grabbed at x 100, a move event at 160 shifts the panel 60 twips right, after which the
    // pointer sits at 100 again.
    ui::move(this, ui::toTwips(this->x()) + (x - PanelGrabX), ui::toTwips(this->y()) + (y - PanelGrabY));
}

void ToolPanel::Image2_MouseUp(int, double, double)
{
    // Runs on every release, dragging or not: if the top or the left edge lies outside the
    // editor's size, the panel goes back to 0, 0 on both axes.
    const double top = ui::toTwips(y());
    if (top < 0 || top > editor_.HeightTwips())
        ui::move(this, 0, 0);
    const double left = ui::toTwips(x());
    if (left < 0 || left > editor_.WidthTwips())
        ui::move(this, 0, 0);
    PanelDragging = false;
}

} // namespace settings_common
