// The editor window: its controls, what it shows of the layout document, and its commands (add,
// Delete, save, store the place, close).
#include "settings_common/Form1.h"

#include "platform/ui/Colors.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/BandOverlay.h"
#include "settings_common/ElementPanel.h"
#include "settings_common/Form2.h"
#include "settings_common/ToolPanel.h"
#include "settings_data/Configurazione.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

namespace settings_common {

using settings::layout::Element;
using settings::layout::ElementKind;

// The default dialogs do nothing, so until a real EditorDialogs is set, the background, decoration
// and TV-news commands have no effect.
void EditorDialogs::backgroundPicture(Form1&) {}
void EditorDialogs::decoration(Form1&, int) {}
void EditorDialogs::tvNewsPreview(Form1&, bool) {}

namespace {

EditorDialogs& noDialogs()
{
    // A function-local static: one instance serves every window.
    static EditorDialogs none;
    return none;
}

} // namespace

QPixmap editorPicture(const QString& name, const QColor& fallback)
{
    // A picture missing from the resources becomes a 32x32 square of the fallback colour, so the
    // element still shows.
    QPixmap p(QStringLiteral(":/editor/%1.png").arg(name));
    if (p.isNull()) {
        p = QPixmap(32, 32);
        p.fill(fallback);
    }
    return p;
}

// ---- the window ------------------------------------------------------------------------------

Form1::Form1(SettingsProgram& program_, QWidget* parent)
    : QDialog(parent), program(program_), design(editorDesign(program_.generation)), editorDialogs(&noDialogs()),
      document_(program_, *this), dragLayer_(*this), drag_(dragLayer_)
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

    // The elements are built before the panels and menus. Later child widgets stack above earlier
    // ones, so the panels start out on top.
    buildElements();
    Label2 = ui::label(this, QStringLiteral("Label2"), -1, QStringLiteral("Label2"));
    // Label2 is never shown; it only holds the background path caption.
    Label2->hide();
    if (design.toolPanel) {
        SSPanel1 = new ToolPanel(*this);
        // Image3's events come to this window through its event filter.
        SSPanel1->Image3->installEventFilter(this);
    } else {
        GroupBox1 = new ElementPanel(*this);
    }
    buildMenus();
    // The grab handles belong to the drag layer. A press on one passes its index and button to the
    // drag's picHandle_MouseDown.
    picHandle = dragLayer_.handles;
    for (GrabHandle* h : picHandle)
        h->pressed = [this](int index, int button) { drag_.picHandle_MouseDown(index, button); };
    // Form_Load runs last, after the drag layer and its handles exist, because it loads them.
    Form_Load();
}

Form1::~Form1() = default;

