// The settings panels of the start window: call pop-up and chime, automatic start, call time,
// screen size and screen position, numbering.
#include "settings3/SplasModule.h"

#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/StartPictures.h"
#include "settings_common/BoundGrid.h"
#include "settings_common/ChimeList.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace quevset3 {

namespace {
// Section of the stored settings shared by the automatic-start box, which writes "FontBold", and
// the chime check box, which writes and reads "Tipo"; each click saves one key into it through
// saveSettings.
const QString kAvviso = QStringLiteral("Avviso");

// Defaults the index to -1 for buttons that stand alone, such as the "Salva Dati" buttons; indexed
// sets like PosSchermo and btnDD pass their position so each click lambda can tell them apart.
QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& name, int index = -1)
{
    auto* b = ui::button(parent, name, index, caption);
    return b;
}

// Same as ui::label but with word wrap on, so the long captions break inside the fixed rectangles
// that ui::place gives them instead of running past them.
QLabel* makeCaption(const QString& text, QWidget* parent, const QString& name, int index = -1)
{
    auto* l = ui::label(parent, name, index, text);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// ---- building ----

void SplasModule::buildResolutionPanel()
{
    // Every build function starts the same way: makePanel returns the group box that parents all
    // of the panel's controls, keyed by its panel value so the open handlers can later fetch it
    // through settingsPanel().
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), ResolutionPanel);
    Label1[1] = makeCaption(QStringLiteral("Scegliere quali Risoluzione Video adoperare per lo schermo di FrontEnd "
                                           "della sala d'attesa"),
                            box, QStringLiteral("Label1"), 1);
    ui::place(Label1[1], 360, 480, 4815, 615);
    // Each Label1 caption built in this file, indexes 1 to 5, sends its events through this
    // module's event filter.
    Label1[1]->installEventFilter(this);
    const char* captions[] = {" Risoluzione 1024 x 768 (TV plasma)", " Risoluzione 1366 x 768 (TV LCD)",
                              " Risoluzione 1920x 1080 (TV Full-HD)"};
    // RB1[0..2] are the three screen sizes, stacked 540 apart (tops 1440, 1980, 2520); the index
    // handed to RB1_Click is the one that function accepts as a size option.
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(captions[i]), box);
        ui::name(rb, QStringLiteral("RB1"), i);
        ui::place(rb, 720, 1440 + 540 * i, 4215, 375);
        connect(rb, &QRadioButton::clicked, this, [this, i] { RB1_Click(i); });
        RB1[size_t(i)] = rb;
    }
    auto* picture = ui::label(box, QStringLiteral("ImageRisoluzione"));
    ui::place(picture, 1800, 3240, 1935, 1335);
    // The monitor is drawn at the label's own size each time it is shown; the empty caption leaves
    // the monitor without text.
    ui::setPixmapWhenShown(picture, [picture] { return screenPicture(QString(), picture->size()); });
    // The stored size code counts from 1, so code 2 selects RB1[1], the 1366 x 768 option.
    selectOption({RB1[0], RB1[1], RB1[2]}, storedScreenSize_ - 1);   // as read at start, or last saved
}

