#include "settings_common/Form1.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/BandOverlay.h"

#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QWindow>

namespace settings_common {

void EditorDialogs::backgroundPicture(Form1&) {}
void EditorDialogs::decoration(Form1&, int) {}
void EditorDialogs::tvNewsPreview(Form1&, bool) {}

namespace {

EditorDialogs& noDialogs()
{
    static EditorDialogs none;
    return none;
}

// A placeholder picture drawn by the build (tools/mkmedia), or a plain tile when it is missing.
QPixmap designPicture(const QString& name, const QColor& fallback)
{
    QPixmap p(QStringLiteral(":/editor/%1.png").arg(name));
    if (p.isNull()) {
        p = QPixmap(32, 32);
        p.fill(fallback);
    }
    return p;
}

// A tool panel button: its caption wrapped over the button's face, as the small buttons show it.
class PanelButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
        // The caption wrapped over the face, in a smaller size where a word would not fit.
        const QRect area = rect().adjusted(2, 1, -2, -1);
        const QString caption = text().trimmed();
        QFont f = font();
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
        p.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
};

struct ButtonDesign {
    const char* caption;
    int left, top;
};
// BTN(0)..BTN(21) in GroupBox2 (twips).
const ButtonDesign kButtons[22] = {
    {" Testo Scorrevole ", 960, 840},
    {" Utente", 1320, 240},
    {"Titolo ", 1800, 840},
    {" Sottotitolo ", 120, 1440},
    {" Data ", 960, 1440},
    {" Ora", 1800, 1440},
    {" Sfondo ", 120, 2040},
    {" Colore Sfondo ", 960, 2040},
    {" Decorazioni ", 1800, 2040},
    {" Immagini ", 120, 2640},
    {" Video ", 960, 2640},
    {" TG ", -480, 2520},
    {" Meteo ", 1800, 2640},
    {" News ", -240, 3000},
    {" Individua posizione Secondo Schermo ", 1800, 3240},
    {" Salva Posizione Finestra", 120, 3240},
    {" Salva Impostazioni", 960, 3240},
    {" Chiudi Impostazione Layout ", 1800, 3840},
    {" Numero", 120, 240},
    {" Postazione ", 720, 240},
    {" Stato ", 1920, 240},
    {" Foto Utente ", 120, 840},
};

} // namespace

// ---- grab handles ----------------------------------------------------------------------------