void Form1::buildElements()
{
    const int n = design.counters;
    // Every element's press goes to onElementPressed. Moves and releases are wired only where set
    // below.
    auto element = [this](ElementFamily family, const char* name, int index) {
        auto* e = new EditorElement(family, QString::fromLatin1(name), index, document_, this);
        e->pressed = [this](EditorElement* el, int button, QPoint global) { onElementPressed(el, button, global); };
        return e;
    };
    // Text1 holds kTextsPerCounter entries per counter, counter by counter. elementOf relies on
    // this order.
    for (int i = 0; i < kTextsPerCounter * n; ++i) {
        Text1.push_back(element(ElementFamily::Text1, "Text1", i));
        Text1.back()->moved = [this](EditorElement* el, int, QPoint) { Text1_MouseMove(el->index()); };
    }
    for (int i = 0; i < 4; ++i)
        Text9[size_t(i)] = element(ElementFamily::Text9, "Text9", i);
    Text2 = element(ElementFamily::Text2, "Text2", -1);
    // One pixmap serves every photo box.
    const QPixmap photo = editorPicture(QStringLiteral("foto"), QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < n; ++i) {
        Command2.push_back(element(ElementFamily::Command2, "Command2", i));
        Command2.back()->setPicture(photo);
    }
    IM1 = element(ElementFamily::IM1, "IM1", -1);
    IM1->setPicture(editorPicture(QStringLiteral("immagini"), QColor(0x40, 0x70, 0xa0)));
    MP1 = element(ElementFamily::MP1, "MP1", -1);
    MP1->setPicture(editorPicture(QStringLiteral("video"), QColor(0x20, 0x20, 0x20)));
    // The weather control's name comes from the design, but elementNamed finds it as "WB1".
    wb1 = element(ElementFamily::Weather, design.weatherControl, -1);
    wb1->setPicture(editorPicture(QStringLiteral("meteo"), QColor(0x60, 0xa0, 0xe0)));
    // Without news boxes, WB2, LeNews and YT stay null. elements() skips them, and elementOf
    // returns null for their kinds.
    if (design.newsBoxes) {
        WB2 = element(ElementFamily::WB2, "WB2", -1);
        WB2->setPicture(editorPicture(QStringLiteral("tg"), QColor(0x90, 0x20, 0x20)));
        WB2->released = [this](EditorElement*, int button, QPoint) { WB2_MouseUp(button); };
        LeNews = element(ElementFamily::LeNews, "LeNews", -1);
        // stretch false: the news picture keeps its own size.
        LeNews->setPicture(editorPicture(QStringLiteral("news"), QColor(0xe0, 0xe0, 0xe0)), false);
        YT = element(ElementFamily::YT, "YT", -1);
        YT->setPicture(editorPicture(QStringLiteral("youtube"), QColor(0xc0, 0, 0)));
    }
    // Decorations are indexed 1..kDecorations, the numbers the document uses.
    if (design.decorations)
        for (int d = 1; d <= kDecorations; ++d)
            Image1[size_t(d)] = element(ElementFamily::Image1, "Image1", d);
}

void Form1::buildMenus()
{
    // The pop-up menu M1 exists only in the design without a tool panel. M2 is built in both
    // designs.
    if (!design.toolPanel) {
        M1 = new QMenu(QStringLiteral("Menu"), this);
        M1->setObjectName(QStringLiteral("M1"));
        auto add = [this](const char* name, const char* caption, std::function<void()> handler) {
            QAction* a = M1->addAction(QString::fromUtf8(caption));
            a->setObjectName(QString::fromLatin1(name));
            connect(a, &QAction::triggered, this, std::move(handler));
            return a;
        };
        T1 = add("T1", "Tabella Inserimento Oggetti", [this] { T1_Click(); });
        A1 = add("A1", "Sfondo della Schermata", [this] { editorDialogs->backgroundPicture(*this); });
        CSS = add("CSS", "Colore Sfondo Schermata", [this] { EditScreenBackColor(); });
        M1->addSeparator()->setObjectName(QStringLiteral("q1"));
        S1 = add("S1", "Salva posizione finestra", [this] { StoreWindowPosition(); });
        A99 = add("A99", "Salva Impostazioni", [this] { SaveLayoutRows(); });
        M1->addSeparator()->setObjectName(QStringLiteral("qwq"));
        C11 = add("C11", "Chiudi Schermata", [this] { CloseEditor(); });
    }
    M2 = new QMenu(QStringLiteral("Menu2"), this);
    M2->setObjectName(QStringLiteral("M2"));
    M11 = M2->addAction(QStringLiteral("Chiudi Schermata"));
    M11->setObjectName(QStringLiteral("M11"));
    connect(M11, &QAction::triggered, this, [this] { M11_Click(); });
}

std::vector<EditorElement*> Form1::elements() const
{
    // Text1, Text9, Text2 and Command2 come first, then only the optional boxes and decorations
    // that exist.
    std::vector<EditorElement*> all(Text1.begin(), Text1.end());
    all.insert(all.end(), Text9.begin(), Text9.end());
    all.push_back(Text2);
    all.insert(all.end(), Command2.begin(), Command2.end());
    for (EditorElement* e : {IM1, MP1, wb1, WB2, LeNews, YT})
        if (e)
            all.push_back(e);
    for (int d = 1; d <= kDecorations; ++d)
        if (Image1[size_t(d)])
            all.push_back(Image1[size_t(d)]);
    return all;
}