void SplasModule::buildNumberingPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), NumberingPanel);
    Label1[2] = makeCaption(QStringLiteral("Scegliere quali numerazioni utilizzare per le postazioni "), box,
                            QStringLiteral("Label1"), 2);
    ui::place(Label1[2], 240, 300, 5055, 255);
    Label1[2]->installEventFilter(this);
    // Two columns of five seats, k running 1 to 10; for example column 1, row 2 gives k = 8 at
    // left 2820 and top 1860.
    for (int column = 0; column < 2; ++column) {
        const int left = 120 + column * 2700;
        auto* single = ui::label(box, QStringLiteral("LabelSingola"), column, QStringLiteral("Singola"));
        ui::place(single, left + 1200, 660, 720, 255);
        auto* standard = ui::label(box, QStringLiteral("LabelStandard"), column, QStringLiteral("Standard"));
        ui::place(standard, left + 1860, 660, 780, 255);
        for (int row = 0; row < 5; ++row) {
            const int k = column * 5 + row + 1;
            const int top = 960 + row * 450;
            auto* caption = ui::label(box, QStringLiteral("LabelPostazione"), k, QStringLiteral("Postazione %1").arg(k));
            ui::place(caption, left, top + 60, 1140, 255);
            // Each seat's two options sit in their own flat group box, so Qt's auto-exclusion of
            // sibling radio buttons keeps Singola and Standard exclusive per seat, not across the
            // whole panel.
            auto* pair = new QGroupBox(box);
            ui::name(pair, QStringLiteral("RRBox"), k - 1);
            ui::place(pair, left + 1140, top, 1380, 405);
            pair->setFlat(true);
            RRBox[size_t(k - 1)] = pair;
            for (int j = 0; j < 2; ++j) {
                // Seat k owns RR1[2k-2] (Singola) and RR1[2k-1] (Standard); seat 8 gets 14 and 15,
                // which RR1_Click turns back into k = 14/2+1 = 8.
                const int index = 2 * k - 2 + j;
                auto* rb = new QRadioButton(pair);
                ui::name(rb, QStringLiteral("RR1"), index);
                ui::place(rb, 300 + 660 * j, 60, 315, 285);
                connect(rb, &QRadioButton::clicked, this, [this, index] { RR1_Click(index); });
                RR1[size_t(index)] = rb;
            }
        }
    }
    NOvantanoveA = new QCheckBox(QStringLiteral("Singola-Dopo 99 chiama 1"), box);
    ui::name(NOvantanoveA, QStringLiteral("NOvantanoveA"));
    ui::place(NOvantanoveA, 240, 3360, 3255, 315);
    NovantanoveB = new QCheckBox(QStringLiteral("Standard -Dopo 99 chiama 1"), box);
    ui::name(NovantanoveB, QStringLiteral("NovantanoveB"));
    ui::place(NovantanoveB, 240, 3720, 3255, 315);
    // The boxes start from the values cached by setRestartAfter99, which can run before this panel
    // exists.
    NOvantanoveA->setChecked(restartSingle_);
    NovantanoveB->setChecked(restartStandard_);
    Salva2B = makeButton(QStringLiteral("Salva Dati"), box, QStringLiteral("Salva2B"));
    ui::place(Salva2B, 3840, 4080, 1455, 495);
    connect(Salva2B, &QPushButton::clicked, this, [this] { Salva2B_Click(); });
}

void SplasModule::buildCallTimePanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), CallTimePanel, QStringLiteral("TEMPO DI CHIAMATA"));
    auto* picture = ui::label(box, QStringLiteral("ImageTempo"));
    ui::place(picture, 360, 600, 1455, 1455);
    ui::setPixmapWhenShown(picture, [picture] { return hourglassPicture(picture->size()); });
    Label1[3] = makeCaption(QStringLiteral("Tempo espresso in secondi circa..."), box, QStringLiteral("Label1"), 3);
    ui::place(Label1[3], 2040, 1080, 1815, 495);
    Label1[3]->installEventFilter(this);
    // T1 holds the call time as plain text: tempoc_Click fills it from the store and Salva2_Click
    // hands it over unchanged for checking and saving.
    T1 = new QLineEdit(box);
    ui::name(T1, QStringLiteral("T1"));
    ui::place(T1, 3960, 1080, 1095, 450);
    T1->setFont(ui::designFont(12));
    T1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Salva2 = makeButton(QStringLiteral("Salva Dati"), box, QStringLiteral("Salva2"));
    ui::place(Salva2, 3840, 4080, 1455, 495);
    connect(Salva2, &QPushButton::clicked, this, [this] { Salva2_Click(); });
}