GrabHandle::GrabHandle(int index, QWidget* window) : QWidget(window), index_(index)
{
    ui::name(this, QStringLiteral("picHandle"), index);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GrabHandle::place(float l, float t)
{
    left = l;
    top = t;
    ui::place(this, left, top, width, height);
}

void GrabHandle::resizeTwips(float w, float h)
{
    width = w;
    height = h;
    ui::place(this, left, top, width, height);
}

void GrabHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GrabHandle::mousePressEvent(QMouseEvent* e)
{
    if (pressed)
        pressed(index_, vbButtons(e->buttons()));
    e->accept();
}

// ---- the window ------------------------------------------------------------------------------

Form1::Form1(SettingsProgram& program_, QWidget* parent)
    : QDialog(parent), program(program_), design(editorDesign(program_.generation)), editorDialogs(&noDialogs()),
      document_(program_, *this), drag_(*this)
{
    setObjectName(QStringLiteral("Form1"));
    if (design.borderless)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setSizeTwips(24405, 15690);

    buildElements();
    Label2 = ui::label(this, QStringLiteral("Label2"), -1, QStringLiteral("Label2"));
    Label2->hide();
    if (design.toolPanel)
        buildToolPanel();
    else
        buildPopupMenuAndPanel();
    M2 = new QMenu(QStringLiteral("Menu2"), this);
    M2->setObjectName(QStringLiteral("M2"));
    M11 = M2->addAction(QStringLiteral("Chiudi Schermata"));
    M11->setObjectName(QStringLiteral("M11"));
    connect(M11, &QAction::triggered, this, [this] { M11_Click(); });

    for (int i = 0; i < 8; ++i) {
        picHandle[i] = new GrabHandle(i, this);
        picHandle[i]->hide();
        picHandle[i]->pressed = [this](int index, int button) { picHandle_MouseDown(index, button); };
    }
    band_ = new BandOverlay(this);
    Form_Load();
}

Form1::~Form1() = default;

void Form1::buildElements()
{
    const int n = design.counters;
    for (int i = 0; i < kTextsPerCounter * n; ++i)
        Text1.push_back(new EditorElement(ElementFamily::Text1, QStringLiteral("Text1"), i, this));
    for (int i = 0; i < 4; ++i)
        Text9[i] = new EditorElement(ElementFamily::Text9, QStringLiteral("Text9"), i, this);
    Text2 = new EditorElement(ElementFamily::Text2, QStringLiteral("Text2"), -1, this);
    const QPixmap photo = designPicture(QStringLiteral("foto"), QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < n; ++i) {
        auto* e = new EditorElement(ElementFamily::Command2, QStringLiteral("Command2"), i, this);
        e->setPicture(photo);
        Command2.push_back(e);
    }
    IM1 = new EditorElement(ElementFamily::IM1, QStringLiteral("IM1"), -1, this);
    IM1->setPicture(designPicture(QStringLiteral("immagini"), QColor(0x40, 0x70, 0xa0)));
    MP1 = new EditorElement(ElementFamily::MP1, QStringLiteral("MP1"), -1, this);
    MP1->setPicture(designPicture(QStringLiteral("video"), QColor(0x20, 0x20, 0x20)));
    wb1 = new EditorElement(ElementFamily::Weather, QString::fromLatin1(design.weatherControl), -1, this);
    wb1->setPicture(designPicture(QStringLiteral("meteo"), QColor(0x60, 0xa0, 0xe0)));
    wb1->setSize(kWeatherWidth, kWeatherHeight);
    if (design.newsBoxes) {
        WB2 = new EditorElement(ElementFamily::WB2, QStringLiteral("WB2"), -1, this);
        WB2->setPicture(designPicture(QStringLiteral("tg"), QColor(0x90, 0x20, 0x20)));
        LeNews = new EditorElement(ElementFamily::LeNews, QStringLiteral("LeNews"), -1, this);
        LeNews->setPicture(designPicture(QStringLiteral("news"), QColor(0xe0, 0xe0, 0xe0)), false);
        LeNews->setSize(7590, 1380);
        YT = new EditorElement(ElementFamily::YT, QStringLiteral("YT"), -1, this);
        YT->setPicture(designPicture(QStringLiteral("youtube"), QColor(0xc0, 0, 0)));
    }
    if (design.decorations)
        for (int d = 1; d <= kDecorations; ++d)
            Image1[d] = new EditorElement(ElementFamily::Image1, QStringLiteral("Image1"), d, this);
    for (EditorElement* e : elements())
        wire(e);
}

void Form1::wire(EditorElement* e)
{
    e->pressed = [this](EditorElement* el, int button, QPoint global) { onElementPressed(el, button, global); };
    if (e->family() == ElementFamily::Text1)
        e->moved = [this](EditorElement* el, int, QPoint) { Text1_MouseMove(el->index()); };
    if (e->family() == ElementFamily::WB2)
        e->released = [this](EditorElement*, int button, QPoint) { WB2_MouseUp(button); };
}

void Form1::onElementPressed(EditorElement* e, int button, QPoint global)
{
    switch (e->family()) {
    case ElementFamily::Text1: Text1_MouseDown(e->index(), button, global); break;
    case ElementFamily::Text9: Text9_MouseDown(e->index(), button, global); break;
    case ElementFamily::Text2: Text2_MouseDown(button, global); break;
    case ElementFamily::Command2: Command2_MouseDown(e->index(), button, global); break;
    case ElementFamily::IM1: IM1_MouseDown(button, global); break;
    case ElementFamily::MP1: MP1_MouseDown(button, global); break;
    case ElementFamily::Weather: wb1_MouseDown(button, global); break;
    case ElementFamily::WB2: WB2_MouseDown(button, global); break;
    case ElementFamily::LeNews: LeNews_MouseDown(button, global); break;
    case ElementFamily::YT: YT_MouseDown(button, global); break;
    case ElementFamily::Image1: Image1_MouseDown(e->index(), button, global); break;
    }
}

std::vector<EditorElement*> Form1::elements() const
{
    std::vector<EditorElement*> all(Text1.begin(), Text1.end());
    all.insert(all.end(), Text9.begin(), Text9.end());
    all.push_back(Text2);
    all.insert(all.end(), Command2.begin(), Command2.end());
    for (EditorElement* e : {IM1, MP1, wb1, WB2, LeNews, YT})
        if (e)
            all.push_back(e);
    for (int d = 1; d <= kDecorations; ++d)
        if (Image1[d])
            all.push_back(Image1[d]);
    return all;
}

EditorElement* Form1::elementNamed(const QString& name) const
{
    // The weather box is known by "WB1" whatever its control is called.
    if (name == QLatin1String("WB1"))
        return wb1;
    if (name == QLatin1String("wb1"))
        return nullptr;
    for (EditorElement* e : elements())
        if (e->objectName() == name)
            return e;
    return nullptr;
}

void Form1::buildToolPanel()
{
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->setLineWidth(2);
    SSPanel1->setAutoFillBackground(true);
    ui::place(SSPanel1, 14280, 8040, 2895, 5175);
    SSPanel1->installEventFilter(this);

    Image2 = new QLabel(SSPanel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setPixmap(designPicture(QStringLiteral("grip_pannello"), QColor(0x20, 0x40, 0x80)));
    Image2->setCursor(Qt::SizeAllCursor);
    ui::place(Image2, 0, 0, 2900, 420);
    Image2->installEventFilter(this);

    GroupBox2 = new QGroupBox(SSPanel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 120, 480, 2655, 4575);
    GroupBox2->installEventFilter(this);

    const QFont buttonFont = ui::designFont(6.75);
    for (int i = 0; i < 22; ++i) {
        auto* b = new PanelButton(QString::fromUtf8(kButtons[i].caption), GroupBox2);
        ui::name(b, QStringLiteral("BTN"), i);
        b->setFont(buttonFont);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        const bool narrow = i == 1 || i == 18 || i == 19 || i == 20;
        ui::place(b, kButtons[i].left, kButtons[i].top, narrow ? 615 : 735, 585);
        if (i == 11 || i == 13)
            b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
        BTN[i] = b;
    }

    Image3 = new QLabel(GroupBox2);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    Image3->setPixmap(designPicture(QStringLiteral("grip_finestra"), QColor(0x80, 0x40, 0x20)));
    Image3->setCursor(Qt::SizeAllCursor);
    ui::place(Image3, 120, 3960, 480, 480);
    Image3->installEventFilter(this);
}

void Form1::raiseFloating()
{
    if (SSPanel1)
        SSPanel1->raise();
    for (GrabHandle* h : picHandle)
        if (h)
            h->raise();
    if (band_)
        band_->raise();
}

// ---- the screen ------------------------------------------------------------------------------

void Form1::setBackColor(uint32_t bgr)
{
    backColor_ = bgr;
    update();
}

void Form1::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void Form1::paintEvent(QPaintEvent* e)
{
    // Only the parts asked for: during a drag these are the band's thin strips.
    QPainter p(this);
    const QColor back = ui::fromBgr(backColor_);
    for (const QRect& r : e->region()) {
        p.fillRect(r, back);
        if (!picture_.isNull())
            p.drawPixmap(r.topLeft(), picture_, r);   // the picture at its own size, from the top-left corner
    }
}

void Form1::MoveTwips(double left, double top)
{
    movingWindow_ = false;
    leftTwips_ = left;
    topTwips_ = top;
    placeWindow();
}

void Form1::placeWindow()
{
    const QPoint given(ui::toPixels(leftTwips_), ui::toPixels(topTwips_));
    settledPos_ = given;
    placedAt_.start();
    move(given);
}

bool Form1::PlacementSettling() const
{
    return !placedAfterMapping_ || (placedAt_.isValid() && placedAt_.elapsed() < kPlacementSettleMs);
}

void Form1::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    const QPoint given(ui::toPixels(leftTwips_), ui::toPixels(topTwips_));
    if (pos() == given)
        return;
    if (!movingWindow_) {
        // Where the window system keeps a place the program gave (a window manager that keeps the
        // window on the screen when the second screen is not there), the place in twips stays the
        // one given: that is what the position store saves. The window system answers a moment
        // after the place is given, and maps the window before its first activation.
        if (PlacementSettling()) {
            settledPos_ = pos();
            return;
        }
        if (pos() == settledPos_)
            return;
    }
    // Moved since by the user (a title bar, the grip, the keyboard) or by any other means: the place
    // in twips follows the window's own place.
    if (x() != given.x())
        leftTwips_ = ui::toTwips(x());
    if (y() != given.y())
        topTwips_ = ui::toTwips(y());
    settledPos_ = pos();
}

void Form1::setSizeTwips(double width, double height)
{
    ui::setOuterSize(this, width, height);
    if (band_)
        band_->setGeometry(rect());
}

double Form1::WidthTwips() const { return ui::toTwips(width()); }
double Form1::HeightTwips() const { return ui::toTwips(height()); }

// ---- load and activation ---------------------------------------------------------------------

void Form1::Form_Load()
{
    LoadHandles();
    FirstActivationDone = false;
    SelectedElementName.clear();
}

void Form1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    raiseFloating();
    if (!FirstActivationDone)
        Form_Activate();
}

