/*
 * A modal dialog that lists the operators read from the generation-2 settings database in a
 * two-column grid of name and photo path, and assigns the selected one to a counter. The
 * constructor lays out the window in twips and then calls Form_Load. Form_Load fills operators_
 * and the grid in the same order, so a grid row is also an index into operators_. Confirm assigns
 * the operator through AssignCurrentOperator, which reads the counter from Tag, stores it, updates
 * the desk and accepts. Close rejects. Each failure shows a message and leaves the dialog open.
 */
#include "display_server/SelezionaUtente.h"

#include "display_server/FEbis.h"
#include "display_server/ShowProgram.h"
#include "shared_windows/MsgForm.h"
#include "platform/dao/DataControl.h"
#include "platform/files/Paths.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "records/CallFiles.h"
#include "settings_data/PostazioneUtente.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <QTableWidget>

namespace quevshow {

namespace {
// This is the second line of a message when the table has no record, and the first line when
// storing fails.
const QString kNotStored = QStringLiteral("Assegnazione non memorizzata !");
} // namespace

SelezionaUtente::SelezionaUtente(ShowProgram& program, FEbis& desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      desk_(desk)
{
    setObjectName(QStringLiteral("SelezionaUtente"));
    setWindowTitle(QStringLiteral("Selezione Utente"));
    setModal(true);
    ui::setBackColor(this, ui::fromBgr(0x00EDD8C7));
    ui::setOuterSize(this, 6195, 4575);

    TC1 = new QTabWidget(this);
    ui::name(TC1, QStringLiteral("TC1"));
    TCP[0] = new QWidget;
    ui::name(TCP[0], QStringLiteral("TCP"), 0);
    TC1->addTab(TCP[0], QStringLiteral("Utenti presenti"));
    // The page holds the grid and the buttons below it; the window grows to hold the page.
    const QSize page(ui::toPixels(6060), ui::toPixels(4035));
    const int tabBar = TC1->tabBar()->sizeHint().height();
    TC1->setGeometry(ui::toPixels(30), ui::toPixels(30), page.width() + 4, page.height() + tabBar + 4);
    // The dialog only grows: it keeps the outer size set above unless the tab widget plus a
    // 30-twip margin needs more.
    setFixedSize(std::max(width(), TC1->geometry().right() + 1 + ui::toPixels(30)),
                 std::max(height(), TC1->geometry().bottom() + 1 + ui::toPixels(30)));

    // The grid starts with no rows; Form_Load adds one row per operator.
    grid = new QTableWidget(0, 2, TCP[0]);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 120, 5820, 3060);
    grid->setHorizontalHeaderLabels({QStringLiteral("Nominativo"), QStringLiteral("Percorso Foto")});
    // The grid is read-only with single-row selection, and its current row is what Confirm
    // assigns.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(255));
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, ui::toPixels(2400));
    grid->horizontalHeader()->setStretchLastSection(true);

    ctButton2[1] = ui::button(TCP[0], QStringLiteral("ctButton2"), 1, QStringLiteral(" C&onferma"));
    ctButton2[0] = ui::button(TCP[0], QStringLiteral("ctButton2"), 0, QStringLiteral("C&hiudi"));
    ui::place(ctButton2[1], 2880, 3360, 1455, 555);
    ui::place(ctButton2[0], 4320, 3360, 1455, 555);
    // Both buttons lead to ctButton2_Click with their index, where 1 confirms and 0 closes.
    for (int i = 0; i < 2; ++i) {
        ctButton2[i]->setToolTip(QStringLiteral("cHiudi"));
        connect(ctButton2[i], &QPushButton::clicked, this, [this, i] { ctButton2_Click(i); });
    }

    ui::centreOnScreen(this, parent);
    // The grid is filled here, before the dialog is first shown.
    Form_Load();
}

SelezionaUtente::~SelezionaUtente() = default;

void SelezionaUtente::Form_Load()
{
    // Both the grid and the list are cleared first, so after a failed read both stay empty and
    // Confirm does nothing.
    grid->setRowCount(0);
    operators_.clear();
    const settings::OperatorsRead r = settings::readOperators(
        dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2)));
    if (!r.ok()) {
        ShowMessage({QStringLiteral("Elenco utenti non leggibile !"), r.outcome.text});
        return;
    }
    operators_ = r.operators;
    int row = 0;
    for (const settings::Operator& op : operators_) {
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(op.name));
        grid->setItem(row, 1, new QTableWidgetItem(op.photoPath));
        ++row;
    }
    // The first operator is preselected so Confirm works without a click; with no rows currentRow
    // stays -1.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

void SelezionaUtente::ctButton2_Click(int index)
{
    // Index 1 assigns; any other index closes the dialog as rejected.
    if (index == 1)
        AssignCurrentOperator();
    else
        reject();
}

void SelezionaUtente::AssignCurrentOperator()
{
    // The grid's rows are the operators read, in order.
    const int row = grid->currentRow();
    if (row < 0 || row >= int(operators_.size()))
        return;   // no operator listed: nothing to assign
    bool ok = false;
    // Tag must hold a 0-based counter index in 0..kCounters-1. For example, "2" assigns counter 3.
    // Anything else returns silently.
    const int t = Tag.toInt(&ok);
    if (!ok || t < 0 || t >= records::kCounters)
        return;
    const settings::Operator& chosen = operators_[size_t(row)];

    const settings::Outcome stored = settings::assignOperator(
        dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2)), t + 1, chosen.id);
    // A settings table with no row is reported with its own message.
    if (stored.kind == settings::Outcome::Kind::NoRecord) {
        ShowMessage({QStringLiteral("Tabella PostazioneUtente senza record !"), kNotStored});
        return;
    }
    if (!stored.ok()) {
        ShowMessage({kNotStored, stored.text});
        return;
    }
    // Stored: the desk shows the operator at once.
    desk_.SetCounterOperator(t + 1, settings::SeatOperator{chosen.id, true, chosen.name, chosen.photoPath});
    accept();
}

void SelezionaUtente::ShowMessage(const QStringList& lines)
{
    // Messages are shown with this dialog as their parent.
    showMsgForm(*program_.dialogs, lines, false, this);
}

} // namespace quevshow
