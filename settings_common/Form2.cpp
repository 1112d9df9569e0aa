/*
 * Builds the element style dialog and moves values between its fields and the layout document.
 * Each opener builds a fresh dialog on the stack, fills it from one element, names the kind in
 * Label1 and runs it modally. "&Applica" goes to BTN_Click, which checks the fields and calls
 * ReadSizeFields to set HeightTwips and WidthTwips. It then picks an Apply routine by Label1's
 * exact text, and that routine writes through applyStyle or applySize to every element of the
 * kind. Colours live in the fields as the signed decimal form of the 32-bit value the document
 * stores.
 */
#include "settings_common/Form2.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/Form1.h"

#include <QCheckBox>
#include <algorithm>
#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace settings_common {

using settings::layout::ElementKind;

namespace {

// The number at the start of a text (blanks skipped), 0 when there is none.
double leadingNumber(const QString& text)
{
    // Walks an optional sign, then digits and dots, and parses only that prefix: " -12.5px" gives
    // "-12.5", so -12.5; "abc" gives an empty prefix, and "1.2.3" fails to parse, so both give 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

// A colour field's text as the 32-bit value (the signed decimal the field shows).
uint32_t colourValue(const QString& text)
{
    // Rounds, then narrows to 32 bits and keeps the bit pattern, so a field showing "-1" becomes
    // 0xFFFFFFFF and colourText turns that back into "-1".
    return uint32_t(int32_t(int64_t(std::nearbyint(leadingNumber(text)))));
}

QString colourText(uint32_t value)
{
    return QString::number(int32_t(value));
}

} // namespace

// The editor window is the parent, so the dialog stands over it. Every geometry below is in the
// same twips the resize converts with toPixels.
Form2::Form2(Form1& editor_) : QDialog(&editor_), editor(editor_)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Impostazioni Elementi"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(ui::designFont(8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // GB2 (top 5040) and Label4 (top 9000) lie below this height. Only setHeightTwips can uncover
    // the counters' names, and Label4 stays below even 9015 less the designed frame (8640), so it
    // carries the Left value unseen.
    resize(ui::toPixels(5925), ui::toPixels(4635));

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Label1"), {120, 120, 5655, 495});
    Label1->setFont(ui::designFont(18, true));
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    QPalette lp = Line1->palette();
    lp.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    Line1->setPalette(lp);
    ui::place(Line1, 120, 600, 5640, 15);

    box1 = new QGroupBox(this);
    box1->setObjectName(QStringLiteral("box1"));
    ui::place(box1, 120, 720, 5655, 2895);

    const char* captions[7] = {"Font", "Colore Sfondo", "Colore Testo", "Allineamento", "Altezza pixel",
                               "Larghezza pixel", "Testo"};
    for (int i = 0; i < 7; ++i) {
        // The height and width captions (4 and 5) belong to the dialog, not box1, so they stay
        // enabled when openForPicture disables box1.
        Label2[i] = ui::label(i == 4 || i == 5 ? static_cast<QWidget*>(this) : box1, QStringLiteral("Label2"), i,
                              QString::fromUtf8(captions[i]));
        Label2[i]->setFont(ui::designFont(8.25));
    }
    ui::place(Label2[0], 120, 240, 480, 285);
    ui::place(Label2[1], 120, 1440, 1200, 285);
    ui::place(Label2[2], 120, 1800, 1200, 285);
    ui::place(Label2[3], 120, 2160, 1200, 285);
    ui::place(Label2[4], 120, 3840, 1320, 285);
    ui::place(Label2[5], 120, 4200, 1320, 285);
    ui::place(Label2[6], 120, 2500, 1200, 285);

