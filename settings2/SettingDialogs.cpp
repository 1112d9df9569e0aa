/*
 * Five small modal dialogs, each built in its constructor and filled by a Form_Load called at the
 * end of it, so every new instance shows what is stored at that moment. Clicks reach one handler
 * per button array along with the array index, and index 0 always closes the dialog with reject.
 * TempoChiamata screens its box's keys in eventFilter, and Form4 drives a ScrollBuffer from a
 * QTimer to preview the text. DinDon hands every other button to its ChimeList, while MostroAvviso
 * and MP3 load one value and store it on confirmation. The reading and saving, with their
 * messages, are done by the settings_common functions called here.
 */
#include "settings2/SettingDialogs.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings2/Controls.h"
#include "settings_common/BoundGrid.h"
#include "settings_common/ChimeList.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsProgram.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace quevset2 {

using namespace settings_common;

// ---- TempoChiamata ---------------------------------------------------------------------------

TempoChiamata::TempoChiamata(SettingsProgram& program, QWidget* parent) : QDialog(parent), program_(program)
{
    setUpDialog(this, QStringLiteral("TempoChiamata"), QStringLiteral("Tempo di Chiamata"), 4680, 3150);
    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Tempo espresso in secondi circa..."),
                       {1560, 1680, 1815, 495});
    Label1->setWordWrap(true);
    T1 = new QLineEdit(this);
    ui::name(T1, QStringLiteral("T1"));
    ui::place(T1, 3360, 1720, 1095, 450);
    T1->setFont(ui::designFont(12));
    // The filter routes T1's focus and key events to eventFilter, which holds the box's rules.
    T1->installEventFilter(this);
    PB1[1] = ui::button(this, QStringLiteral("PB1"), 1, QStringLiteral("&Ok"), {1560, 2520, 1455, 555});
    PB1[0] = ui::button(this, QStringLiteral("PB1"), 0, QStringLiteral("C&hudi"), {3000, 2520, 1455, 555});
    for (int i = 0; i < 2; ++i)
        connect(PB1[size_t(i)], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
    Form_Load();
}

void TempoChiamata::Form_Load()
{
    // When the stored value cannot be read, the box stays empty.
    if (const auto text = readCallTimeText(program_, this))
        T1->setText(*text);
}

void TempoChiamata::T1_GotFocus()
{
    // Emptying the clipboard on focus, together with blocking the paste shortcut, keeps pasted
    // text out of the box.
    QApplication::clipboard()->clear();
    T1->selectAll();
}

bool TempoChiamata::T1_KeyPress(QChar key)
{
    // Only the key's character counts: '7' and Backspace (character 8) pass, while 'a', '-' and
    // '.' are dropped.
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8);
}