void SplasModule::buildCallPopupPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), CallPopupPanel, QStringLiteral("AVVISO DI CHIAMATA"));
    Label1[4] = makeCaption(QStringLiteral("Utilizzare schermata di avviso durante la gestione della coda nel "
                                           "Modulo Server"),
                            box, QStringLiteral("Label1"), 4);
    ui::place(Label1[4], 600, 720, 4335, 495);
    Label1[4]->installEventFilter(this);
    const char* captions[] = {" SI", " NO"};
    for (int j = 0; j < 2; ++j) {
        // SI and NO become RB1[3] and RB1[4], sharing the array with the screen sizes; RB1_Click
        // ignores these indexes, so a click only changes the choice until SalvaDati3_Click saves
        // it.
        const int index = 3 + j;
        auto* rb = new QRadioButton(QString::fromUtf8(captions[j]), box);
        ui::name(rb, QStringLiteral("RB1"), index);
        ui::place(rb, 1800 + 1080 * j, 1560, 735, 375);
        connect(rb, &QRadioButton::clicked, this, [this, index] { RB1_Click(index); });
        RB1[size_t(index)] = rb;
    }
    SalvaDati3 = makeButton(QStringLiteral("Salva Dati"), box, QStringLiteral("SalvaDati3"));
    ui::place(SalvaDati3, 3840, 4080, 1455, 495);
    connect(SalvaDati3, &QPushButton::clicked, this, [this] { SalvaDati3_Click(); });
    PushButton4 = makeButton(QStringLiteral("Sfondo pannello di chiamata"), box, QStringLiteral("PushButton4"));
    ui::place(PushButton4, 240, 4080, 2655, 495);
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
}

void SplasModule::buildPositionPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), PositionPanel);
    Label1[5] = makeCaption(QStringLiteral("Porta la schermata impostazioni sul :"), box, QStringLiteral("Label1"), 5);
    ui::place(Label1[5], 360, 480, 4815, 255);
    Label1[5]->installEventFilter(this);
    ImageScreen1 = ui::label(box, QStringLiteral("ImageScreen1"));
    ui::place(ImageScreen1, 600, 1080, 1935, 1455);
    // The two monitors carry the captions "1" and "2"; each lambda captures its label, so the
    // picture follows that label's size.
    ui::setPixmapWhenShown(ImageScreen1, [l = ImageScreen1] { return screenPicture(QStringLiteral("1"), l->size()); });
    ImageScreen2 = ui::label(box, QStringLiteral("ImageScreen2"));
    ui::place(ImageScreen2, 3360, 1080, 1935, 1455);
    ui::setPixmapWhenShown(ImageScreen2, [l = ImageScreen2] { return screenPicture(QStringLiteral("2"), l->size()); });
    // The marker's left of 840 matches the first PosSchermo button; placeMarker moves it to 3600,
    // the second button's left (840 + 2760), keeping its top.
    Image4 = ui::label(box, QStringLiteral("Image4"));
    ui::place(Image4, 840, 2640, 1455, 495);
    ui::setPixmapWhenShown(Image4, [l = Image4] { return markerPicture(l->size()); });
    const char* captions[] = {"Primo Schermo", "Secondo Schermo"};
    for (int i = 0; i < 2; ++i) {
        PosSchermo[size_t(i)] = makeButton(QString::fromUtf8(captions[i]), box, QStringLiteral("PosSchermo"), i);
        ui::place(PosSchermo[size_t(i)], 840 + 2760 * i, 3480, 1455, 495);
        connect(PosSchermo[size_t(i)], &QPushButton::clicked, this, [this, i] { PosSchermo_Click(i); });
    }
}

void SplasModule::buildChimePanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), ChimePanel);
    CCK = new QCheckBox(QStringLiteral(" Utilzza DinDon"), box);
    ui::name(CCK, QStringLiteral("CCK"));
    ui::place(CCK, 240, 300, 2535, 315);
    connect(CCK, &QCheckBox::clicked, this, [this] { CCK_Click(); });

    // The chime list owns the chime records; the grid is bound to its model, so load, add, delete
    // and default all act through Data3 and the grid follows.
    Data3 = new settings_common::ChimeList(program_, this);
    Data3->data()->setObjectName(QStringLiteral("Data3"));
    gridDD = settings_common::makeBoundGrid(box, Data3->model());
    ui::name(gridDD, QStringLiteral("gridDD"));
    ui::place(gridDD, 120, 720, 5295, 3135);

    // The arrays are padded at index 0 so that btnDD indexes 1 to 4 line up with the cases of
    // btnDD_Click.
    const char* captions[] = {"", "Predefinito !", "Cancella", "Nuovo", "Prova il DinDon"};
    const int lefts[] = {0, 120, 1560, 2760, 3840};
    const int widths[] = {0, 1335, 1095, 975, 1575};
    for (int i = 1; i <= 4; ++i) {
        btnDD[size_t(i)] = makeButton(QString::fromUtf8(captions[i]), box, QStringLiteral("btnDD"), i);
        ui::place(btnDD[size_t(i)], lefts[i], 4080, widths[i], 495);
        connect(btnDD[size_t(i)], &QPushButton::clicked, this, [this, i] { btnDD_Click(i); });
    }
}

