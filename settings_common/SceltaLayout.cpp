#include "settings_common/SceltaLayout.h"

#include "platform/dao/Dao.h"
#include "platform/dao/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/CopiaLayout.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/Configurazione.h"
#include "settings_data/Generation.h"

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
    const char* baseDescription;   // the base layout's description box
    bool baseDescriptionEditable;  // the user may type the base description (and the save writes it)
    bool namesStartAsLayoutK;      // generation 2's name boxes read "Layout k" before the table is read
    bool baseRowKept;              // the save leaves the base layout's stored row as it is (the window
                                   // never reads it, so it must not write its fixed captions over it)
};

const LibraryLook& lookOf(const settings::Generation& g)
{
    static const LibraryLook gen2{"&Salva", "&Imposta predefinito", 1560, 3945, 1110,
                                  "Layout di Esempio o utile per la copia", false, true, true};
    static const LibraryLook gen3{"&Salva dati", "Predef&inito", 1455, 3840, 1215,
                                  "&Layout di Esempio o utile per la copia", false, false, false};
    return g.number == 2 ? gen2 : gen3;
}

constexpr int kBaseLayout = settings::kBaseLayoutNumber;
const char* const kBaseName = "Layout Base";

}  // namespace

QString SceltaLayout::defaultLayoutText(int qualelayout)
{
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
    for (int k = 0; k < kEntries; ++k) {
        const double top = 600 + 360.0 * k;
        auto* rb = new QRadioButton(GroupBox1);
        ui::name(rb, QStringLiteral("RB1"), k);
        ui::place(rb, 240, top, k == 0 ? 330 : 375, 255);
        group_->addButton(rb, k);
        RB1[size_t(k)] = rb;

        auto* nameBox = new QLineEdit(GroupBox1);
        ui::name(nameBox, QStringLiteral("Text1"), 2 * k);
        ui::place(nameBox, 600, top, 1095, 285);
        nameBox->setReadOnly(true);
        Text1[size_t(2 * k)] = nameBox;

        auto* description = new QLineEdit(GroupBox1);
        ui::name(description, QStringLiteral("Text1"), 2 * k + 1);
        ui::place(description, 1680, top, k == 0 ? 3135 : 2775, 285);
        description->setMaxLength(255);
        Text1[size_t(2 * k + 1)] = description;

        if (k == 0) {
            nameBox->setText(QString::fromLatin1(kBaseName));
            description->setText(QString::fromUtf8(look.baseDescription));
            description->setReadOnly(!look.baseDescriptionEditable);
        } else {
            if (look.namesStartAsLayoutK)
                nameBox->setText(QStringLiteral("Layout %1").arg(k));
            auto* reset = ui::button(GroupBox1, QStringLiteral("PPBB1"), k, QStringLiteral("X"));
            ui::place(reset, 4480, top, 375, 285);
            reset->setToolTip(QStringLiteral("Pulisce il Layout"));
            connect(reset, &QPushButton::clicked, this, [this, k] { PPBB1_Click(k); });
            PPBB1[size_t(k)] = reset;
        }
    }

    struct ButtonPlace {
        const char* caption;
        double left, top, width;
    };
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

    openCopy = [](SceltaLayout& library) { showCopiaLayout(library.p_, &library); };
    openReset = [](SceltaLayout& library, int k) { showCancellaLayout(library.p_, k, &library); };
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
    // The default layout. A value that names no layout (Null, 0, 11, ...) marks nothing.
    const settings::ConfigurazioneRead config = settings::readConfigurazione(p_.settingsFile());
    if (!config.ok()) {
        tell({QStringLiteral("Impossibile leggere il Layout Predefinito:"), config.outcome.text});
    } else if (config.values.qualelayout) {
        const int k = *config.values.qualelayout;
        Label2->setText(defaultLayoutText(k));
        const int entry = k == kBaseLayout ? 0 : (k >= 1 && k <= settings::kLayoutTables) ? k : -1;
        if (entry >= 0)
            RB1[size_t(entry)]->setChecked(true);
    }

    // Names and descriptions of layouts 1..10 (the base layout's row is not read).
    try {
        auto db = dao::Database::open(p_.settingsFile());
        auto rs = db->openRecordset(QStringLiteral("DescrizioneLayout"));
        if (!rs->eof())
            rs->moveNext();
        for (int k = 1; k < kEntries && !rs->eof(); ++k) {
            Text1[size_t(2 * k)]->setText(rs->text(QStringLiteral("LayoutNome")));
            Text1[size_t(2 * k + 1)]->setText(rs->text(QStringLiteral("LayoutDescrizione")));
            rs->moveNext();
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
        if (openCopy)
            openCopy(*this);
        break;
    default: break;
    }
}

void SceltaLayout::PPBB1_Click(int index)
{
    if (index < 1 || index > settings::kLayoutTables)
        return;
    if (openReset)
        openReset(*this, index);
}

void SceltaLayout::SaveDescriptions()
{
    const LibraryLook& look = lookOf(p_.generation);
    try {
        auto db = dao::Database::open(p_.settingsFile());
        auto rs = db->openRecordset(QStringLiteral("DescrizioneLayout"));
        if (rs->recordCount() < kEntries) {
            // The programs never add a row: a table that lost some cannot be matched to the layouts.
            tell({QStringLiteral("Salvataggio non effettuato: DescrizioneLayout"),
                  QStringLiteral("ha %1 righe invece di %2 !").arg(rs->recordCount()).arg(kEntries)});
            return;
        }
        // All eleven rows or none.
        dao::Transaction transaction(*db);
        for (int e = 0; e < kEntries; ++e) {
            if (e == 0 && look.baseRowKept) {
                rs->moveNext();
                continue;
            }
            rs->edit();
            if (e == 0 && !look.baseDescriptionEditable) {
                rs->setValue(QStringLiteral("LayoutNome"), QString::fromLatin1(kBaseName));
                rs->setValue(QStringLiteral("LayoutDescrizione"), QString::fromUtf8(look.baseDescription));
            } else {
                rs->setValue(QStringLiteral("LayoutNome"), Text1[size_t(2 * e)]->text());
                rs->setValue(QStringLiteral("LayoutDescrizione"), Text1[size_t(2 * e + 1)]->text());
            }
            rs->update();
            rs->moveNext();
        }
        transaction.commit();
    } catch (const dao::Error& e) {
        databaseFailure(QStringLiteral("Salvataggio non effettuato:"), e.description());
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
    const settings::Outcome saved =
        settings::saveConfigField(p_.settingsFile(), settings::ConfigField::qualelayout, entry);
    if (!saved.ok()) {
        tell({QStringLiteral("Layout Predefinito non memorizzato:"), saved.text});
        return;
    }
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
    LoadLayoutIntoEditor(settings::layoutTableName(entry == 0 ? kBaseLayout : entry));
}

void SceltaLayout::LoadLayoutIntoEditor(const QString& table)
{
    if (openEditor)
        openEditor(*this, table);
}

void showSceltaLayout(SettingsProgram& program, std::function<void(SceltaLayout&, const QString&)> openEditor,
                      QWidget* parent)
{
    SceltaLayout window(program, parent);
    window.openEditor = std::move(openEditor);
    program.dialogs->execModal(&window);
}

}  // namespace settings_common
