/*
 * Runs the settings program's start window. The constructor builds the picture, the three
 * screen-size options, the single-numbering tick and the buttons. Form_Load refuses a second
 * running copy, then reads the two stored fields once into storedScreenSize_ and storedSingle_ and
 * shows them. An option click or a tick change saves at once; when a save fails, ShowStoredChoices
 * restores the shown state from those two members instead of reading the file again. The other
 * buttons open setting windows modally through showWindow, open the playlist windows, or open the
 * layout chooser, whose choice reaches LoadLayoutIntoEditor; closing is decided by acceptClose.
 */
#include "settings2/SplasModule.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings2/Controls.h"
#include "settings2/NameWindows.h"
#include "settings2/SettingDialogs.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/Form1.h"
#include "settings_common/Form3.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/PlaylistWindow.h"
#include "settings_common/SceltaLayout.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"
#include "settings_common/StartWindow.h"
#include "settings_data/Configurazione.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace quevset2 {

namespace {

// The picture over the upper part of the window: the product's name on a blue sky.
QPixmap startPicture(const QSize& size)
{
    // The pixmap starts uninitialised; the gradient fill below covers every pixel before the text
    // is drawn.
    QPixmap p(size);
    QPainter painter(&p);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x13, 0x3f, 0x8c));
    sky.setColorAt(1, QColor(0x9f, 0xb6, 0xd3));
    painter.fillRect(p.rect(), sky);
    QFont f(QStringLiteral("Palatino Linotype"));
    // The text size and band follow the picture's height: for a 300-pixel-high picture the letters
    // are 60 pixels high and centred in the band from 37 to 137.
    f.setPixelSize(size.height() / 5);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, size.height() / 8, size.width(), size.height() / 3), Qt::AlignCenter,
                     QStringLiteral("Quevora 2"));
    return p;
}

// Indexed by option 0..2, whose stored code is option + 1; code 2, for example, is the 1366 x 768
// entry.
const char* const kScreenTexts[3] = {"Risoluzione 1024 x 768", "Risoluzione 1366 x 768", "Risoluzione 1920 x 1080"};

}  // namespace

QList<QFont> SplasModule::startFonts()
{
    // The constructor builds the same font again for Label1, so the two must be changed together.
    QFont version(QStringLiteral("Segoe Print"));   // Label1's
    version.setPointSizeF(21.75);
    return {ui::designFont(8.25), version};
}