// ---- call pop-up, automatic start, chime ----

void SplasModule::Avviso_Click()
{
    // The stored flag comes in two layers: an empty outer value means the read failed, an empty
    // inner value means nothing is stored. True selects SI (option 0), false NO.
    ShowSettingsPanel(QStringLiteral("Avviso di Chiamata"), QStringLiteral("3"), settingsPanel(CallPopupPanel));
    const auto stored = settings_common::readCallPopup(program_, this);
    if (stored && stored->has_value())
        selectOption({RB1[3], RB1[4]}, **stored ? 0 : 1);
    // Null (or a failure, already told) leaves the options as they were.
}

void SplasModule::SalvaDati3_Click()
{
    // With neither option checked nothing is written.
    if (RB1[3]->isChecked())
        settings_common::saveCallPopup(program_, true, this);
    else if (RB1[4]->isChecked())
        settings_common::saveCallPopup(program_, false, this);
}

void SplasModule::cbAutoaccensioneFE_Click()
{
    const bool ticked = cbAutoaccensioneFE->isChecked();
    // Ticked is stored as -1, unticked as 0; when the save fails the box is flipped back to its
    // previous state.
    if (!settings_common::saveSettings(program_, kAvviso, {{QStringLiteral("FontBold"), ticked ? -1 : 0}}, this))
        cbAutoaccensioneFE->setChecked(!ticked);   // the box shows what is stored
}

void SplasModule::PushButton1_Click()
{
    ShowSettingsPanel(QStringLiteral("Gestione Din Don"), QStringLiteral("99"), settingsPanel(ChimePanel));
    // A failed load leaves the grid and the check box as they were.
    if (!Data3->load())
        return;
    // The first column is stretched to the grid's visible width.
    gridDD->setColumnWidth(0, gridDD->viewport()->width());
    const auto avviso = settings_common::readSettings(program_, kAvviso, {QStringLiteral("Tipo")}, this);
    // The box is ticked only when "Tipo" is stored and equals 3, the value CCK_Click writes when
    // ticked (1 when not).
    CCK->setChecked(avviso && avviso->value(QStringLiteral("Tipo")).isValid()
                    && avviso->value(QStringLiteral("Tipo")).toInt() == 3);
}

void SplasModule::CCK_Click()
{
    const bool ticked = CCK->isChecked();
    if (!settings_common::saveSettings(program_, kAvviso, {{QStringLiteral("Tipo"), ticked ? 3 : 1}}, this))
        CCK->setChecked(!ticked);
}

void SplasModule::btnDD_Click(int index)
{
    // Indexes 1 to 4 match the buttons built in buildChimePanel; any other index does nothing.
    switch (index) {
    case 1: Data3->setDefault(); break;
    case 2: Data3->removeSelected(); break;
    case 3: Data3->add(); break;
    case 4: PlayChimePreview(); break;
    default: break;
    }
}

void SplasModule::PlayChimePreview()
{
    Data3->preview();
}

// ---- call time, screen size, screen position ----

void SplasModule::tempoc_Click()
{
    ShowSettingsPanel(QStringLiteral("Tempo di Chiamata"), QStringLiteral("2"), settingsPanel(CallTimePanel));
    // A failed read leaves whatever T1 held.
    if (const auto text = settings_common::readCallTimeText(program_, this))
        T1->setText(*text);
}

void SplasModule::Salva2_Click()
{
    // A refused entry stays in T1 for correction.
    settings_common::saveCallTime(program_, T1->text(), this);
}

void SplasModule::selectScreenSize(int code)
{
    // The code is cached first; before the resolution panel is built only the cache changes, and
    // buildResolutionPanel reads it then.
    storedScreenSize_ = code;
    if (RB1[0])
        selectOption({RB1[0], RB1[1], RB1[2]}, code - 1);
}

