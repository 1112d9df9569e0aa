/*
 * Builds two modal dialogs from fixed twip positions. In CopiaLayout one radio group chooses the
 * source layout, the ten user layouts or the base one, and another chooses the target.
 * CancellaLayout resets the layout whose number showCancellaLayout writes into its label. Radio
 * toggles only update the bold summary labels; pressing "Copia Layout" reads the checked buttons
 * themselves, turns them into layout numbers and hands the work to LayoutLibrary. Each refusal,
 * failure or success is told in the program's message window over the dialog.
 */
#include "settings_common/CopiaLayout.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/Generation.h"
#include "settings_data/LayoutLibrary.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace settings_common {

namespace {

// A fixed-size dialog with title bar, system menu and close button, but no minimise or maximise
// buttons.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                         | Qt::MSWindowsFixedSizeDialogHint;

QString sourceText(int index)
{
    // Index 10 is the base layout, the last button of the source group. Indices 0 to 9 show as
    // "Layout 1" to "Layout 10".
    return index == 10 ? QStringLiteral("Layout Base") : QStringLiteral("Layout %1").arg(index + 1);
}

}  // namespace

// ---- CopiaLayout ---------------------------------------------------------------------------

CopiaLayout::CopiaLayout(SettingsProgram& program, QWidget* parent) : QDialog(parent, kDialogFlags), p_(program)
{
    setObjectName(QStringLiteral("CopiaLayout"));
    setWindowTitle(QStringLiteral("Funzione di Copia Layout"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 5655, 5415);

    GroupBox1 = new QGroupBox(this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 120, 2655, 4335);
    GroupBox2 = new QGroupBox(this);
    ui::name(GroupBox2, QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 2880, 120, 2655, 4335);

    const char* const headings[2] = {"Copia Layout ", "sul Layout"};
    QGroupBox* boxes[2] = {GroupBox1, GroupBox2};
    for (int i = 0; i < 2; ++i) {
        QLabel* l =
            ui::label(boxes[i], QStringLiteral("Label1"), i, QString::fromUtf8(headings[i]), {240, 180, 2175, 255});
        l->setFont(ui::designFont(8.25, true));
        Label1[size_t(i)] = l;
    }

    sources_ = new QButtonGroup(this);
    for (int i = 0; i < 11; ++i) {
        auto* rb = new QRadioButton(sourceText(i), GroupBox1);
        ui::name(rb, QStringLiteral("L0"), i);
        // Buttons stand 330 twips apart from 540, so button 10 (Layout Base) sits at 540 + 3300 =
        // 3840 twips, inside the 4335-twip group box.
        ui::place(rb, 360, 540 + 330.0 * i, 1935, 255);
        sources_->addButton(rb, i);
        connect(rb, &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button turned on acts, so the summary changes once per choice, not also for
            // the button turned off.
            if (on)
                L0_Click(i);
        });
        L0[size_t(i)] = rb;
    }
    targets_ = new QButtonGroup(this);
    // The target group has no base layout: the base can be copied from but never onto.
    for (int i = 0; i < 10; ++i) {
        auto* rb = new QRadioButton(QStringLiteral("Layout %1").arg(i + 1), GroupBox2);
        ui::name(rb, QStringLiteral("L1"), i);
        ui::place(rb, 360, 540 + 330.0 * i, 1935, 255);
        targets_->addButton(rb, i);
        connect(rb, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                L1_Click(i);
        });
        L1[size_t(i)] = rb;
    }

    GroupBox3 = new QGroupBox(this);
    ui::name(GroupBox3, QStringLiteral("GroupBox3"));
    ui::place(GroupBox3, 120, 4500, 5415, 375);
    const char* const summary[2] = {"Copia del Layout", "sul Layout"};
    const double lefts[2] = {120, 2760};
    for (int i = 0; i < 2; ++i) {
        auto* l = ui::label(GroupBox3, QStringLiteral("Label2"), i, QString::fromUtf8(summary[i]));
        ui::place(l, lefts[i], 75, i == 0 ? 1215 : 855, 255);
        Label2[size_t(i)] = l;
        // Each Label3 starts empty and later shows the chosen layout's name. It sits just right of
        // its heading, 1275 or 915 twips from the pair's left.
        auto* chosen = ui::label(GroupBox3, QStringLiteral("Label3"), i);
        ui::place(chosen, lefts[i] + (i == 0 ? 1275 : 915), 75, 1215, 255);
        chosen->setFont(ui::designFont(8.25, true));
        Label3[size_t(i)] = chosen;
    }

    const char* const buttons[2] = {"C&hiudi", "Copia &Layout"};
    const double buttonLefts[2] = {4440, 2880};
    const double buttonWidths[2] = {1095, 1455};
    for (int i = 0; i < 2; ++i) {
        auto* b = ui::button(this, QStringLiteral("BTN"), i, QString::fromUtf8(buttons[i]));
        ui::place(b, buttonLefts[i], 4935, buttonWidths[i], 375);
        connect(b, &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
        BTN[size_t(i)] = b;
    }

    // Generation 2 opens on "Layout 1" onto "Layout 1", both checked. Generation 3 opens with
    // nothing chosen, and the summary shows a layout only once it is chosen, so the copy always
    // takes what the summary shows.
    if (p_.generation.number == 2) {
        // Checking these buttons fires their toggled signals, which fill both summary labels
        // before the dialog shows.
        L0[0]->setChecked(true);
        L1[0]->setChecked(true);
    }
    ui::centreOnScreen(this);
}