bool Form1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        Form_Activate();
        // A window manager may have placed the window on its own while mapping it: once, the
        // place of the first activation is given again.
        if (!placedAfterMapping_) {
            placedAfterMapping_ = true;
            if (!movingWindow_ && pos() != QPoint(ui::toPixels(leftTwips_), ui::toPixels(topTwips_)))
                placeWindow();
            else
                placedAt_.start();   // the window system may still answer the first place
        }
    }
    return QDialog::event(e);
}

// ---- keys ------------------------------------------------------------------------------------

void Form1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        Form_KeyDown(ui::keys::Escape);
    else if (e->key() == Qt::Key_Delete)
        Form_KeyDown(ui::keys::Delete);
    e->accept();   // every other key does nothing (no default button, Esc does not close)
}

void Form1::Form_KeyDown(int keyCode)
{
    if (!design.toolPanel)
        return;
    if (keyCode == ui::keys::Escape) {
        MoveTwips(0, topTwips_);
        return;
    }
    if (keyCode != ui::keys::Delete)
        return;
    EditorElement* e = elementNamed(SelectedElementName);
    if (!e)
        return;
    const ElementFamily f = e->family();
    const bool counterPark = f == ElementFamily::Text1 || f == ElementFamily::Command2 || f == ElementFamily::Image1;
    e->setPlace(e->Left(), counterPark ? kParkedCounterTop : kParkedOtherTop);
    e->setPlace(0, e->Top());
    e->setShown(false);
    // The handles stood for this element: with it off the screen they stand for nothing.
    if (e == SelectedControl())
        ShowHandles(false);
}

