/*
 * Builds the operator and radio list panels and the dialogs that add or change one of their rows.
 * Each panel owns a NamedList and shows its model in a read-only grid that selects one row at a
 * time. Two connections keep the grid's current row and the list's current row in step. The "New"
 * and "Change" buttons call ShowEntry, which gets the subclass's dialog from makeEntryDialog,
 * passes the mode through the hidden Text3 box, runs the dialog modally and then calls
 * entryClosed. The dialog saves through the panel's own NamedList, which it holds by reference.
 */
#include "settings3/panels/ListPanels.h"

#include "settings_common/AnteprimaRadio.h"
#include "settings_common/NamedEntry.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/Pictures.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace quevset3 {

using settings_common::EntryMode;
using settings_common::NamedList;

// ---- the entry dialogs --------------------------------------------------------------------------

ListEntryDialog::ListEntryDialog(SettingsProgram& program, NamedList& list, const QString& objectName,
                                 const QString& title, double widthTwips, double heightTwips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      list_(list)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    ui::setFixedClientSize(this, widthTwips, heightTwips);

    // nameBox and secondBox reach into this frame as text1[0] and text1[1]. The frame spans the
    // width less 120 twips on each side.
    Frame1 = new settings_common::NamedEntry(program, list.kind(), true, this);
    ui::place(Frame1, 120, 60, widthTwips - 240, 2415);

    Text3 = new QLineEdit(this);
    ui::name(Text3, QStringLiteral("Text3"));
    // Text3 carries the entry mode from ShowEntry to CBT_Click. It sits 600 twips below the client
    // height as well as being hidden, so it is never seen.
    ui::place(Text3, 120, heightTwips + 600, 1200, 315);   // outside the visible area
    Text3->hide();

    // Both buttons sit 795 twips above the bottom and are aligned to the right edge. With a width
    // of 7575, Conferma starts at 4620 and Chiudi at 6120, and Chiudi ends 120 twips short of the
    // edge.
    CBT[1] = ui::button(this, QStringLiteral("CBT"), 1, QStringLiteral("&Conferma"),
                        {widthTwips - 2955, heightTwips - 795, 1455, 555});
    connect(CBT[1], &QPushButton::clicked, this, [this] { CBT_Click(1); });
    ctButton2[0] = ui::button(this, QStringLiteral("ctButton2"), 0, QStringLiteral("C&hiudi"),
                              {widthTwips - 1455, heightTwips - 795, 1335, 555});
    connect(ctButton2[0], &QPushButton::clicked, this, [this] { ctButton2_Click(0); });
}

QLineEdit* ListEntryDialog::nameBox() const { return Frame1->text1[0]; }
QLineEdit* ListEntryDialog::secondBox() const { return Frame1->text1[1]; }

void ListEntryDialog::CBT_Click(int index)
{
    if (index != 1)
        return;
    // When Text3 yields EntryMode::None, the save below treats the row as new.
    const EntryMode mode = settings_common::entryModeFromText(Text3->text());
    const auto outcome = list_.Save(mode == EntryMode::None ? EntryMode::New : mode, nameBox()->text(),
                                    secondBox()->text(), this);
    // Only Saved empties the boxes and closes the dialog. EmptySecond sends focus to the second
    // box, and any other outcome sends it to the name box, so the dialog stays open for a
    // correction.
    switch (outcome) {
    case settings_common::SaveOutcome::Saved:
        Frame1->clear();
        Text3->clear();
        accept();
        break;
    case settings_common::SaveOutcome::EmptySecond:
        secondBox()->setFocus();
        break;
    default:
        nameBox()->setFocus();
        break;
    }
}

void ListEntryDialog::ctButton2_Click(int index)
{
    // Only index 0 exists. reject closes the dialog without saving.
    if (index == 0)
        reject();
}

GestioneUtenti::GestioneUtenti(SettingsProgram& program, NamedList& operators, QWidget* parent)
    : ListEntryDialog(program, operators, QStringLiteral("GestioneUtenti"), QStringLiteral("Gestione Utenti"), 7575,
                      3825, parent)
{
}

GestioneRadio::GestioneRadio(SettingsProgram& program, NamedList& radios, QWidget* parent)
    : ListEntryDialog(program, radios, QStringLiteral("GestioneRadio"), QStringLiteral("Gestione Radio"), 7800, 3975,
                      parent)
{
}

// ---- the panels ---------------------------------------------------------------------------------

ListPanel::ListPanel(SettingsProgram& program, const settings_common::NamedListKind& kind, const QString& objectName,
                     QWidget* parent)
    : StartPanel(program, objectName, -1, QString(), parent)
{
    // The list is parented to the panel, and the grid below views the list's model directly.
    list_ = new NamedList(program, kind, this);

    grid = new QTableView(this);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 240, 5295, 2895);
    grid->setModel(&list_->model());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole rows, one at a time, with no in-place editing, so rows change only through the entry
    // dialog or the delete button.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(255));
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, ui::toPixels(2000));
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // The list's row is set only when it differs. The list's own currentRowChanged
                // moves the grid back, and this check stops that round trip instead of letting it
                // loop.
                if (current.isValid() && current.row() != list_->currentRow())
                    list_->setCurrentRow(current.row());
            });
    connect(list_, &NamedList::currentRowChanged, this, [this](int row) {
        // A row outside 0..rowCount-1, such as -1, leaves the grid as it is. Otherwise the grid
        // moves only if it is not already on that row.
        if (row >= 0 && row < list_->rowCount() && grid->currentIndex().row() != row)
            grid->setCurrentIndex(list_->model().index(row, 0));
    });
}