    for (int i = 0; i < 6; ++i) {
        // The size fields (4, 5) sit on the dialog for the same reason. Fields 0 to 3 are
        // read-only and change only through the pickers.
        FE1[i] = new QLineEdit(i >= 4 ? static_cast<QWidget*>(this) : box1);
        ui::name(FE1[i], QStringLiteral("FE1"), i);
        if (i < 4)
            FE1[i]->setReadOnly(true);
        // Filtered on all six, but eventFilter acts only on fields 4 and 5.
        FE1[i]->installEventFilter(this);
    }
    ui::place(FE1[0], 600, 240, 3495, 285);
    ui::place(FE1[1], 4080, 240, 735, 285);
    FE1[1]->setAlignment(Qt::AlignCenter);
    ui::place(FE1[2], 1320, 1440, 2175, 285);
    ui::place(FE1[3], 1320, 1800, 2175, 285);
    for (int i : {4, 5}) {
        // Four digits allow up to 9999 pixels, which ReadSizeFields turns into 149985 twips.
        FE1[i]->setMaxLength(4);
        FE1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ui::place(FE1[4], 1440, 3840, 1335, 285);
    ui::place(FE1[5], 1440, 4200, 1335, 285);

    for (int i = 0; i < 3; ++i) {
        PB1[i] = ui::button(box1, QStringLiteral("PB1"), i, QStringLiteral("..."));
        connect(PB1[i], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
    }
    ui::place(PB1[0], 4840, 240, 615, 285);
    ui::place(PB1[1], 3600, 1440, 615, 285);
    ui::place(PB1[2], 3600, 1800, 615, 285);

    CB1[0] = new QCheckBox(QStringLiteral("Grassetto"), box1);
    CB1[1] = new QCheckBox(QStringLiteral("Italico"), box1);
    for (int i = 0; i < 2; ++i)
        ui::name(CB1[i], QStringLiteral("CB1"), i);
    ui::place(CB1[0], 1320, 600, 1155, 285);
    ui::place(CB1[1], 2520, 600, 1155, 285);
    CB2 = new QCheckBox(QStringLiteral(" Sfondo Trasparente"), box1);
    CB2->setObjectName(QStringLiteral("CB2"));
    ui::place(CB2, 1320, 1080, 2400, 285);

    const char* align[3] = {"A Sinistra", "Centrato", "A Destra"};
    const int alignLeft[3] = {1320, 2520, 3600};
    for (int i = 0; i < 3; ++i) {
        RB1[i] = new QRadioButton(QString::fromUtf8(align[i]), box1);
        ui::name(RB1[i], QStringLiteral("RB1"), i);
        ui::place(RB1[i], alignLeft[i], 2160, 1155, 285);
    }

    Testo999 = new QLineEdit(box1);
    Testo999->setObjectName(QStringLiteral("Testo999"));
    Testo999->setMaxLength(50);
    ui::place(Testo999, 1320, 2520, 4095, 255);
    // Off by default: openForText enables it, and its caption, only for a Text9 element of index 0
    // or 1.
    Testo999->setEnabled(false);
    Label2[6]->setEnabled(false);

    StessoLeft = new QCheckBox(QStringLiteral(" Stesso margine sx per il gruppo"), this);
    StessoLeft->setObjectName(QStringLiteral("StessoLeft"));
    ui::place(StessoLeft, 3240, 3720, 2655, 285);
    // Shown only when an opener is asked for sameLeft. Its tick alone decides whether applyStyle
    // and applySize copy Label4's Left.
    StessoLeft->hide();

    const QString buttons = QString::fromLatin1(editor.design.styleButtons);
    const char* const buttonCaptions[2] = {"&Applica", "C&hiudi"};
    for (int i = 0; i < 2; ++i) {
        // The two buttons sit side by side at 3240 and 4440 twips from the left.
        BTN[i] = ui::button(this, buttons, i, QString::fromLatin1(buttonCaptions[i]),
                            {3240 + 1200.0 * i, 4185, 1215, 330});
        connect(BTN[i], &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
    }

    GB2 = new QGroupBox(QStringLiteral("Testo Postazione"), this);
    GB2->setObjectName(QStringLiteral("GB2"));
    ui::place(GB2, 240, 5040, 5415, 2895);
    // One numbered caption and one name field per counter, rows 240 twips apart from 360: counter
    // 3 sits at top 840.
    for (int k = 0; k < editor.design.counters; ++k) {
        Label3.push_back(
            ui::label(GB2, QStringLiteral("Label3"), k, QString::number(k + 1), {120, 360 + 240.0 * k, 240, 240}));
        Label3.back()->setFont(ui::designFont(8.25));
        auto* f = new QLineEdit(GB2);
        ui::name(f, QStringLiteral("F1"), k);
        f->setMaxLength(50);
        ui::place(f, 360, 360 + 240 * k, 4815, 240);
        F1.push_back(f);
    }

    Label4 = ui::label(this, QStringLiteral("Label4"), -1, QStringLiteral("Label4"), {2640, 9000, 1200, 285});
    Label4->setFont(ui::designFont(8.25));
}

void Form2::setHeightTwips(double height)
{
    // The heights the openers give are outer heights of the designed frame; the client area they
    // stand for is the same whatever frame (or none) the window manager draws, so that the
    // counters' names show exactly when the opener asks for them.
    resize(width(), std::max(0, ui::toPixels(height - kDesignedFrameHeight)));
}

// ---- fields ----------------------------------------------------------------------------------

QString Form2::sizeText(float points)
{
    // QString::number ignores the locale, so 8.25 gives "8.25". Seven significant digits keep a
    // float's value.
    return QString::number(double(points), 'g', 7);   // C locale: always a dot
}

float Form2::sizeValue(const QString& text)
{
    // A comma typed as decimal mark is taken as a dot: "8,25" gives 8.25, and "12pt" gives 12.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return float(leadingNumber(t));
}

bool Form2::eventFilter(QObject* watched, QEvent* e)
{
    for (int i : {4, 5}) {
        if (watched != FE1[i])
            continue;
        if (e->type() == QEvent::FocusIn)
            FE1_GotFocus(i);
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString text = k->text();
            // Backspace always goes through. FE1_KeyPress would also take its character 8.
            if (k->key() == Qt::Key_Backspace)
                return false;
            // Characters other than digits are dropped (a paste by keyboard included); keys
            // without a character (arrows, Delete) move and edit as usual.
            if (!text.isEmpty() && !FE1_KeyPress(i, text.at(0)))
                return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void Form2::FE1_GotFocus(int index)
{
    if (index != 4 && index != 5)
        return;
    // Focus entering a size field empties the system clipboard. Selecting all the text makes the
    // first digit typed replace it.
    if (QClipboard* c = QGuiApplication::clipboard())
        c->clear();
    FE1[index]->setSelection(0, int(FE1[index]->text().size()));
}

bool Form2::FE1_KeyPress(int index, QChar c)
{
    if (index != 4 && index != 5)
        return true;
    // Only ASCII digits and character 8 pass; fields other than 4 and 5 take every character.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8);
}

void Form2::PB1_Click(int index)
{
    ui::Dialogs& dialogs = *editor.program.dialogs;
    if (index == 0) {
        // An empty font name starts the picker on Tahoma. A size under 1 point, such as "0" or
        // text with no number, starts it at 1.
        QFont initial(FE1[0]->text().isEmpty() ? QStringLiteral("Tahoma") : FE1[0]->text());
        initial.setPointSizeF(std::max(1.0, double(sizeValue(FE1[1]->text()))));
        initial.setBold(CB1[0]->isChecked());
        initial.setItalic(CB1[1]->isChecked());
        // A cancelled picker changes nothing.
        const std::optional<QFont> f = dialogs.chooseFont(this, initial);
        if (!f)
            return;
        FE1[0]->setText(f->family());
        FE1[1]->setText(sizeText(float(f->pointSizeF())));
        CB1[0]->setChecked(f->bold());
        CB1[1]->setChecked(f->italic());
        return;
    }
    if (index == 1 || index == 2) {
        // Picker 1 edits the back colour field (FE1[2]), picker 2 the text colour field (FE1[3]).
        // An empty field starts the picker on white.
        QLineEdit* field = FE1[index + 1];
        const QColor initial = field->text().isEmpty() ? QColor(Qt::white) : ui::fromBgr(colourValue(field->text()));
        const std::optional<QColor> c = dialogs.chooseColor(this, initial);
        if (!c)
            return;
        field->setText(colourText(ui::toBgr(*c)));
    }
}

void Form2::FillSizeFields(EditorElement* e)
{
    // Rounds the element's size into the editor's WorkHeight and WorkWidth. The fields then show
    // those values as TwipsToPixels leaves them.
    editor.WorkHeight = int32_t(std::nearbyint(e->Height()));
    editor.WorkWidth = int32_t(std::nearbyint(e->Width()));
    editor.TwipsToPixels();
    FE1[4]->setText(QString::number(editor.WorkHeight));
    FE1[5]->setText(QString::number(editor.WorkWidth));
}

void Form2::FillTextStyleFields(EditorElement* e)
{
    const ElementProps& p = e->props();
    FE1[0]->setText(p.FontName);
    FE1[1]->setText(sizeText(p.FontSize));
    // The boxes are only ever ticked here, never cleared. A fresh dialog starts unticked, so they
    // match the element.
    if (p.FontBold)
        CB1[0]->setChecked(true);
    if (p.FontItalic)
        CB1[1]->setChecked(true);
    FE1[2]->setText(colourText(p.BackColor));
    FE1[3]->setText(colourText(p.ForeColor));
    // Alignment 0 is left, 2 is centre and 1 is right. Any other value leaves no radio button
    // checked.
    if (p.Alignment == 0)
        RB1[0]->setChecked(true);
    else if (p.Alignment == 2)
        RB1[1]->setChecked(true);
    else if (p.Alignment == 1)
        RB1[2]->setChecked(true);
    FillSizeFields(e);
    // BackStyle 0 means transparent, the inverse that applyStyle writes back.
    if (p.BackStyle == 0)
        CB2->setChecked(true);
    if (e->family() == ElementFamily::Text9 && (e->index() == 0 || e->index() == 1))
        Testo999->setText(p.Caption);
}

// ---- apply -----------------------------------------------------------------------------------

void Form2::BTN_Click(int index)
{
    if (index == 1) {
        // Closes the modal dialog. "&Applica" never closes it, so several applies can follow.
        done(0);
        return;
    }
    if (index != 0)
        return;
    const QString kind = Label1->text();
    // With box1 enabled (text kinds), any empty style field stops the apply silently. The
    // screen-colour kind checks only its own field, in ApplyScreenBackColor.
    if (box1->isEnabled() && kind != QLatin1String("Colore Sfondo Schermata"))
        for (int i = 0; i < 4; ++i)
            if (FE1[i]->text().isEmpty())
                return;
    // An emptied size would give every element of the kind a height or width of 0.
    if (editor.design.emptySizeRefused && kind != QLatin1String("Colore Sfondo Schermata")
        && (FE1[4]->text().trimmed().isEmpty() || FE1[5]->text().trimmed().isEmpty())) {
        // Shown over the dialog, and it returns before ReadSizeFields, so nothing is written.
        showMessage(editor.program, {QString::fromUtf8(kEmptySizeMessage), QString::fromUtf8(kEmptySizeMessage2)}, false, this);
        return;
    }
    // Runs before the dispatch, so an unknown kind still turns empty size fields into "0".
    ReadSizeFields();
    if (kind == QLatin1String("Numeri")) ApplyNumberStyle();
    else if (kind == QLatin1String("Postazione")) ApplyDeskStyle();
    else if (kind == QLatin1String("Utente")) ApplyUserStyle();
    else if (kind == QLatin1String("Stato")) ApplyStateStyle();
    else if (kind == QLatin1String("Foto")) ApplyPhotoSize();
    else if (kind == QLatin1String("Titolo")) ApplyTitleStyle();
    else if (kind == QLatin1String("SottoTitolo")) ApplySubtitleStyle();
    else if (kind == QLatin1String("Data")) ApplyDateStyle();
    else if (kind == QLatin1String("Orario")) ApplyClockStyle();
    else if (kind == QLatin1String("Testo Scorrevole")) ApplyScrollingTextStyle();
    else if (kind == QLatin1String("Video")) ApplyVideoSize();
    else if (kind == QLatin1String("Immagini")) ApplySlideshowSize();
    else if (kind == QLatin1String("Colore Sfondo Schermata")) ApplyScreenBackColor();
}

void Form2::ReadSizeFields()
{
    if (FE1[4]->text().isEmpty())
        FE1[4]->setText(QStringLiteral("0"));
    if (FE1[5]->text().isEmpty())
        FE1[5]->setText(QStringLiteral("0"));
    // A fixed 15 twips per pixel: "120" becomes 1800 twips, whatever the screen.
    HeightTwips = int32_t(std::nearbyint(leadingNumber(FE1[4]->text()))) * 15;
    WidthTwips = int32_t(std::nearbyint(leadingNumber(FE1[5]->text()))) * 15;
}

void Form2::applyStyle(const settings::layout::Element& element, bool sameLeft)
{
    LayoutDocument& doc = editor.document();
    // Starts from the element's current props, so anything the dialog does not show is kept.
    ElementProps p = doc.props(element);
    p.FontName = FE1[0]->text();
    p.FontSize = sizeValue(FE1[1]->text());
    p.FontBold = CB1[0]->isChecked();
    p.FontItalic = CB1[1]->isChecked();
    p.BackColor = colourValue(FE1[2]->text());
    p.ForeColor = colourValue(FE1[3]->text());
    // With no radio button checked, the element keeps its own alignment.
    if (RB1[0]->isChecked())
        p.Alignment = 0;
    if (RB1[1]->isChecked())
        p.Alignment = 2;
    if (RB1[2]->isChecked())
        p.Alignment = 1;
    p.Height = float(HeightTwips);
    p.Width = float(WidthTwips);
    p.BackStyle = CB2->isChecked() ? 0 : 1;
    if (sameLeft && StessoLeft->isChecked())
        p.Left = float(leadingNumber(Label4->text()));
    doc.setProps(element, p);
}

void Form2::applySize(const settings::layout::Element& element, bool sameLeft)
{
    LayoutDocument& doc = editor.document();
    ElementProps p = doc.props(element);
    p.Height = float(HeightTwips);
    p.Width = float(WidthTwips);
    if (sameLeft && StessoLeft->isChecked())
        p.Left = float(leadingNumber(Label4->text()));
    doc.setProps(element, p);
}

void Form2::applyCounterStyle(ElementKind kind)
{
    // Counters are numbered from 1 in the layout, from 1 to design.counters.
    for (int k = 1; k <= editor.design.counters; ++k)
        applyStyle({kind, k}, true);
}

void Form2::ApplyNumberStyle() { applyCounterStyle(ElementKind::CounterNumber); }
void Form2::ApplyUserStyle() { applyCounterStyle(ElementKind::OperatorName); }
void Form2::ApplyStateStyle() { applyCounterStyle(ElementKind::CounterState); }

void Form2::ApplyDeskStyle()
{
    // The style goes first, then the captions, so a name is never overwritten by the style pass.
    applyCounterStyle(ElementKind::CounterName);
    LayoutDocument& doc = editor.document();
    for (int k = 1; k <= editor.design.counters; ++k) {
        const QString name = F1[size_t(k - 1)]->text();
        ElementProps p = doc.props({ElementKind::CounterName, k});
        // An empty name field gives a default: counter 3 becomes "Postazione 3". F1 is 0-based,
        // hence k - 1.
        p.Caption = name.isEmpty() ? QStringLiteral("Postazione %1").arg(k) : name;
        doc.setProps({ElementKind::CounterName, k}, p);
    }
}

void Form2::ApplyPhotoSize()
{
    for (int k = 1; k <= editor.design.counters; ++k)
        applySize({ElementKind::OperatorPhoto, k}, true);
}

void Form2::ApplyTitleStyle() { InfoTextIndex = 0; ApplyInfoTextStyle(); }
void Form2::ApplySubtitleStyle() { InfoTextIndex = 1; ApplyInfoTextStyle(); }
void Form2::ApplyDateStyle() { InfoTextIndex = 2; ApplyInfoTextStyle(); }
void Form2::ApplyClockStyle() { InfoTextIndex = 3; ApplyInfoTextStyle(); }

void Form2::ApplyInfoTextStyle()
{
    // InfoTextIndex picks the kind that many places after Title in ElementKind: 0 title, 1
    // subtitle, 2 date, 3 clock.
    const settings::layout::Element text{ElementKind(int(ElementKind::Title) + InfoTextIndex)};
    applyStyle(text, false);
    // Only the title and the subtitle take their caption from Testo999; the date and the clock
    // keep theirs.
    if (InfoTextIndex == 0 || InfoTextIndex == 1) {
        ElementProps p = editor.document().props(text);
        p.Caption = Testo999->text();
        editor.document().setProps(text, p);
    }
}

void Form2::ApplyScrollingTextStyle() { applyStyle({ElementKind::ScrollingText}, false); }

void Form2::ApplySlideshowSize() { applySize({ElementKind::SlideshowBox}, false); }
void Form2::ApplyVideoSize() { applySize({ElementKind::VideoBox}, false); }

void Form2::ApplyScreenBackColor()
{
    // An empty colour field leaves the background as it was.
    if (FE1[2]->text().isEmpty())
        return;
    editor.document().setBackColor(colourValue(FE1[2]->text()));
}

// ---- the openers -----------------------------------------------------------------------------

namespace {
// Label4's text: the element's Left in twips (generation 2 with a leading blank, as its number
// to text gives it).
QString leftText(const EditorDesign& design, float left)
{
    const QString n = QString::number(double(left), 'g', 9);
    // Nine significant digits. With leftWithLeadingBlank, a non-negative Left such as 1200 shows
    // as " 1200"; a negative one never takes the blank.
    return design.leftWithLeadingBlank && left >= 0 ? QLatin1Char(' ') + n : n;
}
} // namespace

void Form2::openForText(Form1& editor, EditorElement* e, const QString& kind, int dialogHeight, bool sameLeft)
{
    // The dialog lives on the stack and is destroyed when execModal returns.
    Form2 dlg(editor);
    if (sameLeft)
        dlg.StessoLeft->setVisible(true);
    // pumpOnce runs before the element's values are read into the fields.
    e->pumpOnce();
    dlg.Label1->setText(kind);
    dlg.FillTextStyleFields(e);
    dlg.setHeightTwips(dialogHeight);
    if (kind == QLatin1String("Postazione"))
        for (int j = 0; j < editor.design.counters; ++j)
            dlg.F1[size_t(j)]->setText(editor.Text1[size_t(kTextsPerCounter * j + 1)]->props().Caption);
    if (sameLeft)
        dlg.Label4->setText(leftText(editor.design, e->Left()));
    if (e->family() == ElementFamily::Text9 && e->index() <= 1) {
        dlg.Label2[6]->setEnabled(true);
        dlg.Testo999->setEnabled(true);
    }
    // Text2 elements have no alignment to set: the caption and the radio buttons are disabled, so
    // no radio button changes what applyStyle keeps.
    if (e->family() == ElementFamily::Text2) {
        dlg.Label2[3]->setEnabled(false);
        for (QRadioButton* r : dlg.RB1)
            r->setEnabled(false);
    }
    editor.program.dialogs->execModal(&dlg);
}

void Form2::openForPicture(Form1& editor, EditorElement* e, const QString& kind, bool sameLeft)
{
    Form2 dlg(editor);
    e->pumpOnce();
    for (int i = 0; i < 4; ++i)
        dlg.Label2[size_t(i)]->setEnabled(false);
    // With box1 disabled, BTN_Click skips its check of the empty style fields. The apply writes
    // only the size, and the Left if StessoLeft is ticked.
    dlg.box1->setEnabled(false);
    if (sameLeft)
        dlg.StessoLeft->setVisible(true);
    dlg.Label1->setText(kind);
    dlg.FillSizeFields(e);
    if (sameLeft)
        dlg.Label4->setText(leftText(editor.design, e->Left()));
    editor.program.dialogs->execModal(&dlg);
}

void Form2::openForScreenBackColor(Form1& editor)
{
    Form2 dlg(editor);
    // The back colour is shown as the signed decimal that colourValue reads back.
    dlg.FE1[2]->setText(QString::number(int32_t(editor.document().BackColor())));
    dlg.Label1->setText(QStringLiteral("Colore Sfondo Schermata"));
    // Only the back colour picker (PB1[1]) stays usable. Box1 stays enabled, but this kind skips
    // the empty-field check.
    dlg.PB1[0]->setEnabled(false);
    dlg.PB1[2]->setEnabled(false);
    dlg.CB2->setEnabled(false);
    for (QRadioButton* r : dlg.RB1)
        r->setEnabled(false);
    dlg.FE1[4]->setEnabled(false);
    dlg.FE1[5]->setEnabled(false);
    for (QLabel* l : dlg.Label2)
        l->setEnabled(false);
    editor.program.dialogs->execModal(&dlg);
}

} // namespace settings_common