// ---- the tool panel --------------------------------------------------------------------------

void Form1::BTN_Click(int index)
{
    auto counterTexts = [this](int s) {
        std::vector<EditorElement*> c;
        for (int k = 0; k < design.counters; ++k)
            c.push_back(Text1[kTextsPerCounter * k + s]);
        return c;
    };
    switch (index) {
    case 18:
        addFirstHidden(counterTexts(0), kNewNumberHeight, kNewNumberWidth,
                       {QStringLiteral("Tutti i Numeri sono"), QStringLiteral("stati utilizzati !")}, 0);
        break;
    case 19:
        addFirstHidden(counterTexts(1), kNewCounterNameHeight, kNewCounterNameWidth,
                       {QStringLiteral("Tutte le Postazioni sono"), QStringLiteral("state utilizzate !")}, 0);
        break;
    case 1:
        addFirstHidden(counterTexts(2), kNewOperatorHeight, kNewOperatorWidth,
                       {QStringLiteral("Tutti  gli Utenti sono"), QStringLiteral("stati utilizzati !")}, 0);
        break;
    case 20:
        addFirstHidden(counterTexts(3), kNewStateHeight, kNewStateWidth,
                       {QStringLiteral("Gli Stato sono"), QStringLiteral("tutti utilizzati !")}, 0);
        break;
    case 21:
        addFirstHidden(Command2, kNewPhotoHeight, kNewPhotoWidth,
                       {QStringLiteral("Tutte le Foto sono"), QStringLiteral("state utilizzate !")}, 0);
        break;
    case 8:
        if (design.decorations)
            addFirstHidden(std::vector<EditorElement*>(Image1.begin() + 1, Image1.end()), kNewDecorationHeight,
                           kNewDecorationWidth,
                           {QStringLiteral("Tutte le decorazioni sono"), QStringLiteral("state utilizzate !")}, 1);
        break;
    case 0: addSingle(Text2); break;
    case 2: addSingle(Text9[0]); break;
    case 3: addSingle(Text9[1]); break;
    case 4: addSingle(Text9[2]); break;
    case 5: addSingle(Text9[3]); break;
    case 9: addSingle(IM1); break;
    case 10: addSingle(MP1); break;
    case 11: addSingle(WB2); break;
    case 12: addSingle(wb1); break;
    case 13: addSingle(LeNews); break;
    case 6: editorDialogs->backgroundPicture(*this); break;
    case 7: EditScreenBackColor(); break;
    case 14: MoveToDisplayScreen(); break;
    case 15: StoreWindowPosition(); break;
    case 16: SaveLayoutRows(); break;
    case 17: CloseEditor(); break;
    default: break;
    }
}