void CopiaLayout::L0_Click(int index)
{
    if (index >= 0 && index <= 10)
        Label3[0]->setText(sourceText(index));
}

void CopiaLayout::L1_Click(int index)
{
    if (index >= 0 && index <= 9)
        Label3[1]->setText(QStringLiteral("Layout %1").arg(index + 1));
}

void CopiaLayout::ReadSourceChoice()
{
    const int index = sources_->checkedId();
    // Button ids map to layout numbers: no button gives -1, the base (id 10) gives 0, id 0 gives 1
    // and id 9 gives 10.
    SourceLayoutNumber = index < 0 ? -1 : index == 10 ? 0 : index + 1;
}

void CopiaLayout::ReadTargetChoice()
{
    const int index = targets_->checkedId();
    // No target gives -1 and id 0 gives 1; the base layout is never a target.
    TargetLayoutNumber = index < 0 ? -1 : index + 1;
}

void CopiaLayout::tell(const QStringList& lines)
{
    showMessage(p_, lines, false, this);
}

void CopiaLayout::BTN_Click(int index)
{
    // Button 0 is "Chiudi" and button 1 is "Copia Layout". A copy leaves the dialog open for
    // another copy.
    if (index == 0)
        reject();
    else if (index == 1)
        CopyLayoutRows();
}

void CopiaLayout::CopyLayoutRows()
{
    ReadSourceChoice();
    ReadTargetChoice();
    // The checks run in this order, each stopping at its message: no source, then no target, then
    // source and target alike (for example Layout 3 onto Layout 3).
    if (SourceLayoutNumber < 0) {
        tell({QStringLiteral("Selezionare il Layout "), QStringLiteral("da copiare ! ")});
        return;
    }
    if (TargetLayoutNumber < 1) {
        // Without a target the copy would name a table that does not exist.
        tell({QStringLiteral("Selezionare il Layout "), QStringLiteral("su cui copiare ! ")});
        return;
    }
    if (SourceLayoutNumber == TargetLayoutNumber) {
        tell({QStringLiteral("Impossibile copiare un "), QStringLiteral("Layout su se stesso ! ")});
        return;
    }
    // A fresh LayoutLibrary over the settings file does the copy; the dialog keeps no library
    // between copies.
    const settings::Outcome outcome = settings::LayoutLibrary(p_.settingsFile(), p_.generation)
                                          .copyLayout(SourceLayoutNumber, TargetLayoutNumber);
    if (!outcome.ok()) {
        tell({QStringLiteral("Copia non effettuata: "), outcome.text});
        return;
    }
    tell({QStringLiteral("Copia effettuata correttamente ! ")});
}