// A plain top-level window with the dialogs' fixed frame, not a QDialog, so it is not modal.
SplasModule::SplasModule(SettingsProgram& program, ui::SingleCopy* singleCopy, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      singleCopy_(singleCopy)
{
    setObjectName(QStringLiteral("SplasModule"));
    setWindowTitle(QStringLiteral("QV2  -  Modulo di Impostazione"));
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 8640, 7785);
    ui::setBackColor(this, ui::fromBgr(kWindowColour));

    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {0, 0, 8655, 4935});
    Image1->setScaledContents(true);
    // The picture is drawn at the label's size, so the label must already be placed; scaled
    // contents keep it filling the label.
    Image1->setPixmap(startPicture(Image1->size()));

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Versione Beta 3.1.145"),
                       {840, 2880, 6135, 1215});
    Label1->setWordWrap(true);
    QFont version(QStringLiteral("Segoe Print"));
    version.setPointSizeF(21.75);
    Label1->setFont(version);
    // The background is transparent so the picture underneath shows around the yellow text.
    Label1->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
    Label1->setAlignment(Qt::AlignCenter);

    GroupBox1 = new QGroupBox(QStringLiteral("Selezione Risoluzione dei Video (Monitor/TV)"), this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 5160, 3495, 1095);
    const struct { const char* caption; double top, width; } options[3] = {
        {" Risoluzione 1024 x 768 (TV plasma)", 300, 3255},
        {" Risoluzione 1366 x 768 (TV LCD)", 540, 2895},
        {" Risoluzione1920x 1080 (Full-HD)", 780, 2895},
    };
    for (int i = 0; i < 3; ++i) {
        auto* rb = new ui::OptionButton(QString::fromUtf8(options[i].caption), GroupBox1);
        ui::name(rb, QStringLiteral("RB1"), i);
        // The options sit one under the other, 240 twips apart, starting from top 300.
        ui::place(rb, 120, options[i].top, options[i].width, 255);
        // Every click saves, and so does an option selected another way (an accessibility
        // client's action); the sizes read at load are shown without saving (selectOption).
        connect(rb, &ui::OptionButton::Click, this, [this, i] { RB1_OptionChosen(i); });
        RB1[size_t(i)] = rb;
    }

    GroupBox2 = new QGroupBox(this);
    ui::name(GroupBox2, QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 120, 6280, 3495, 495);
    NumerazioneSingola = new QCheckBox(QStringLiteral(" Numerazione singola"), GroupBox2);
    ui::name(NumerazioneSingola, QStringLiteral("NumerazioneSingola"));
    ui::place(NumerazioneSingola, 720, 160, 2055, 255);
    // A tick however given (click, space bar, an accessibility client, code) stores; one per change.
    connect(NumerazioneSingola, &QCheckBox::toggled, this, [this] { NumerazioneSingola_Toggled(); });

    Command1 = ui::button(this, QStringLiteral("Command1"), -1, QStringLiteral("Imposta Meteo"),
                          {3960, 5205, 1815, 1020});
    PB1[7] = ui::button(this, QStringLiteral("PB1"), 7, QStringLiteral("Gestione Layout FrontEnd"),
                        {5760, 5205, 2775, 1020});
    Command0 = ui::button(this, QStringLiteral("Command0"), -1, QStringLiteral("Testo Scorrevole"),
                          {3960, 6210, 1815, 615});
    tempoc = ui::button(this, QStringLiteral("tempoc"), -1, QStringLiteral(" Tempo chiamata"), {5760, 6210, 1575, 615});
    PushButton1 = ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral(" DinDon"),
                             {7320, 6210, 1215, 615});
    Avviso = ui::button(this, QStringLiteral("Avviso"), -1, QStringLiteral("Avviso"), {120, 7080, 1215, 555});
    // The index is the PB1 slot and the number PB1_Click receives; no button takes index 1, and
    // index 7 is made above.
    const struct { int index; const char* caption; double left, width; } row[] = {
        {3, "&Video", 1320, 1095}, {4, "&Immagini", 2400, 1335}, {5, "&Musica", 3720, 1215},
        {6, "&Radio", 4920, 1215}, {2, "&Utenti", 6120, 1215}, {0, "C&hudi", 7320, 1215},
    };
    for (const auto& b : row)
        PB1[size_t(b.index)] =
            ui::button(this, QStringLiteral("PB1"), b.index, QString::fromUtf8(b.caption),
                       {b.left, 7080, b.width, 555});
    // PB1[1] is never created, so it is left out here.
    for (int i : {0, 2, 3, 4, 5, 6, 7})
        connect(PB1[size_t(i)], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
    connect(Avviso, &QPushButton::clicked, this, &SplasModule::Avviso_Click);
    connect(Command0, &QPushButton::clicked, this, &SplasModule::Command0_Click);
    connect(Command1, &QPushButton::clicked, this, &SplasModule::Command1_Click);
    connect(PushButton1, &QPushButton::clicked, this, &SplasModule::PushButton1_Click);
    connect(tempoc, &QPushButton::clicked, this, &SplasModule::tempoc_Click);

    // Centred after the client size is fixed.
    ui::centreOnScreen(this);
}

SplasModule::~SplasModule() = default;

bool SplasModule::Form_Load()
{
    // A refused second copy stops the load with false before anything is read.
    if (settings_common::refuseSecondCopy(program_, singleCopy_))
        return false;
    // When no program folder is set, the folder of the executable is used.
    if (program_.ProgramFolder.isEmpty())
        program_.ProgramFolder = QCoreApplication::applicationDirPath();
    // One read of the two fields the window shows: a file that cannot be read, or a field the table
    // lacks, is told once, after one busy wait at most. Null or an unknown code selects no screen
    // size; Null numbering shows standard.
    using settings::ConfigField;
    if (const auto stored = settings_common::readConfigurazione(
            program_, {ConfigField::MisuraFormWH, ConfigField::NumerazioneSingola}, this)) {
        // The fields are taken only from a successful read; otherwise the members keep their
        // values and ShowStoredChoices shows those.
        storedScreenSize_ = settings_common::screenSizeCode(*stored);
        storedSingle_ = stored->numbering() == settings::Numbering::Single;
    }
    ShowStoredChoices();
    return true;
}