void Form1::addFirstHidden(const std::vector<EditorElement*>& candidates, float height, float width,
                           const QStringList& allUsed, int decorationBase)
{
    for (size_t i = 0; i < candidates.size(); ++i) {
        EditorElement* e = candidates[i];
        if (e->props().Visible)
            continue;
        e->setPlace(e->Left(), 0);
        e->setPlace(0, 0);
        e->setShown(true);
        e->setSize(width, height);
        if (decorationBase)
            editorDialogs->decoration(*this, int(i) + decorationBase);
        return;
    }
    showMessage(program, allUsed, false, this);
}

void Form1::addSingle(EditorElement* e)
{
    if (!e || e->props().Visible)
        return;
    e->setPlace(e->Left(), 0);
    e->setPlace(0, 0);
    e->setShown(true);
}

void Form1::CloseEditor()
{
    ShowHandles(false);
    drag_.abandon();
    done(0);
}

void Form1::M11_Click() { CloseEditor(); }

void Form1::MoveToDisplayScreen()
{
    MoveTwips(leftTwips_, 0);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int widthTwips = primary ? int(ui::toTwips(primary->geometry().width())) : 0;
    MoveTwips(widthTwips + 20, 0);
}

// ---- dragging the panel and the window -------------------------------------------------------

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
        || e->type() == QEvent::MouseButtonRelease;
    // A press on the panel between its buttons belongs to the panel, not to the screen below it.
    if (mouse && (watched == SSPanel1 || watched == GroupBox2))
        return true;
    if (!mouse || (watched != Image2 && watched != Image3))
        return QDialog::eventFilter(watched, e);
    auto* me = static_cast<QMouseEvent*>(e);
    const double x = ui::toTwips(int(me->position().x()));
    const double y = ui::toTwips(int(me->position().y()));
    if (watched == Image2) {
        if (e->type() == QEvent::MouseButtonPress)
            Image2_MouseDown(vbButtons(me->buttons()), x, y);
        else if (e->type() == QEvent::MouseMove)
            Image2_MouseMove(vbButtons(me->buttons()), x, y);
        else
            Image2_MouseUp(vbButton(me->button()), x, y);
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        windowGrab_ = me->globalPosition().toPoint() - pos();
        movingWindow_ = false;
        systemMove_ = false;
    } else if (e->type() == QEvent::MouseMove) {
        Image3_MouseMove(vbButtons(me->buttons()), me->globalPosition().toPoint());
    }
    // The move by the window manager ends without a release reaching the grip: the window's
    // place keeps following until the next press on the grip or a place the program gives.
    return true;
}

void Form1::Image2_MouseDown(int button, double x, double y)
{
    if (button != 1)
        return;
    PanelGrabX = x;
    PanelGrabY = y;
    PanelDragging = true;
}

void Form1::Image2_MouseMove(int, double x, double y)
{
    if (!PanelDragging)
        return;
    const double left = ui::toTwips(SSPanel1->x()) + (x - PanelGrabX);
    const double top = ui::toTwips(SSPanel1->y()) + (y - PanelGrabY);
    ui::move(SSPanel1, left, top);
}

void Form1::Image2_MouseUp(int, double, double)
{
    const double top = ui::toTwips(SSPanel1->y());
    if (top < 0 || top > HeightTwips())
        ui::move(SSPanel1, 0, 0);
    const double left = ui::toTwips(SSPanel1->x());
    if (left < 0 || left > WidthTwips())
        ui::move(SSPanel1, 0, 0);
    PanelDragging = false;
}

void Form1::Image3_MouseMove(int button, QPoint global)
{
    if (button != 1)
        return;
    // The window manager moves the window with the pointer, as a press on a title bar would;
    // where it cannot (no window manager), the window follows the pointer from here.
    if (systemMove_)
        return;
    movingWindow_ = true;
    if (windowHandle() && windowHandle()->startSystemMove()) {
        systemMove_ = true;
        return;
    }
    move(global - windowGrab_);
}

} // namespace settings_common
