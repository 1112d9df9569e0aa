/*
 * Runs the layout library dialog. The constructor lays out one row per entry and the five command
 * buttons, then calls Form_Load to fill the rows from the settings database. A row is a radio
 * button, a read-only name box, a description box and, for 1..10, a reset button. Captions and
 * sizes that differ by generation come from lookOf. Each read or write builds a fresh
 * LayoutLibrary on the program's settings file. Results and database errors are reported through
 * the program's message window. Opening, copying and resetting go through the openEditor, openCopy
 * and openReset hooks.
 */
#include "settings_common/SceltaLayout.h"

#include "platform/dao/Dao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/CopiaLayout.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/Generation.h"
#include "settings_data/LayoutLibrary.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace settings_common {

namespace {

// What the library of each generation shows and writes differently.
struct LibraryLook {
    const char* saveCaption;
    const char* defaultCaption;
    double defaultWidth;           // the default button, then the copy button after it
    double copyLeft;
    double copyWidth;
    const char* baseDescription;   // the base layout's description box (read-only)
    bool namesStartAsLayoutK;      // generation 2's name boxes read "Layout k" before the table is read
};

const LibraryLook& lookOf(const settings::Generation& g)
{
    // Function-local statics, built once; any generation number other than 2 gets the generation 3
    // look.
    static const LibraryLook gen2{"&Salva", "&Imposta predefinito", 1560, 3945, 1110,
                                  "Layout di Esempio o utile per la copia", true};
    static const LibraryLook gen3{"&Salva dati", "Predef&inito", 1455, 3840, 1215,
                                  "&Layout di Esempio o utile per la copia", false};
    return g.number == 2 ? gen2 : gen3;
}

// Entry 0 stands for this layout number when the default is shown and when the table is named. The
// radio button ids are 0..10, not this number.
constexpr int kBaseLayout = settings::kBaseLayoutNumber;
const char* const kBaseName = "Layout Base";

// A new library object per call, built on settingsFile() so that every access keeps the program's
// busy wait.
settings::LayoutLibrary libraryOf(const SettingsProgram& program)
{
    return settings::LayoutLibrary(program.settingsFile(), program.generation);
}

}  // namespace

QString SceltaLayout::defaultLayoutText(int qualelayout)
{
    // The base layout number gives "Layout Base", 4 gives "Layout 4", and 0 or any value above
    // kLayoutTables gives an empty text.
    if (qualelayout == kBaseLayout)
        return QString::fromLatin1(kBaseName);
    if (qualelayout >= 1 && qualelayout <= settings::kLayoutTables)
        return QStringLiteral("Layout %1").arg(qualelayout);
    return {};
}

