/*
 * Builds and drives the two list-and-entry windows from one NameWindow class, with the differences
 * supplied by a NameWindowLook. The NamedList Data1 holds the rows and does the saves and deletes;
 * the grid shows its model and the NamedEntry edits a row. The hidden Text3 carries the entry mode
 * between two sets of buttons: the bottom buttons (ctButton2) open the entry tab, and CBT confirms
 * or cancels and returns to the list through backToList. Only one tab is enabled at a time, so
 * moving between them always goes through these buttons.
 */
#include "settings2/NameWindows.h"

#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings2/Controls.h"
#include "settings_common/AnteprimaRadio.h"
#include "settings_common/BoundGrid.h"
#include "settings_common/NamedEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace quevset2 {

using settings_common::EntryMode;

// For operators the entry empties the clipboard on focus and there is no radio preview button; the
// radio window below is the other way round.
const NameWindowLook kOperatorsWindow{settings_common::kOperatorList, "GestioneUtenti", "Gestione Utenti", "Utenti",
                                      true, false};
const NameWindowLook kRadioWindow{settings_common::kRadioList, "GestioneRadio", "Gestione Radio", "Radio", false, true};

NameWindow::NameWindow(SettingsProgram& program, const NameWindowLook& look, QWidget* parent)
    : QDialog(parent), program_(program), look_(look)
{
    setUpDialog(this, QString::fromLatin1(look.objectName), QString::fromLatin1(look.caption), 8055, 6375);
    // The list is made before the grid, which binds to its model.
    Data1 = new settings_common::NamedList(program, look.kind, this);

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QString::fromLatin1(look.heading), {240, 5640, 2175, 615});
    Label1->setWordWrap(true);
    QFont heading(QStringLiteral("Segoe Print"));
    heading.setPointSizeF(15.75);
    Label1->setFont(heading);
    Label1->setStyleSheet(QStringLiteral("color: #808080;"));

    TC1 = new QTabWidget(this);
    ui::name(TC1, QStringLiteral("TC1"));
    ui::place(TC1, 0, 0, 7935, 5415);
    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("TabControlPage1"));
    auto* entryPage = new QWidget;
    entryPage->setObjectName(QStringLiteral("TabControlPage2"));
    TC1->addTab(listPage, QStringLiteral("Utenti presenti"));
    TC1->addTab(entryPage, QStringLiteral("Immissione / Modifica"));

    grid = settings_common::makeBoundGrid(listPage, &Data1->model());
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 120, 7575, 4755);
    grid->setColumnWidth(0, ui::toPixels(2655));
    // A double click, or Enter on a row, acts like Modifica.
    connect(grid, &QTableView::doubleClicked, this, [this] { grid_RowChosen(); });
    connect(grid, &QTableView::activated, this, [this] { grid_RowChosen(); });

    Entry = new settings_common::NamedEntry(program, look.kind, look.clipboardOnFocus, entryPage);
    ui::place(Entry, 120, 240, 7575, 2535);
    Entry->setTitle(QString());
    if (Entry->PB1) {
        Entry->PB1->setIcon({});
        Entry->PB1->setText(QStringLiteral("..."));
    }
    CBT[0] = ui::button(entryPage, QStringLiteral("CBT"), 0, QStringLiteral("Ann&ulla"), {4440, 3960, 1575, 615});
    CBT[1] = ui::button(entryPage, QStringLiteral("CBT"), 1, QStringLiteral("&Conferma"), {6000, 3960, 1575, 615});
    for (int i = 0; i < 2; ++i)
        connect(CBT[size_t(i)], &QPushButton::clicked, this, [this, i] { CBT_Click(i); });

    // The index is the slot in ctButton2 and the number ctButton2_Click receives; the entries here
    // are in left-to-right screen order. For the operators' window index 4 is skipped, so
    // ctButton2[4] stays null.
    const struct { int index; const char* caption; double left, width; } buttons[] = {
        {3, "&Nuovo", 2520, 1095}, {1, "&Modifica", 3600, 1095}, {2, "&Cancella", 4680, 1095},
        {4, "Prova la Radio", 5760, 1095}, {0, "C&hiudi", 6840, 1095},
    };
    for (const auto& b : buttons) {
        if (b.index == 4 && !look.radioPreview)
            continue;
        ctButton2[size_t(b.index)] = ui::button(this, QStringLiteral("ctButton2"), b.index,
                                                QString::fromUtf8(b.caption), {b.left, 5640, b.width, 615});
        const int i = b.index;
        connect(ctButton2[size_t(i)], &QPushButton::clicked, this, [this, i] { ctButton2_Click(i); });
    }
    Text3 = new QLineEdit(this);
    ui::name(Text3, QStringLiteral("Text3"));
    ui::place(Text3, 120, 7000, 1200, 315);   // outside the visible area
    Text3->hide();
    // Form_Load runs last, once the grid and tabs it uses exist.
    Form_Load();
}

