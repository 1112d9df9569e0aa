/*
 * Builds and runs the weather dialog. A browser box previews a town's forecast page. A read-only
 * grid lists the towns of Data2 and follows its current row, and a search box narrows that list as
 * the user types. Form_Load reads the towns and the stored town, and shows the stored address when
 * there is one. "Prova Comune Tabella" copies the current row's code into FE1 and navigates to the
 * address built from it. "Salva Comune" checks FE1's code and writes it with its address into the
 * settings; both build addresses from the prefix and query members that Form_Load sets.
 */
#include "settings_common/Form3.h"

#include "settings_common/SettingsStore.h"
#include "settings_data/Configurazione.h"
#include "settings_data/WeatherTowns.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/web/BrowserBox.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace settings_common {

// Plain concatenation: the code sits between the fixed prefix and the fixed query exactly as
// given.
QString WeatherAddress(const QString& townCode)
{
    return kWeatherAddressPrefix + townCode + kWeatherAddressQuery;
}

qulonglong LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    // Only blanks and tabs are skipped, so a leading newline stops the count at once and gives 0.
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    qulonglong n = 0;
    // Digits are read up to the first other character: " 0042x" gives 42, while "abc" and "" give
    // 0.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Once another digit could overflow an unsigned long long, counting stops and a non-zero
        // value is returned; the caller only compares the result with 0.
        if (n > (~0ULL - 9) / 10)   // a code this long is not zero: stop counting
            return n ? n : 1;
        n = n * 10 + (text[i].unicode() - u'0');
    }
    return n;
}

bool IsTownCode(const QString& text)
{
    // An empty text is no code. Otherwise each character must be an ASCII digit, so " 123" and
    // "12a" both fail.
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

Form3::Form3(SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      program_(program)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Impostazione Meteo per FrontEnd"));
    setModal(true);
    // fromBgr takes the colour in blue-green-red order.
    ui::setBackColor(this, ui::fromBgr(0x00EDD8C7));
    // The client size is in twips, like every place call in this constructor.
    ui::setFixedClientSize(this, 11490, 6615);
    Data2 = new settings::TownList(program.settingsFile(), this);
    Data2->control()->setObjectName(QStringLiteral("Data2"));

    // A program may supply its own browser box factory; without one a web browser box is built.
    WB1 = program.makeBrowserBox ? program.makeBrowserBox(this) : new web::WebBrowserBox(this);
    ui::name(WB1, QStringLiteral("WB1"));
    ui::place(WB1, 120, 120, 6760, 5055);

    grid = new QTableView(this);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 6960, 120, 4500, 5340);
    // The grid shows the town list's own model, so a search in Data2 changes the grid's rows
    // directly.
    TownModel = Data2->model();
    grid->setModel(TownModel);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(255));
    grid->verticalHeader()->hide();
    // The four columns share the grid's width beside its vertical scroll bar, so that no
    // horizontal scroll bar is needed: the code (six digits) shows whole, the town and the
    // province take their shares and "Regione" what they leave; none is narrower than its heading.
    QHeaderView* header = grid->horizontalHeader();
    header->setDefaultSectionSize(ui::toPixels(900));
    // This is the width left for the columns. For example, a 300 px grid with a 1 px frame and a
    // 17 px scroll bar leaves 281.
    const int room = grid->width() - 2 * grid->frameWidth()
                     - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    const int code = std::max(header->sectionSizeHint(0),
                              grid->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + cellMargins);
    // Say rest is 200 px: the town column gets 72 and the province 60, unless their headings need
    // more. The stretched last section takes what remains.
    const int rest = room - code;
    grid->setColumnWidth(0, code);
    grid->setColumnWidth(1, std::max(header->sectionSizeHint(1), rest * 36 / 100));
    grid->setColumnWidth(2, std::max(header->sectionSizeHint(2), rest * 30 / 100));
    header->setStretchLastSection(true);
    // Grid selection and model current row follow each other. Each side moves the other only when
    // the rows differ, so a change does not bounce back and forth.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid() && current.row() != TownModel->currentRow())
                    TownModel->setCurrentRow(current.row());
            });
    connect(TownModel, &dao::RecordsetModel::currentRowChanged, this, [this](int row) {
        // A row out of the model's range, such as -1, leaves the grid's selection alone.
        if (row >= 0 && row < TownModel->rowCount() && grid->currentIndex().row() != row)
            grid->setCurrentIndex(TownModel->index(row, 0));
    });

    GroupBox1 = new QGroupBox(QStringLiteral("Codice Comune"), this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 5520, 1935, 975);
    // "0000" is the design value, and SaveTown treats it as nothing to save.
    FE1 = new QLineEdit(QStringLiteral("0000"), GroupBox1);
    ui::name(FE1, QStringLiteral("FE1"));
    ui::place(FE1, 120, 360, 1575, 375);

    // index is both the CBT slot and the number CBT_Click switches on; slot 1 stays null.
    const struct { int index; const char* caption; double left, width; } buttons[] = {
        {3, "Prova Comune Tabella", 2160, 2295},
        {2, "&Salva Comune", 4440, 1695},
        {0, "C&hiudi", 6120, 1095},
    };
    for (const auto& b : buttons) {
        auto* button = ui::button(this, QStringLiteral("CBT"), b.index, QString::fromUtf8(b.caption));
        ui::place(button, b.left, 5760, b.width, 615);
        const int index = b.index;
        // The index is captured by value, so each button keeps its own number after the loop ends.
        connect(button, &QPushButton::clicked, this, [this, index] { CBT_Click(index); });
        CBT[b.index] = button;
    }

    GroupBox2 = new QGroupBox(QStringLiteral("Trova Comune"), this);
    ui::name(GroupBox2, QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 7320, 5520, 3975, 975);
    Text4 = new QLineEdit(GroupBox2);
    ui::name(Text4, QStringLiteral("Text4"));
    ui::place(Text4, 480, 360, 3135, 375);
    connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });

    // Centred on the screen, as the other dialogs of the settings programs.
    ui::centreOnScreen(this, parent);
    // Form_Load runs last because it fills FE1 and navigates WB1, which must exist by then.
    Form_Load();
}