// Converts the stored code 1..3 to the option index: code 3 selects RB1[2], while code 0 gives -1
// and so selects no option.
void SplasModule::ShowStoredChoices()
{
    // What the window knows stored, without reading the file again: after a refusal another read
    // would wait out the busy timeout a second time on a file still held.
    settings_common::selectOption({RB1[0], RB1[1], RB1[2]}, storedScreenSize_ - 1);
    settings_common::showTicked(NumerazioneSingola, storedSingle_);
}

int SplasModule::SelectedScreenOption() const
{
    // The last checked option wins, and -1 means none is checked.
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
        if (RB1[size_t(i)]->isChecked())
            chosen = i;
    return chosen;
}

// The clicked index is not used; the checked option is read instead, so the saved choice always
// matches what is shown.
void SplasModule::RB1_OptionChosen(int)
{
    const int option = SelectedScreenOption();
    if (option < 0)
        return;
    // Every click saves and reports, also on the option already selected.
    if (!settings_common::saveScreenSize(program_, option + 1, this)) {
        // On a refused save the options go back to the last stored size.
        ShowStoredChoices();
        return;
    }
    // For example, choosing the third option saves 3 and reports "Risoluzione 1920 x 1080".
    storedScreenSize_ = option + 1;
    settings_common::showMessage(program_, {QStringLiteral("Schermata video impostata a : ")
                                            + QString::fromLatin1(kScreenTexts[option])},
                                 false, this);
}

void SplasModule::NumerazioneSingola_Toggled()
{
    // The state is read after the change, so this stores the new tick.
    const bool single = NumerazioneSingola->isChecked();
    if (!settings_common::saveConfigurazione(program_, {{settings::ConfigField::NumerazioneSingola, single}}, this)) {
        // A refused save puts the tick back to the last stored state.
        ShowStoredChoices();
        return;
    }
    storedSingle_ = single;
    settings_common::showMessage(program_,
                                 {single ? QStringLiteral("Impostata Numerazione Singola ")
                                         : QStringLiteral("Impostata Numerazione Standard ")},
                                 false, this);
}

template <class W>
void SplasModule::showWindow()
{
    // A fresh window is made on the stack for each showing, so its Form_Load reads the stored
    // values again; it is destroyed when the modal run returns.
    W window(program_, this);
    program_.dialogs->execModal(&window);
}

void SplasModule::Avviso_Click() { showWindow<MostroAvviso>(); }
void SplasModule::Command0_Click() { showWindow<Form4>(); }
void SplasModule::Command1_Click() { showWindow<settings_common::Form3>(); }
void SplasModule::PushButton1_Click() { showWindow<DinDon>(); }
void SplasModule::tempoc_Click() { showWindow<TempoChiamata>(); }

void SplasModule::PB1_Click(int index)
{
    switch (index) {
    case 0:
        close();
        // Pending events are handled before returning from the click.
        QCoreApplication::processEvents();
        break;
    case 2: showWindow<GestioneUtenti>(); break;
    case 3: settings_common::showPlaylistWindow(program_, records::PlaylistKind::Video, this); break;
    case 4: settings_common::showPlaylistWindow(program_, records::PlaylistKind::Photo, this); break;
    case 5: showWindow<MP3>(); break;
    case 6: showWindow<GestioneRadio>(); break;
    case 7:
        settings_common::showSceltaLayout(
            program_,
            [this](settings_common::SceltaLayout& library, const QString& table) { LoadLayoutIntoEditor(&library, table); },
            this);
        break;
    default: break;
    }
}

void SplasModule::LoadLayoutIntoEditor(QWidget* library, const QString& table)
{
    // The editor sized by the screen size stored (which the options show), its background picked
    // through ImpostaSfondo.
    settings_common::LibraryEditorDialogs dialogs;
    settings_common::LoadLayoutIntoEditor(program_, table, StoredScreenOption(), &dialogs, library);
}

bool SplasModule::Form_QueryUnload()
{
    // True only when askToClose agrees to the close.
    return settings_common::askToClose(program_, this);
}

void SplasModule::closeEvent(QCloseEvent* e)
{
    // Only the start window closes; the program ends when its last window has closed.
    if (settings_common::acceptClose(program_, this, closing_))
        e->accept();
    else
        e->ignore();
}

}  // namespace quevset2