bool TempoChiamata::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-in events are only observed here and still go on to the base filter.
    if (watched == T1 && event->type() == QEvent::FocusIn) {
        T1_GotFocus();
    } else if (watched == T1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Keys that type nothing (arrows, Tab, Enter) keep their usual work; a paste types nothing.
        if (k->matches(QKeySequence::Paste))
            return true;
        // A printable character is dropped when T1_KeyPress refuses it; a key whose text is not
        // printable, such as Backspace, passes without the check.
        if (!t.isEmpty() && t.at(0).isPrint() && !T1_KeyPress(t.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TempoChiamata::PB1_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // The dialog closes only after a successful save, so a refused value stays in the box to be
    // corrected.
    if (index == 1 && saveCallTime(program_, T1->text(), this))
        accept();
}

// ---- MostroAvviso ----------------------------------------------------------------------------

MostroAvviso::MostroAvviso(SettingsProgram& program, QWidget* parent) : QDialog(parent), program_(program)
{
    setUpDialog(this, QStringLiteral("MostroAvviso"), QStringLiteral("Avviso di Chiamata"), 4695, 3570);
    Label1 = ui::label(this, QStringLiteral("Label1"), -1,
                       QStringLiteral("Utilizzare schermata di avviso durante la gestione della coda nel Modulo Server"),
                       {600, 1680, 3495, 495});
    Label1->setWordWrap(true);
    RB1[0] = new QRadioButton(QStringLiteral(" SI"), this);
    RB1[1] = new QRadioButton(QStringLiteral(" NO"), this);
    ui::name(RB1[0], QStringLiteral("RB1"), 0);
    ui::name(RB1[1], QStringLiteral("RB1"), 1);
    ui::place(RB1[0], 1520, 2280, 615, 375);
    ui::place(RB1[1], 2280, 2280, 735, 375);
    // SI is the default; the two buttons share a parent, so Qt keeps them mutually exclusive.
    RB1[0]->setChecked(true);
    PB1[1] = ui::button(this, QStringLiteral("PB1"), 1, QStringLiteral("&Ok"), {1680, 2880, 1455, 555});
    PB1[0] = ui::button(this, QStringLiteral("PB1"), 0, QStringLiteral("C&hudi"), {3120, 2880, 1455, 555});
    for (int i = 0; i < 2; ++i)
        connect(PB1[size_t(i)], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
    Form_Load();
}

void MostroAvviso::Form_Load()
{
    // Null leaves " SI" as designed.
    if (const auto stored = readCallPopup(program_, this); stored && stored->has_value())
        RB1[**stored ? 0 : 1]->setChecked(true);
}

void MostroAvviso::PB1_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // SI checked stores true; NO checked stores false.
    if (index == 1 && saveCallPopup(program_, RB1[0]->isChecked(), this))
        accept();
}

// ---- Form4 -----------------------------------------------------------------------------------

Form4::Form4(SettingsProgram& program, QWidget* parent) : QDialog(parent), program_(program)
{
    setUpDialog(this, QStringLiteral("Form4"), QStringLiteral("Impostazione Testo Scorrevole"), 7890, 5970);
    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Inserire testo"), {240, 240, 1695, 255});
    Label1->setWordWrap(true);
    testo = new QLineEdit(this);
    ui::name(testo, QStringLiteral("testo"));
    ui::place(testo, 120, 600, 7575, 3735);
    // The text sits at the top left of the tall box.
    testo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PushButton1 = ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral("Prova"), {120, 4560, 735, 495});
    Text1 = new QLineEdit(this);
    ui::name(Text1, QStringLiteral("Text1"));
    ui::place(Text1, 960, 4560, 6735, 495);
    Text1->setReadOnly(true);
    PB1[1] = ui::button(this, QStringLiteral("PB1"), 1, QStringLiteral("&Salva dati"), {4800, 5280, 1455, 555});
    PB1[0] = ui::button(this, QStringLiteral("PB1"), 0, QStringLiteral("C&hudi"), {6240, 5280, 1335, 555});
    for (int i = 0; i < 2; ++i)
        connect(PB1[size_t(i)], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
    connect(PushButton1, &QPushButton::clicked, this, &Form4::PushButton1_Click);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The preview moves one step every kTickMs; the timer is started in Form_Load.
    Timer1->setInterval(ScrollBuffer::kTickMs);
    connect(Timer1, &QTimer::timeout, this, &Form4::Timer1_Timer);
    Form_Load();
}

void Form4::Form_Load()
{
    // The buffer is emptied and the timer started on load, so ticks run from the first showing,
    // even before Prova gives the buffer any text.
    ScrollBuffer.clear();
    if (const auto text = LoadScrollingText(program_, this))
        testo->setText(*text);
    Timer1->start();
}

void Form4::PushButton1_Click()
{
    // Prova restarts the preview from the text as it is now typed; starting the timer again also
    // begins a fresh interval.
    ScrollBuffer.start(testo->text());
    Timer1->start();
}

void Form4::Timer1_Timer()
{
    // Each tick replaces the preview with the buffer's next frame.
    Text1->setText(ScrollBuffer.tick());
}

void Form4::PB1_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // Saving reports success but leaves the dialog open, unlike the Ok buttons of TempoChiamata
    // and MostroAvviso.
    if (index == 1 && StoreScrollingText(program_, testo->text(), this))
        showMessage(program_, {kScrollingTextSaved}, false, this);
}

// ---- DinDon ----------------------------------------------------------------------------------

DinDon::DinDon(SettingsProgram& program, QWidget* parent) : QDialog(parent), program_(program)
{
    setUpDialog(this, QStringLiteral("DinDon"), QStringLiteral("Impostazione tipo di DinDon"), 7830, 5535);
    // The list is made before the grid, which shows its model.
    Data1 = new ChimeList(program, this);
    TC = new QTabWidget(this);
    ui::name(TC, QStringLiteral("TC"));
    ui::place(TC, 0, 0, 7695, 4575);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabControlPage1"));
    TC->addTab(page, QStringLiteral("Tipo di DinDon"));
    grid = makeBoundGrid(page, Data1->model());
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 120, 7380, 3900);
    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("DinDon"), {720, 4800, 1575, 615});
    Label1->setWordWrap(true);
    QFont heading(QStringLiteral("Segoe Print"));
    heading.setPointSizeF(14.25);
    Label1->setFont(heading);
    Label1->setStyleSheet(QStringLiteral("color: #808080;"));
    // The index is the ctButton2 slot and the number passed to ctButton2_Click; the entries are in
    // screen order from the left.
    const struct { int index; const char* caption; double left, width; } buttons[] = {
        {3, "&Nuovo", 2280, 615}, {2, "&Cancella", 2880, 615}, {4, " Prova il DinDon", 3480, 1575},
        {1, "Predefinito !", 5040, 1575}, {0, "C&hiudi", 6600, 1095},
    };
    // Unlike the name windows, all five buttons are always created.
    for (const auto& b : buttons) {
        ctButton2[size_t(b.index)] =
            ui::button(this, QStringLiteral("ctButton2"), b.index, QString::fromUtf8(b.caption),
                       {b.left, 4755, b.width, 615});
        const int i = b.index;
        connect(ctButton2[size_t(i)], &QPushButton::clicked, this, [this, i] { ctButton2_Click(i); });
    }
    Form_Load();
}