void SplasModule::setRestartAfter99(bool single, bool standard)
{
    restartSingle_ = single;
    restartStandard_ = standard;
    if (NOvantanoveA) {
        NOvantanoveA->setChecked(single);
        NovantanoveB->setChecked(standard);
    }
}

void SplasModule::RB1_Click(int index)
{
    // Only the screen-size options write, and each writes only MisuraFormWH; " SI" / " NO" are
    // written by "Salva Dati" of their own panel.
    if (index < 0 || index > 2)
        return;
    // A result of 0 means no size option is selected, and nothing is saved.
    const int code = SelectedScreenSize();
    if (code == 0)
        return;
    // On a failed save the options are put back to the stored code: with 1 stored, a refused click
    // on the 1920 x 1080 option reselects RB1[0].
    if (settings_common::saveScreenSize(program_, code, this))
        storedScreenSize_ = code;
    else
        selectScreenSize(storedScreenSize_);
}

void SplasModule::Position_Click()
{
    ShowSettingsPanel(QStringLiteral("Posizione Schermi"), QStringLiteral("4"), settingsPanel(PositionPanel));
    // The marker moves only when the stored position can be read.
    if (const auto first = settings_common::readOnFirstScreen(program_, this))
        placeMarker(*first);
}

void SplasModule::placeMarker(bool firstScreen)
{
    ui::move(Image4, firstScreen ? 840 : 3600, ui::topOf(Image4));
}

void SplasModule::PosSchermo_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    // The first screen's left is always 0; the second one's is worked out from the primary
    // screen's width, and the marker moves only after the save succeeds.
    const int left = index == 0 ? 0 : settings_common::secondScreenLeft(primaryScreenWidth());
    if (settings_common::saveScreenLeft(program_, left, this))
        placeMarker(index == 0);
}

// ---- numbering ----

void SplasModule::ShowNumberingPanel()
{
    ShowSettingsPanel(QStringLiteral("Gestione Numerazione"), QStringLiteral("1"), settingsPanel(NumberingPanel));
    const auto modes = settings_common::readCounterNumbering(program_, this);
    if (!modes)
        return;
    // At most ten seats are shown, matching the ten pairs built; when fewer modes are stored, the
    // remaining pairs keep their state. Single shows as option 0, Standard as 1.
    for (int k = 1; k <= int(modes->size()) && k <= 10; ++k) {
        const int shown = (*modes)[size_t(k - 1)] == settings::Numbering::Single ? 0 : 1;
        selectOption({RR1[size_t(2 * k - 2)], RR1[size_t(2 * k - 1)]}, shown);
        // storedSeats_ keeps what the store holds, so RR1_Click can put a pair back when a save
        // fails.
        storedSeats_[size_t(k - 1)] = shown;
    }
}

void SplasModule::RR1_Click(int index)
{
    // Only the first program_.generation.counters seats react: with 4 counters indexes 0 to 7
    // pass, and clicks on seats 5 to 10 do nothing.
    if (index < 0 || index >= 2 * program_.generation.counters)
        return;
    // Even indexes are Singola, odd Standard: index 7 gives seat 4, Standard.
    const int k = index / 2 + 1;
    const bool single = index % 2 == 0;
    if (settings_common::saveCounterNumbering(program_, k, single ? settings::Numbering::Single
                                                                  : settings::Numbering::Standard, this))
        storedSeats_[size_t(k - 1)] = single ? 0 : 1;
    else   // the pair shows what is stored again
        selectOption({RR1[size_t(2 * k - 2)], RR1[size_t(2 * k - 1)]}, storedSeats_[size_t(k - 1)]);
}

void SplasModule::Salva2B_Click()
{
    // Both restart-after-99 flags are written together in one call, taken from the boxes as they
    // stand.
    settings_common::saveConfigurazione(program_,
                                        {{settings::ConfigField::NovantanoveSingle, NOvantanoveA->isChecked()},
                                         {settings::ConfigField::NovantanoveStandard, NovantanoveB->isChecked()}},
                                        this);
}

}  // namespace quevset3
