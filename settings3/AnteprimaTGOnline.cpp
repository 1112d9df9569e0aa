/*
 * Lays out and drives the TV-news preview dialog: a row of commands placed in twips along the top
 * and, below it, a scroll area holding a group-box frame with the browser box inside. Every size
 * change goes through setBrowser, which stores the browser size, derives the frame, canvas and
 * window sizes, and places the widgets again. ShowPreviewSize then copies browser_ into the two
 * text boxes. The step buttons keep the size within 0..kMaxTwips. Accetta parses the text boxes
 * with parseTwips and hands the sizes to the editor surface only when both are valid.
 */
#include "settings3/AnteprimaTGOnline.h"

#include "platform/files/Numbers.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/web/BrowserBox.h"
#include "settings_common/EditorSurface.h"
#include "settings_common/SettingsProgram.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <optional>

namespace quevset3 {

namespace {
// The frame's margins around the browser: 120 left plus 120 right, and 360 above (kBrowserTop)
// plus 120 below.
constexpr int kFrameExtraWidth = 240;
constexpr int kFrameExtraHeight = 480;
constexpr int kBrowserLeft = 120;    // inside the frame
constexpr int kBrowserTop = 360;
constexpr int kAreaTop = 600;         // the frame's area below the row of commands
// 11775 is Chiudi's left edge 10560, plus its width 1095, plus a 120 margin, so the window is
// never narrower than the command row.
constexpr int kMinWidth = 11775;      // the row of commands
}  // namespace

std::optional<int> parseTwips(const QString& text)
{
    // Only unsigned input matches, so "-5" is rejected here. The digit limit of 1..9 keeps the
    // whole part far from int overflow before the range check.
    static const QRegularExpression number(QStringLiteral("^\\s*\\+?(\\d{1,9})(?:[.,](\\d+))?\\s*$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(1);
    if (!m.captured(2).isEmpty())
        digits += QLatin1Char('.') + m.captured(2);
    // "12,5" becomes "12.5" and rounds to 12, while "13.5" rounds to 14. A blank or "abc" has
    // already returned nullopt above.
    const double value = files::roundHalfEven(digits.toDouble());
    if (value < 0 || value > AnteprimaTGOnline::kMaxTwips)
        return std::nullopt;
    return int(value);
}

AnteprimaTGOnline::AnteprimaTGOnline(settings_common::SettingsProgram& program,
                                     settings_common::EditorSurface& editor, BrowserFactory makeBrowser,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      p_(program), editor_(editor)
{
    setObjectName(QStringLiteral("AnteprimaTGOnline"));
    setWindowTitle(QStringLiteral("Anteprima TG Online"));
    setModal(true);
    setFont(ui::designFont(8.25));

    Allarga = ui::button(this, QStringLiteral("Allarga"), -1, QStringLiteral("Allarga"), {120, 120, 1095, 375});
    Stringi = ui::button(this, QStringLiteral("Stringi"), -1, QStringLiteral("Stringe"), {1320, 120, 1095, 375});
    Alza = ui::button(this, QStringLiteral("Alza"), -1, QStringLiteral("Alza"), {2520, 120, 1095, 375});
    Abbassa = ui::button(this, QStringLiteral("Abbassa"), -1, QStringLiteral("Abbassa"), {3720, 120, 1095, 375});
    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Larghezza/Altezza"), {5040, 165, 1575, 255});
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    A1 = new QLineEdit(this);
    ui::name(A1, QStringLiteral("A1"));
    ui::place(A1, 6720, 120, 855, 315);
    A2 = new QLineEdit(this);
    ui::name(A2, QStringLiteral("A2"));
    ui::place(A2, 7620, 120, 855, 315);
    // Twelve characters are enough for any accepted number with a short decimal part.
    for (QLineEdit* a : {A1, A2}) {
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        a->setMaxLength(12);
    }
    Accetta = ui::button(this, QStringLiteral("Accetta"), -1, QStringLiteral("Accetta Impostazioni"),
                         {8580, 120, 1935, 375});
    Chiudi = ui::button(this, QStringLiteral("Chiudi"), -1, QStringLiteral("C&hiudi"), {10560, 120, 1095, 375});

    Area = new QScrollArea(this);
    ui::name(Area, QStringLiteral("Area"));
    Area->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    Area->setWidget(canvas);
    GB1 = new QGroupBox(canvas);
    ui::name(GB1, QStringLiteral("GB1"));
    // A test or caller can pass a factory to replace the real web browser, which is the default.
    WB22 = makeBrowser ? makeBrowser(GB1) : new web::WebBrowserBox(GB1);
    ui::name(WB22, QStringLiteral("WB22"));

    connect(Allarga, &QPushButton::clicked, this, &AnteprimaTGOnline::Allarga_Click);
    connect(Stringi, &QPushButton::clicked, this, &AnteprimaTGOnline::Stringi_Click);
    connect(Alza, &QPushButton::clicked, this, &AnteprimaTGOnline::Alza_Click);
    connect(Abbassa, &QPushButton::clicked, this, &AnteprimaTGOnline::Abbassa_Click);
    connect(Accetta, &QPushButton::clicked, this, &AnteprimaTGOnline::Accetta_Click);
    connect(Chiudi, &QPushButton::clicked, this, &AnteprimaTGOnline::Chiudi_Click);

    // Lays the dialog out at its smallest: browser 0x0, frame 240x480, window 11775 twips wide.
    setBrowser(QSize(0, 0));
}

void AnteprimaTGOnline::setBrowser(const QSize& browser)
{
    browser_ = browser;
    // The frame keeps the margin the editor gave it, whatever the steps.
    frame_ = QSize(browser.width() + kFrameExtraWidth, browser.height() + kFrameExtraHeight);
    // The browser sits at (120, 360) inside the frame, which itself sits 120 twips in from the
    // canvas's left edge.
    ui::place(WB22, kBrowserLeft, kBrowserTop, browser_.width(), browser_.height());
    ui::place(GB1, 120, 0, frame_.width(), frame_.height());
    QWidget* canvas = Area->widget();
    // The canvas keeps the full frame size even when the window is clamped below, so the scroll
    // area can scroll to the hidden part.
    canvas->resize(ui::toPixels(frame_.width() + 240), ui::toPixels(frame_.height() + 120));

    // The window grows with the frame, up to the screen; beyond it the frame scrolls.
    int width = std::max(kMinWidth, frame_.width() + 240);
    // For a 4000x3000 browser: frame 4240x3480, width max(11775, 4480) = 11775, height 600 + 3480
    // + 120 = 4200 twips.
    int height = kAreaTop + frame_.height() + 120;
    QSize pixels(ui::toPixels(width), ui::toPixels(height));
    if (QScreen* s = QGuiApplication::primaryScreen())
        pixels = pixels.boundedTo(s->availableGeometry().size() - QSize(16, 48));
    setFixedSize(pixels);
    // The scroll area fills the window below the command row, so only it shrinks when the window
    // is clamped.
    Area->setGeometry(0, ui::toPixels(kAreaTop), pixels.width(), pixels.height() - ui::toPixels(kAreaTop));
}

void AnteprimaTGOnline::OpenFor(const QSize& boxTwips, const QString& address)
{
    // Negative box sizes from the editor become 0.
    setBrowser(QSize(std::max(0, boxTwips.width()), std::max(0, boxTwips.height())));
    WB22->navigate(address);
    ShowPreviewSize();
}

void AnteprimaTGOnline::FollowBox(const QSize& boxTwips, const QString& address)
{
    // Takes the same path as OpenFor, so a hidden dialog keeps the size and page current between
    // mouse releases.
    OpenFor(boxTwips, address);
}

bool AnteprimaTGOnline::event(QEvent* e)
{
    // Each time the window is activated, the text boxes are refreshed from browser_, which
    // overwrites any value typed but not accepted.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void AnteprimaTGOnline::Form_Activate()
{
    ShowPreviewSize();
}

void AnteprimaTGOnline::ShowPreviewSize()
{
    A1->setText(QString::number(browser_.width()));
    A2->setText(QString::number(browser_.height()));
}

void AnteprimaTGOnline::tell(const QString& line0, const QString& line1)
{
    QStringList lines{line0};
    // The second line is shown only when one is given.
    if (!line1.isEmpty())
        lines << line1;
    settings_common::showMessage(p_, lines, false, this);
}

void AnteprimaTGOnline::Allarga_Click()
{
    // Widening stops at kMaxTwips: 99950 becomes 100000, and 100000 stays 100000.
    setBrowser(QSize(std::min(kMaxTwips, browser_.width() + kStep), browser_.height()));
    ShowPreviewSize();
}

void AnteprimaTGOnline::Stringi_Click()
{
    // A width of 60 drops to 0 with the message. A width of 100 takes the normal path to 0
    // silently. A width of 0 shows the message again.
    if (browser_.width() < kStep) {
        // A width below 0 has no meaning: the box stops at 0.
        setBrowser(QSize(0, browser_.height()));
        ShowPreviewSize();
        tell(QStringLiteral("Larghezza minima raggiunta !"));
        return;
    }
    setBrowser(QSize(browser_.width() - kStep, browser_.height()));
    ShowPreviewSize();
}

void AnteprimaTGOnline::Alza_Click()
{
    setBrowser(QSize(browser_.width(), std::min(kMaxTwips, browser_.height() + kStep)));
    ShowPreviewSize();
}

void AnteprimaTGOnline::Abbassa_Click()
{
    // Same rule as Stringi_Click, applied to the height.
    if (browser_.height() < kStep) {
        setBrowser(QSize(browser_.width(), 0));
        ShowPreviewSize();
        tell(QStringLiteral("Altezza minima raggiunta !"));
        return;
    }
    setBrowser(QSize(browser_.width(), browser_.height() - kStep));
    ShowPreviewSize();
}

void AnteprimaTGOnline::Accetta_Click()
{
    // Both boxes are parsed before either is checked, so the message always names both sizes.
    const std::optional<int> width = parseTwips(A1->text());
    const std::optional<int> height = parseTwips(A2->text());
    if (!width || !height) {
        // Nothing reaches the editor unless both sizes are good.
        tell(QStringLiteral("Misure non valide: Larghezza e Altezza"),
             QStringLiteral("devono essere numeri interi da 0 a %1 !").arg(kMaxTwips));
        return;
    }
    // This call does not resize the preview's own browser. Only the editor's box receives the
    // sizes.
    editor_.setNewsVideoBoxSize(*width, *height);
}

void AnteprimaTGOnline::Chiudi_Click()
{
    // Navigates the box to an empty address, then rejects the dialog.
    WB22->navigate(QString());
    reject();
}

}  // namespace quevset3