// ---- CancellaLayout ------------------------------------------------------------------------

CancellaLayout::CancellaLayout(SettingsProgram& program, QWidget* parent) : QDialog(parent, kDialogFlags), p_(program)
{
    setObjectName(QStringLiteral("CancellaLayout"));
    setWindowTitle(QStringLiteral("Cancellazione Layout"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 5415, 2175);

    Shape1 = new QFrame(this);
    ui::name(Shape1, QStringLiteral("Shape1"));
    ui::place(Shape1, 120, 120, 5175, 1335);
    Shape1->setFrameShape(QFrame::Box);
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {300, 360, 600, 600});
    // The warning icon is the style's own, sized to 600 twips in pixels.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(ui::toPixels(600)));
    Label1 = ui::label(this, QStringLiteral("Label1"), -1,
                       QStringLiteral("Intendi realmente annullare il Layout selezionato ?"), {1080, 300, 4095, 495});
    Label1->setWordWrap(true);
    Label1->setFont(ui::designFont(8.25, true));
    Label2 = ui::label(this, QStringLiteral("Label2"), -1, QStringLiteral("Layout nr"), {1080, 900, 855, 255});
    Label3 = ui::label(this, QStringLiteral("Label3"), -1, {}, {1980, 900, 615, 255});
    Label3->setFont(ui::designFont(8.25, true));

    const char* const buttons[2] = {"C&hiudi", "&Conferma"};
    const double lefts[2] = {4200, 2880};
    const double widths[2] = {1095, 1215};
    for (int i = 0; i < 2; ++i) {
        auto* b = ui::button(this, QStringLiteral("PB1"), i, QString::fromUtf8(buttons[i]));
        ui::place(b, lefts[i], 1620, widths[i], 375);
        connect(b, &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
        PB1[size_t(i)] = b;
    }
    ui::centreOnScreen(this);
}

void CancellaLayout::tell(const QStringList& lines)
{
    showMessage(p_, lines, false, this);
}

void CancellaLayout::PB1_Click(int index)
{
    if (index == 0)
        reject();
    else if (index == 1)
        ResetLayoutRows();
}

void CancellaLayout::ResetLayoutRows()
{
    bool isNumber = false;
    const int k = Label3->text().toInt(&isNumber);
    // Only 1 to kLayoutTables passes, so 0, the base layout's number, is refused. The comparison
    // with QString::number also refuses text such as "03", which toInt reads as 3.
    if (!isNumber || k < 1 || k > settings::kLayoutTables || Label3->text() != QString::number(k)) {
        // Only a user layout can be reset; the base layout never.
        tell({QStringLiteral("Layout da cancellare non valido: "), Label3->text()});
        return;
    }
    const settings::Outcome outcome = settings::LayoutLibrary(p_.settingsFile(), p_.generation).resetLayout(k);
    if (!outcome.ok()) {
        tell({QStringLiteral("Layout non cancellato: "), outcome.text});
        return;
    }
    tell({QStringLiteral("Layout cancellato correttamente ! ")});
    // Only a successful reset closes the dialog; a refusal or failure leaves it open.
    accept();
}

void showCopiaLayout(SettingsProgram& program, QWidget* parent)
{
    // The dialog lives on the stack for the one modal run and is destroyed when this function
    // returns.
    CopiaLayout window(program, parent);
    program.dialogs->execModal(&window);
}

void showCancellaLayout(SettingsProgram& program, int layoutNumber, QWidget* parent)
{
    CancellaLayout window(program, parent);
    // The number is written before the dialog runs, and the reset reads it back from this label.
    window.Label3->setText(QString::number(layoutNumber));
    program.dialogs->execModal(&window);
}

}  // namespace settings_common