void ListPanel::Open()
{
    // The list is read again each time the panel's command shows it.
    list_->refresh();
}

void ListPanel::ShowEntry(EntryMode mode)
{
    // Without a dialog runner, no dialog is shown at all.
    if (!program_.dialogs)
        return;
    // Change needs a current row, so an empty list or no selection makes it do nothing.
    if (mode == EntryMode::Change && (list_->isEmpty() || list_->currentRow() < 0))
        return;
    ListEntryDialog* dialog = makeEntryDialog();
    // For Change, the boxes start from the current row's two values. For New, they start empty.
    if (mode == EntryMode::Change) {
        dialog->nameBox()->setText(list_->currentName());
        dialog->secondBox()->setText(list_->currentSecond());
    }
    dialog->Text3->setText(settings_common::entryModeText(mode));
    // The dialog is run, then deleted at once, and entryClosed runs whatever the outcome.
    program_.dialogs->execModal(dialog);
    delete dialog;
    entryClosed();
}

UtentiBox::UtentiBox(SettingsProgram& program, QWidget* parent)
    : ListPanel(program, settings_common::kOperatorList, QStringLiteral("UtentiBox"), parent)
{
    Image8 = ui::label(this, QStringLiteral("Image8"));
    ui::place(Image8, 120, 3240, 1095, 1095);
    Image8->setScaledContents(true);
    Image8->setFrameShape(QFrame::StyledPanel);

    // The indices keep the group's member numbers: 3 New, 1 Change, 2 Delete. Slot 0 of ctButton2
    // stays null, and the buttons are spaced 1320 twips apart.
    const struct { int index; const char* caption; double left; } buttons[] = {
        {3, "&Nuovo", 1440},
        {1, "&Modifica", 2760},
        {2, "&Cancella", 4080},
    };
    for (const auto& b : buttons) {
        auto* button = ui::button(this, QStringLiteral("ctButton2"), b.index, QString::fromUtf8(b.caption));
        ui::place(button, b.left, 3600, 1215, 495);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { ctButton2_Click(index); });
        ctButton2[b.index] = button;
    }
    // Every change of current row reloads the photo.
    connect(list_, &NamedList::currentRowChanged, this, [this] { ShowCurrentPhoto(); });
}

void UtentiBox::ctButton2_Click(int index)
{
    switch (index) {
    case 3: ShowEntry(EntryMode::New); break;
    case 1: ShowEntry(EntryMode::Change); break;
    case 2: list_->DeleteCurrent(this); break;
    default: break;
    }
}

void UtentiBox::ShowCurrentPhoto()
{
    // With no current row the path stays empty, and so no picture is read.
    QString path = list_->currentRow() >= 0 ? list_->currentSecond() : QString();
    // A path stored relative to the program folder, as the shipped database has them.
    if (!path.isEmpty() && QFileInfo(path).isRelative() && !path.startsWith(u'\\'))
        path = files::joinPath(program_.ProgramFolder, QStringLiteral("\\") + path);
    ui::PictureOptions options;
    options.autoTransform = true;
    const QImage picture = ui::readPicture(path, options);
    // When no picture is read, the label is cleared so the previous row's photo does not stay.
    if (picture.isNull())
        Image8->clear();
    else
        Image8->setPixmap(QPixmap::fromImage(picture));
}

bool UtentiBox::photoShown() const
{
    // True only while the label holds a pixmap.
    return !Image8->pixmap().isNull();
}

ListEntryDialog* UtentiBox::makeEntryDialog()
{
    // The panel is the parent, but ShowEntry deletes the dialog as soon as it has run.
    return new GestioneUtenti(program_, *list_, this);
}

void UtentiBox::entryClosed()
{
    // However the dialog closed, the preview is cleared.
    Image8->clear();
}

RadioBox::RadioBox(SettingsProgram& program, QWidget* parent)
    : ListPanel(program, settings_common::kRadioList, QStringLiteral("RadioBox"), parent)
{
    // Same numbering as the operator panel, plus 4 for the preview. btnRadio slot 0 stays null.
    const struct { int index; const char* caption; double left; } buttons[] = {
        {3, "Nuovo", 120},
        {1, " Modifica", 1440},
        {2, "Cancella", 2760},
        {4, "Prova Radio", 4080},
    };
    for (const auto& b : buttons) {
        auto* button = ui::button(this, QStringLiteral("btnRadio"), b.index, QString::fromUtf8(b.caption));
        ui::place(button, b.left, 3360, 1215, 495);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { btnRadio_Click(index); });
        btnRadio[b.index] = button;
    }
}

void RadioBox::btnRadio_Click(int index)
{
    switch (index) {
    case 3: ShowEntry(EntryMode::New); break;
    case 1: ShowEntry(EntryMode::Change); break;
    case 2: list_->DeleteCurrent(this); break;
    // Plays the current row's address in a modal preview window.
    case 4: settings_common::PreviewRadioStream(program_, *list_, this); break;
    default: break;
    }
}

ListEntryDialog* RadioBox::makeEntryDialog()
{
    return new GestioneRadio(program_, *list_, this);
}

}  // namespace quevset3
