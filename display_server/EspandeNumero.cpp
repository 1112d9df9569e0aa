/*
 * Builds the call pop-ups shown over the display window, one fixed design per screen size.
 * `designFor` and `create` map screen size codes 1, 2 and 3 to a design and to the subclass built
 * from it. The constructor lays out a frameless white frame, parented to the display window,
 * holding four Tahoma labels whose places are converted from twips. Closing the pop-up, or calling
 * `Form_QueryUnload` directly, makes the display window opaque again and resumes its video once.
 */
#include "display_server/EspandeNumero.h"
#include "display_server/LaMain.h"
#include "layout_view/TextStyle.h"
#include "display_server/ShowProgram.h"
#include "display_server/Translucency.h"
#include "platform/media/VideoBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QLabel>

namespace quevshow {

namespace {

// The dialog frame around the client area, pixels.
constexpr int kFramePx = 3;

// Colours are 0x00BBGGRR, as in the desk's lamps, so navy's set byte sits in the blue place.
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kNavy = 0x00800000;
constexpr uint32_t kDarkGrey = 0x00404040;
constexpr uint32_t kGreen = 0x00008000;

// Each design gives the name, the outer size in twips, then four boxes (number, counter name,
// operator name, "Avanti...") as left, top, width, height and points, then the offset from the
// display window.
const EspandeNumero::Design k1024{
    "EspandeNumero1024", 14385, 3690,
    {120, 120, 4455, 3435, 135.75},
    {4680, 120, 9615, 1455, 60},
    {4680, 1800, 9615, 1095, 36},
    {4800, 2880, 4335, 735, 27.75},
    420, 1475};
const EspandeNumero::Design k1366{
    "EspandeNumero1366", 17910, 4590,
    {0, 120, 4455, 4335, 171.75},
    {4560, 120, 13695, 1695, 72},
    {4560, 2280, 13215, 1215, 39.75},
    {4680, 3480, 4335, 975, 36},
    1500, 1775};
const EspandeNumero::Design k1920{
    "EspandeNumero1920", 24885, 5160,
    {0, 120, 5415, 4815, 183.75},
    {5520, 120, 19215, 1695, 72},
    {5520, 2280, 19095, 1455, 48},
    {5640, 3840, 4335, 975, 36},
    1500, 5475};

// Each box becomes a label at toPixels(left)+3 and toPixels(top)+3. For example, k1024's number
// box at 120, 120 twips lands at toPixels(120)+3 on both axes.
QLabel* makeLabel(QWidget* parent, const char* base, const EspandeNumero::Box& box, uint32_t back,
                  uint32_t text, bool opaque, int alignment)
{
    // Named with index 2, the only slot of the header's label arrays that is filled. Slots 0 and 1
    // stay nullptr.
    QLabel* l = ui::label(parent, QString::fromLatin1(base), 2);
    // Client coordinates: the frame's width lies before the client area.
    l->setGeometry(ui::toPixels(box.left) + kFramePx, ui::toPixels(box.top) + kFramePx,
                   ui::toPixels(box.width), ui::toPixels(box.height));
    layoutview::setTextFont(l, QStringLiteral("Tahoma"), box.points, false, false);
    layoutview::setLabelColours(l, back, text, opaque);
    layoutview::setLabelAlignment(l, alignment);
    l->setWordWrap(false);
    l->setText(QString::fromLatin1(base));   // design placeholder, replaced at every showing
    return l;
}

} // namespace

// Must accept the same codes as `create`, so that a design exists for every pop-up that can be
// built.
const EspandeNumero::Design* EspandeNumero::designFor(int screenSizeCode)
{
    switch (screenSizeCode) {
    case 1: return &k1024;
    case 2: return &k1366;
    case 3: return &k1920;
    default: return nullptr;
    }
}

std::unique_ptr<EspandeNumero> EspandeNumero::create(int screenSizeCode, LaMain& display, ShowProgram& program)
{
    switch (screenSizeCode) {
    case 1: return std::make_unique<EspandeNumero1024>(display, program);
    case 2: return std::make_unique<EspandeNumero1366>(display, program);
    case 3: return std::make_unique<EspandeNumero1920>(display, program);
    default: return nullptr;
    }
}

// The display window is the parent, so the pop-up stays over it, and it is destroyed with the
// display window if nobody else frees it first.
EspandeNumero::EspandeNumero(const Design& design, LaMain& display, ShowProgram& program)
    : QFrame(&display,
             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , design_(design), display_(display), program_(program)
{
    setObjectName(QString::fromLatin1(design.name));
    // Shown over the display window without taking the activation from it: the display's
    // activation (which zeroes its numbers and polls) must not run again when the pop-up closes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(kFramePx);
    ui::setBackColor(this, Qt::white);
    ui::setFixedClientSize(this, design.width, design.height);

    Label1[2] = makeLabel(this, "Label1", design.number, kBlack, kWhite, true, 2);
    Label4[2] = makeLabel(this, "Label4", design.counterName, kNavy, kWhite, true, 2);
    Label3[2] = makeLabel(this, "Label3", design.operatorName, kWhite, kDarkGrey, false, 0);
    Label2[2] = makeLabel(this, "Label2", design.avanti, kWhite, kGreen, false, 0);
}

EspandeNumero::~EspandeNumero() = default;

// Reached both from `closeEvent` and from direct calls. The flag makes the opacity and video steps
// run only once per pop-up.
void EspandeNumero::Form_QueryUnload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    MakeWindowOpaque(&display_);
    // MP1 may be null when the display has no video box. It is only played again when the
    // program's layout shows the video.
    if (program_.VideoVisible && display_.MP1)
        display_.MP1->play();
}

void EspandeNumero::closeEvent(QCloseEvent* e)
{
    Form_QueryUnload();
    QFrame::closeEvent(e);
}

// The three subclasses differ only in the design they pass.
EspandeNumero1024::EspandeNumero1024(LaMain& display, ShowProgram& program) : EspandeNumero(k1024, display, program) {}
EspandeNumero1366::EspandeNumero1366(LaMain& display, ShowProgram& program) : EspandeNumero(k1366, display, program) {}
EspandeNumero1920::EspandeNumero1920(LaMain& display, ShowProgram& program) : EspandeNumero(k1920, display, program) {}

} // namespace quevshow