DinDon::~DinDon() = default;

void DinDon::Form_Load()
{
    Data1->load();
}

void DinDon::ctButton2_Click(int index)
{
    // Every action except Chiudi is left to the ChimeList; this switch only picks the call from
    // the button index.
    switch (index) {
    case 0: reject(); break;
    case 1: Data1->setDefault(); break;
    case 2: Data1->removeSelected(); break;
    case 3: Data1->add(); break;
    case 4: Data1->preview(); break;
    default: break;
    }
}

// ---- MP3 -------------------------------------------------------------------------------------

MP3::MP3(SettingsProgram& program, QWidget* parent) : QDialog(parent), program_(program)
{
    setUpDialog(this, QStringLiteral("MP3"), QStringLiteral("Impostazione Cartella Attiva MP3"), 8865, 3435);
    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Cartella MP3"), {240, 960, 3255, 255});
    Label1->setWordWrap(true);
    FE1 = new QLineEdit(this);
    ui::name(FE1, QStringLiteral("FE1"));
    ui::place(FE1, 240, 1200, 7935, 1095);
    // The "..." button sits to the right of the folder box, at the same height, and opens the
    // folder chooser.
    CBT[2] = ui::button(this, QStringLiteral("CBT"), 2, QStringLiteral("..."), {8180, 1200, 495, 1095});
    CBT[1] = ui::button(this, QStringLiteral("CBT"), 1, QStringLiteral("&Conferma"), {5640, 2640, 1575, 615});
    CBT[0] = ui::button(this, QStringLiteral("CBT"), 0, QStringLiteral("C&hiudi"), {7200, 2640, 1455, 615});
    for (int i = 0; i < 3; ++i)
        connect(CBT[size_t(i)], &QPushButton::clicked, this, [this, i] { CBT_Click(i); });
    Form_Load();
}

void MP3::Form_Load()
{
    if (const auto folder = LoadMusicFolder(program_, this))
        FE1->setText(*folder);
}

void MP3::PickMusicFolder()
{
    // The chooser starts from the folder in the box; when nothing is chosen, the box keeps its
    // text.
    if (const auto chosen = settings_common::PickMusicFolder(program_, FE1->text(), this))
        FE1->setText(*chosen);
}

void MP3::CBT_Click(int index)
{
    switch (index) {
    case 0: reject(); break;
    case 1:
        // An empty folder is never stored and nothing is said.
        if (!FE1->text().isEmpty() && StoreMusicFolder(program_, FE1->text(), this))
            showMessage(program_, {kMusicFolderSaved}, false, this);
        break;
    case 2: PickMusicFolder(); break;
    default: break;
    }
}

}  // namespace quevset2