NameWindow::~NameWindow() = default;

QLineEdit* NameWindow::nameBox() const { return Entry->text1[0]; }
QLineEdit* NameWindow::secondBox() const { return Entry->text1[1]; }

void NameWindow::ShowList()
{
    TC1->setTabEnabled(0, true);
    TC1->setCurrentIndex(0);
    TC1->setTabEnabled(1, false);
}

void NameWindow::ShowEntry()
{
    TC1->setTabEnabled(1, true);
    TC1->setCurrentIndex(1);
    TC1->setTabEnabled(0, false);
}

bool NameWindow::entryShown() const
{
    return TC1->currentIndex() == 1;
}

void NameWindow::Form_Load()
{
    Data1->refresh();
    ShowList();
}

void NameWindow::ctButton2_Click(int index)
{
    const EntryMode mode = settings_common::entryModeFromText(Text3->text());
    // The mode is read once before the switch; Nuovo and Modifica set it and backToList clears it.
    switch (index) {
    case 0: reject(); break;
    case 4:
        if (look_.radioPreview)
            settings_common::PreviewRadioStream(program_, *Data1, this);
        break;
    case 3:
        // Ignored while an entry is already open; the grid is disabled so the current row cannot
        // change while a new name is typed.
        if (mode == EntryMode::New || entryShown())
            return;
        grid->setEnabled(false);
        ShowEntry();
        nameBox()->setFocus();
        Text3->setText(settings_common::entryModeText(EntryMode::New));
        break;
    case 1:
        // Needs a current row; the boxes are filled from that row before the mode is set to
        // Change.
        if (Data1->isEmpty() || Data1->currentRow() < 0 || mode == EntryMode::New || entryShown())
            return;
        ShowEntry();
        nameBox()->setText(Data1->currentName());
        secondBox()->setText(Data1->currentSecond());
        nameBox()->setFocus();
        Text3->setText(settings_common::entryModeText(EntryMode::Change));
        break;
    case 2:
        if (Data1->isEmpty() || Data1->currentRow() < 0 || mode == EntryMode::New || entryShown())
            return;
        ShowList();
        Data1->DeleteCurrent(this);
        break;
    default: break;
    }
}

void NameWindow::backToList()
{
    Entry->clear();
    grid->setEnabled(true);
    Text3->clear();
    ShowList();
}

void NameWindow::CBT_Click(int index)
{
    // Annulla drops what was typed and refreshes the rows, so an unsaved edit leaves nothing in
    // the grid.
    if (index == 0) {
        backToList();
        Data1->refresh();
        return;
    }
    if (index != 1)
        return;
    const EntryMode mode = settings_common::entryModeFromText(Text3->text());
    // The name is kept before backToList clears the boxes, so the saved row can be selected
    // afterwards. An empty mode, from Conferma without Nuovo or Modifica, saves as New.
    const QString name = nameBox()->text();
    const auto outcome = Data1->Save(mode == EntryMode::None ? EntryMode::New : mode, name, secondBox()->text(), this);
    if (outcome == settings_common::SaveOutcome::Saved) {
        backToList();
        Data1->selectName(name);
        return;
    }
    // A refused entry stays as typed, on the entry tab.
    nameBox()->setFocus();
}

void NameWindow::grid_RowChosen()
{
    // On an empty list a double click does nothing; otherwise it goes through the same checks as
    // Modifica.
    if (!Data1->isEmpty())
        ctButton2_Click(1);
}

}  // namespace quevset2