SceltaLayout::SceltaLayout(SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program)
{
    const LibraryLook& look = lookOf(p_.generation);
    setObjectName(QStringLiteral("SceltaLayout"));
    setWindowTitle(QStringLiteral("Selezione del Layout"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 5175, 5595);

    GroupBox1 = new QGroupBox(this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 0, 4935, 4695);

    // The first heading is empty and sits over the radio buttons. The three labels are named
    // Label3..Label5.
    const char* const headingTexts[3] = {"", "Tipo Layout", "Descrizione Layout"};
    const double headingLefts[3] = {120, 600, 1680};
    for (int i = 0; i < 3; ++i) {
        auto* l = ui::label(GroupBox1, QStringLiteral("Label%1").arg(3 + i), -1, QString::fromUtf8(headingTexts[i]));
        ui::place(l, headingLefts[i], 240, i == 2 ? 2775 : 1095, 255);
        l->setFont(ui::designFont(8.25, true));
        headings[size_t(i)] = l;
    }

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // Each row sits 360 twips below the one before: row 0 at 600, row 10 at 4200.
    for (int k = 0; k < kEntries; ++k) {
        const double top = 600 + 360.0 * k;
        auto* rb = new QRadioButton(GroupBox1);
        ui::name(rb, QStringLiteral("RB1"), k);
        ui::place(rb, 240, top, k == 0 ? 330 : 375, 255);
        // The button id is the entry number, so checkedId() gives markedEntry() 0..10 directly, or
        // -1 when no button is checked.
        group_->addButton(rb, k);
        RB1[size_t(k)] = rb;

        auto* nameBox = new QLineEdit(GroupBox1);
        // Name boxes take the even indices and description boxes the odd ones; entry 3 uses Text1
        // 6 and 7.
        ui::name(nameBox, QStringLiteral("Text1"), 2 * k);
        ui::place(nameBox, 600, top, 1095, 285);
        nameBox->setReadOnly(true);
        Text1[size_t(2 * k)] = nameBox;

        auto* description = new QLineEdit(GroupBox1);
        ui::name(description, QStringLiteral("Text1"), 2 * k + 1);
        ui::place(description, 1680, top, k == 0 ? 3135 : 2775, 285);
        description->setMaxLength(255);
        Text1[size_t(2 * k + 1)] = description;

        // The base row's texts are fixed and both of its boxes are read-only. It gets no reset
        // button, so PPBB1[0] stays null.
        if (k == 0) {
            nameBox->setText(QString::fromLatin1(kBaseName));
            description->setText(QString::fromUtf8(look.baseDescription));
            description->setReadOnly(true);
        } else {
            // Generation 2 shows "Layout k" until Form_Load reads a stored name for that row;
            // generation 3 leaves the box empty until then.
            if (look.namesStartAsLayoutK)
                nameBox->setText(QStringLiteral("Layout %1").arg(k));
            auto* reset = ui::button(GroupBox1, QStringLiteral("PPBB1"), k, QStringLiteral("X"));
            ui::place(reset, 4480, top, 375, 285);
            reset->setToolTip(QStringLiteral("Pulisce il Layout"));
            // k is captured by value, so each X button resets its own row.
            connect(reset, &QPushButton::clicked, this, [this, k] { PPBB1_Click(k); });
            PPBB1[size_t(k)] = reset;
        }
    }

    struct ButtonPlace {
        const char* caption;
        double left, top, width;
    };
    // The position in this table is the PB1 index that PB1_Click switches on: 0 close, 1 save, 2
    // default, 3 open, 4 copy.
    const ButtonPlace buttons[5] = {
        {"C&hudi", 4320, 5160, 735},
        {look.saveCaption, 3360, 5160, 975},
        {look.defaultCaption, 2400, 4800, look.defaultWidth},
        {"Carica &Layout selezionato", 120, 4800, 2295},
        {"&Copia Layout", look.copyLeft, 4800, look.copyWidth},
    };
    for (int i = 0; i < 5; ++i) {
        auto* b = ui::button(this, QStringLiteral("PB1"), i, QString::fromUtf8(buttons[i].caption));
        ui::place(b, buttons[i].left, buttons[i].top, buttons[i].width, 345);
        connect(b, &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
        PB1[size_t(i)] = b;
    }

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Layout Predefinito"),
                       {240, 5205, 1455, 255});
    Label2 = new QLineEdit(this);
    ui::name(Label2, QStringLiteral("Label2"));
    ui::place(Label2, 1680, 5200, 1455, 285);
    Label2->setReadOnly(true);
    Label2->setAlignment(Qt::AlignCenter);

    ui::centreOnScreen(this);

    // Default hooks. They are public members, so the caller may replace them after construction.
    openCopy = [](SceltaLayout& library) { showCopiaLayout(library.p_, &library); };
    openReset = [](SceltaLayout& library, int k) { showCancellaLayout(library.p_, k, &library); };
    // Runs inside the constructor, so the rows are filled before the caller sets openEditor or
    // shows the window.
    Form_Load();
}

SceltaLayout::~SceltaLayout() = default;

int SceltaLayout::markedEntry() const
{
    return group_->checkedId();
}

void SceltaLayout::tell(const QStringList& lines)
{
    showMessage(p_, lines, false, this);
}

void SceltaLayout::databaseFailure(const QString& what, const QString& description)
{
    tell({what, description});
}

void SceltaLayout::Form_Load()
{
    const settings::LayoutLibrary library = libraryOf(p_);
    // The default layout. A value that names no layout (Null, 0, 11, ...) marks nothing.
    const settings::DefaultLayoutRead config = library.readDefaultLayout();
    // On a failed read, Label2 stays empty and no row is marked. A read without a value changes
    // nothing either.
    if (!config.ok()) {
        tell({QStringLiteral("Impossibile leggere il Layout Predefinito:"), config.outcome.text});
    } else if (config.qualelayout) {
        Label2->setText(defaultLayoutText(*config.qualelayout));
        // A negative entry() leaves every radio button unmarked while Label2 still shows the text.
        if (const int entry = config.entry(); entry >= 0)
            RB1[size_t(entry)]->setChecked(true);
    }

    // Names and descriptions of layouts 1..10 (the base layout's row is not read).
    try {
        const std::vector<settings::LayoutDescription> rows = library.readDescriptions();
        // Row i of the result fills entry i+1, so the first row read goes to Layout 1. Entries
        // beyond the rows read keep their current texts.
        for (size_t i = 0; i < rows.size(); ++i) {
            const int k = int(i) + 1;
            Text1[size_t(2 * k)]->setText(rows[i].name);
            Text1[size_t(2 * k + 1)]->setText(rows[i].description);
        }
    } catch (const dao::Error& e) {
        databaseFailure(QStringLiteral("Impossibile leggere le descrizioni dei Layout:"), e.description());
    }
}

void SceltaLayout::PB1_Click(int index)
{
    switch (index) {
    case 0: reject(); break;
    case 1: SaveDescriptions(); break;
    case 2: SetDefaultLayout(); break;
    case 3: OpenMarkedLayout(); break;
    case 4:
        // An empty hook makes the button do nothing.
        if (openCopy)
            openCopy(*this);
        break;
    default: break;
    }
}

void SceltaLayout::PPBB1_Click(int index)
{
    // Only 1..kLayoutTables reach the reset hook; the base row has no reset button.
    if (index < 1 || index > settings::kLayoutTables)
        return;
    if (openReset)
        openReset(*this, index);
}

void SceltaLayout::SaveDescriptions()
{
    std::vector<settings::LayoutDescription> entries;
    // Entry 0 is skipped, so the list holds one name and description per user layout, in row
    // order.
    for (int k = 1; k < kEntries; ++k)
        entries.push_back({Text1[size_t(2 * k)]->text(), Text1[size_t(2 * k + 1)]->text()});
    settings::DescriptionsSave saved;
    try {
        saved = libraryOf(p_).saveDescriptions(entries);
    } catch (const dao::Error& e) {
        databaseFailure(QStringLiteral("Salvataggio non effettuato:"), e.description());
        return;
    }
    // When saved is false, the message reports the rows found against kEntries, for example "ha 9
    // righe invece di 11 !".
    if (!saved.saved) {
        tell({QStringLiteral("Salvataggio non effettuato: DescrizioneLayout"),
              QStringLiteral("ha %1 righe invece di %2 !").arg(saved.rowsFound).arg(kEntries)});
        return;
    }
    tell({QStringLiteral("Salvataggio effettuato !")});
}

void SceltaLayout::SetDefaultLayout()
{
    const int entry = markedEntry();
    if (entry < 1) {
        // The base layout (or nothing) is never made the default.
        if (p_.generation.messageLines >= 3)
            tell({QStringLiteral("Selezionare Layout 1-10 !"), QStringLiteral("Impossibile impostare il"),
                  QStringLiteral("Layout Base come Predefinito !")});
        else
            tell({QStringLiteral("Selezionare Layout 1-10 !"),
                  QStringLiteral("Impossibile impostare il Layout Base come Predefinito !")});
        return;
    }
    // Only entries 1..10 reach the store, and here the radio id equals the layout number.
    const settings::Outcome saved = libraryOf(p_).setDefaultLayout(entry);
    if (!saved.ok()) {
        tell({QStringLiteral("Layout Predefinito non memorizzato:"), saved.text});
        return;
    }
    // Label2 is updated only after the store reports success.
    Label2->setText(defaultLayoutText(entry));
    tell({QStringLiteral("Layout Predefinito memorizzato !")});
}

void SceltaLayout::OpenMarkedLayout()
{
    const int entry = markedEntry();
    if (entry < 0) {
        tell({QStringLiteral("Selezionare il Layout da caricare !")});
        return;
    }
    // Entry 0 maps to the base layout's number and the other entries to their own, before
    // layoutTableName builds the table name.
    LoadLayoutIntoEditor(settings::layoutTableName(entry == 0 ? kBaseLayout : entry));
}

void SceltaLayout::LoadLayoutIntoEditor(const QString& table)
{
    // Without an editor hook, opening does nothing.
    if (openEditor)
        openEditor(*this, table);
}

void showSceltaLayout(SettingsProgram& program, std::function<void(SceltaLayout&, const QString&)> openEditor,
                      QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when execModal returns, so each showing
    // reloads from the database.
    SceltaLayout window(program, parent);
    window.openEditor = std::move(openEditor);
    program.dialogs->execModal(&window);
}

}  // namespace settings_common