EditorElement* Form1::elementNamed(const QString& name) const
{
    // The weather box is known by "WB1" whatever its control is called.
    if (name == QLatin1String("WB1"))
        return wb1;
    // The control's own name "wb1" never finds it: only "WB1" does.
    if (name == QLatin1String("wb1"))
        return nullptr;
    for (EditorElement* e : elements())
        if (e->objectName() == name)
            return e;
    return nullptr;
}

EditorElement* Form1::elementOf(const Element& element) const
{
    // Counter and decoration numbers start at 1.
    const int k = element.number;
    switch (element.kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
        // The offset of the kind from CounterNumber picks the text within the counter. For counter
        // 2 and CounterName, with four texts per counter, that is index 4 + 1 = 5.
        return Text1[size_t(kTextsPerCounter * (k - 1) + int(element.kind) - int(ElementKind::CounterNumber))];
    case ElementKind::OperatorPhoto: return Command2[size_t(k - 1)];
    case ElementKind::Title:
    case ElementKind::Subtitle:
    case ElementKind::DateText:
    case ElementKind::ClockText:
        // The offset from Title picks Text9[0..3].
        return Text9[size_t(int(element.kind) - int(ElementKind::Title))];
    case ElementKind::ScrollingText: return Text2;
    case ElementKind::SlideshowBox: return IM1;
    case ElementKind::VideoBox: return MP1;
    case ElementKind::WeatherBox: return wb1;
    case ElementKind::NewsVideoBox: return WB2;
    case ElementKind::NewsBox: return LeNews;
    case ElementKind::YouTubeBox: return YT;
    case ElementKind::Decoration: return Image1[size_t(k)];
    case ElementKind::BackgroundPicture:
    // The background has no control: the window paints it itself.
    case ElementKind::BackgroundColour: return nullptr;
    }
    return nullptr;
}

void Form1::raiseFloating()
{
    // Puts the tool panel and the handle layer back above any element that was raised.
    if (SSPanel1)
        SSPanel1->raise();
    dragLayer_.raise();
}

// ---- what the document shows -----------------------------------------------------------------

void Form1::showElement(const Element& element, const ElementProps&)
{
    // The properties argument goes unused: the control reads them from the document again in
    // showProps.
    if (EditorElement* e = elementOf(element))
        e->showProps();
}

void Form1::showBackgroundPath(const QString& path)
{
    Label2->setText(path);
}

bool Form1::showBackgroundPicture(const QString& file)
{
    // An empty path removes the picture and counts as success.
    if (file.isEmpty()) {
        setPicture(QPixmap());
        return true;
    }
    const QPixmap picture = QPixmap::fromImage(ui::readPicture(file));
    // An unreadable file returns false and keeps the old picture.
    if (picture.isNull())
        return false;
    setPicture(picture);
    return true;
}

void Form1::showBackColor(uint32_t)
{
    update();
}

bool Form1::showDecorationPicture(int n, const QString& file)
{
    // Out of range, or a design without decorations: false, and nothing changes.
    if (n < 1 || n > kDecorations || !Image1[size_t(n)])
        return false;
    // An empty path clears the picture, and because the pixmap is then null, it also returns
    // false.
    const QPixmap p = file.isEmpty() ? QPixmap() : QPixmap::fromImage(ui::readPicture(file));
    Image1[size_t(n)]->setPicture(p);
    return !p.isNull();
}

void Form1::showDecorationOrder(int n, bool inFront)
{
    if (n < 1 || n > kDecorations || !Image1[size_t(n)])
        return;
    if (inFront)
        Image1[size_t(n)]->raise();
    else
        Image1[size_t(n)]->lower();
    // Raising or lowering a decoration can put it over the panel or the handles, so these go back
    // on top.
    raiseFloating();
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
    // The document holds the colour as 0x00BBGGRR. fromBgr turns it into a QColor.
    const QColor back = ui::fromBgr(document_.BackColor());
    // Each exposed rectangle is filled with the colour, then the same part of the picture is drawn
    // over it. Beyond the picture's edges only the colour shows.
    for (const QRect& r : e->region()) {
        p.fillRect(r, back);
        if (!picture_.isNull())
            p.drawPixmap(r.topLeft(), picture_, r);   // the picture at its own size, from the top-left corner
    }
}