Form3::~Form3() = default;

void Form3::report(const QString& text)
{
    showMessage(program_, {text}, false, this);
}

void Form3::Form_Load()
{
    // These copies are what PreviewTown and SaveTown build addresses from, so they must be set
    // before either runs.
    WeatherAddressPrefix = kWeatherAddressPrefix;
    WeatherAddressQuery = kWeatherAddressQuery;
    // townsRead chooses the table named in the error: ComuniMeteo if readAll throws,
    // Configurazione if reading the stored town throws.
    bool townsRead = false;
    std::optional<settings::StoredTown> stored;
    try {
        Data2->readAll();
        townsRead = true;
        stored = settings::readStoredTown(program_.settingsFile());
    } catch (const dao::Error& e) {
        reportDatabaseProblem(program_, e, QFileInfo(program_.settingsFile().path).fileName(),
                              townsRead ? QStringLiteral("Configurazione") : QStringLiteral("ComuniMeteo"),
                              Access::Reading, this);
        return;
    }
    // With no stored town or no address, nothing is shown and FE1 keeps "0000". With an address
    // but no code, FE1 also gets "0000".
    if (!stored || !stored->address)
        return;
    ShownAddress = *stored->address;
    FE1->setText(stored->code.value_or(QStringLiteral("0000")));
    // The stored address is shown as it was stored, not rebuilt from the code.
    WB1->navigate(ShownAddress);
}

void Form3::Text4_Change()
{
    // Every character typed (an apostrophe, "*", "?", "#", "[") stands for itself.
    try {
        // A failing search is reported against ComuniMeteo, and the dialog stays open.
        Data2->search(Text4->text());
    } catch (const dao::Error& e) {
        reportDatabaseProblem(program_, e, QFileInfo(program_.settingsFile().path).fileName(),
                              QStringLiteral("ComuniMeteo"), Access::Reading, this);
    }
}

int Form3::currentTownRow() const
{
    return TownModel->currentRow();
}

void Form3::setCurrentTownRow(int row)
{
    TownModel->setCurrentRow(row);
}

void Form3::CBT_Click(int index)
{
    // Slot 1 and any other number do nothing.
    switch (index) {
    // close() ends in QDialog::done through reject, so unloading is emitted on this path too.
    case 0: close(); break;
    case 2: SaveTown(); break;
    case 3: PreviewTown(); break;
    default: break;
    }
}

void Form3::PreviewTown()
{
    // Nothing happens on an empty list or without a current row. Otherwise the row's code replaces
    // whatever FE1 held, and the address is built from FE1's text.
    if (Data2->rowCount() == 0 || currentTownRow() < 0)
        return;
    FE1->setText(Data2->currentCode());
    ShownAddress = WeatherAddressPrefix + FE1->text() + WeatherAddressQuery;
    WB1->navigate(ShownAddress);
}

void Form3::SaveTown()
{
    // Surrounding blanks are dropped before both tests. For example, "12a" passes the first test
    // (it reads as 12) but fails the digits test and gets the message, while "0000" and "0abc"
    // return silently.
    const QString code = FE1->text().trimmed();
    // "0000", an empty box and a text that does not begin with a digit are never saved.
    if (LeadingNumber(code) == 0)
        return;
    // The code goes into the page address as it stands: only digits are a town code.
    if (!IsTownCode(code)) {
        report(kTownCodeDigitsOnly);
        FE1->setFocus();
        return;
    }
    // The address and the code are written in one call. When it returns false, FE1 and the search
    // are left untouched and no confirmation is shown.
    if (!saveConfigurazione(program_,
                            {{settings::ConfigField::meteo, WeatherAddressPrefix + code + WeatherAddressQuery},
                             {settings::ConfigField::MeteoCode, code}},
                            this))
        return;
    // The trimmed code goes back into FE1, so the box shows what was stored.
    FE1->setText(code);
    // Quevset3 lists every town again after a save.
    if (program_.generation.number >= 3)
        Text4->clear();
    report(kWeatherSaved);
}

void Form3::done(int result)
{
    // The signal goes out before QDialog::done hides the window, whether the dialog ends by
    // accept, reject, close or Escape.
    emit unloading();
    QDialog::done(result);
}

}  // namespace settings_common