// ---- commands --------------------------------------------------------------------------------

void Form1::Form_Load()
{
    LoadHandles();
    FirstActivationDone = false;
    SelectedElementName.clear();
}

void Form1::LoadHandles()
{
    dragLayer_.LoadHandles();
    // The selection is cleared once the handles are loaded again.
    drag_.clearSelection();
}

void Form1::TwipsToPixels()
{
    // Multiplies by about 1/15 and rounds: 3000 twips become 200 pixels, 15690 become 1046.
    WorkHeight = int32_t(std::nearbyint(WorkHeight * 0.066666667));
    WorkWidth = int32_t(std::nearbyint(WorkWidth * 0.066666667));
}

void Form1::Form_KeyDown(int keyCode)
{
    // Keys act only in the design with the tool panel.
    if (!design.toolPanel)
        return;
    if (keyCode == ui::keys::Escape) {
        // Escape moves the window to the left edge and keeps its stored top.
        MoveTwips(0, topTwips_);
        return;
    }
    if (keyCode != ui::keys::Delete)
        return;
    EditorElement* e = elementNamed(SelectedElementName);
    if (!e)
        return;
    // Delete parks the element chosen by name at its kind's delete position. An unknown name does
    // nothing.
    document_.park(e->element(), LayoutDocument::deleteTop(e->element().kind));
    // The handles stood for this element: with it off the screen they stand for nothing.
    if (e == drag_.SelectedControl())
        drag_.ShowHandles(false);
}

void Form1::addCounterElement(ElementKind kind, const QStringList& allUsed)
{
    // With no hidden element of this kind left, the allUsed message is shown instead.
    const std::optional<Element> added = document_.addFirstHidden(kind);
    if (!added) {
        showMessage(program, allUsed, false, this);
        return;
    }
    // A new decoration opens its dialog right away, with the number it was given.
    if (kind == ElementKind::Decoration)
        editorDialogs->decoration(*this, added->number);
}

void Form1::EditScreenBackColor()
{
    Form2::openForScreenBackColor(*this);
}

void Form1::T1_Click()
{
    // The design with the tool panel has no element panel. An already visible panel is left where
    // it is.
    if (!GroupBox1 || GroupBox1->isVisible())
        return;
    // The panel sits at the right edge with a 100-twip margin. In a 24405-twip window its left is
    // 24405 - 2570 - 100 = 21735.
    ui::move(GroupBox1, WidthTwips() - ElementPanel::kWidth - 100, 0);
    GroupBox1->show();
    GroupBox1->raise();
}

void Form1::CloseEditor()
{
    // Hides the handles and abandons any drag before the dialog ends with result 0.
    drag_.ShowHandles(false);
    drag_.abandon();
    done(0);
}

void Form1::M11_Click() { CloseEditor(); }

void Form1::SaveLayoutRows()
{
    // Saving writes the layout table. On failure, the outcome's text is shown under the message.
    const settings::Outcome outcome = document_.save();
    if (outcome.ok())
        showMessage(program, {QStringLiteral("Memorizzazione effettuata !")}, false, this);
    else
        showMessage(program, {QStringLiteral("Layout non salvato !"), outcome.text}, false, this);
}

void Form1::StoreWindowPosition()
{
    // Writes the window's left and top in twips to the settings file. Unlike the layout save,
    // success shows no message.
    const settings::Outcome outcome = settings::saveConfigFields(
        program.settingsFile(), {{settings::ConfigField::MisuraFormLeft, float(leftTwips_)},
                                 {settings::ConfigField::MisuraFormTop, float(topTwips_)}});
    if (!outcome.ok())
        showMessage(program, {QStringLiteral("Posizione non salvata !"), outcome.text}, false, this);
}

} // namespace settings_common
