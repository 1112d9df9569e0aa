/*
 * Runs the decorations window. The option buttons pick a kind, ReadList fills the one-column grid
 * with that kind's rows from the settings file, and choosing a row builds the picture's path from
 * the program folder, the kind's folder and the row's text, then shows a stretched preview. kind_
 * is the shared state: it decides which rows are read and which folder pictures are looked up and
 * copied into. Adding copies a picked file into the kind's folder and then records a row; deleting
 * removes a row by its ID after a confirmation and refuses presets. Each successful change
 * re-reads the list afterwards.
 */
#include "settings3/display_content/Elementi.h"
#include "shared_windows/MsgForm.h"
#include "settings3/display_content/GridRows.h"

#include "settings_common/FileLists.h"
#include "settings_common/Previews.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/StartWindow.h"
#include "platform/dao/Dao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace quevset3 {

namespace {
// Role under which each grid item keeps its row's ID. It equals the Qt::UserRole that fillGridRows
// writes, and PushButton1_Click reads it back to delete.
constexpr int kIdRole = Qt::UserRole;
}  // namespace

// Maps the 1-based kind_ to its folder under the program folder. For example, kind 2 gives
// "\QV3Decorazioni\Banner". Any other value gives an empty string.
QString Elementi::kindFolder(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("\\QV3Decorazioni\\Cornici");
    case 2: return QStringLiteral("\\QV3Decorazioni\\Banner");
    case 3: return QStringLiteral("\\QV3Decorazioni\\Elementi");
    default: return {};
    }
}

// Builds the fixed layout, wires the controls, centres the window and then runs Form_Load, so the
// dialog opens with the frames already listed.
Elementi::Elementi(settings_common::SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program)
{
    setObjectName(QStringLiteral("Elementi"));
    setWindowTitle(QStringLiteral("Decorazioni"));
    setModal(true);
    ui::setFixedClientSize(this, 8280, 5640);

    GroupBox1 = new QGroupBox(QStringLiteral("Tipo di decorazione"), this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 120, 3975, 615);
    const QString captions[3] = {QStringLiteral(" Cornici"), QStringLiteral(" Banner"), QStringLiteral("Elementi")};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new ui::OptionButton(captions[i], GroupBox1);
        ui::name(rb, QStringLiteral("RB1"), i);
        ui::place(rb, 120 + 1260 * i, 270, 1215, 285);
        // The kind is listed however it is chosen: a click, the keys, an accessibility client's
        // action or code; the add records into the kind listed.
        connect(rb, &ui::OptionButton::Click, this, [this, i] { RB1_Click(i); });
        RB1[i] = rb;
    }
    // Checks the first option before Form_Load, which sets kind_ to 1 to match it.
    settings_common::selectOption({RB1[0], RB1[1], RB1[2]}, 0);

    grid = new QTableWidget(0, 1, this);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 840, 3975, 3600);
    grid->setHorizontalHeaderLabels({QStringLiteral("File")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height of 255 converted by ui::toPixels, the same unit as the numbers given to
    // ui::place.
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(255));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // A change of current row (by keys, or by setCurrentCell from chooseGridRow) refreshes the
    // preview. So does a click on the row that is already current. ReadList blocks these signals
    // while refilling, so it calls grid_RowChosen itself.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { grid_RowChosen(); });
    connect(grid, &QTableWidget::cellClicked, this, [this](int, int) { grid_RowChosen(); });

    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {4440, 240, 3615, 3495});
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    PushButton3 = ui::button(this, QStringLiteral("PushButton3"), -1, QStringLiteral("Anteprima"),
                             {4440, 3840, 3615, 420});

    IlFileX = new QLineEdit(this);
    ui::name(IlFileX, QStringLiteral("IlFileX"));
    ui::place(IlFileX, 120, 4560, 8040, 315);
    // Read-only because it only shows the path picked in PushButton2_Click, which then reads the
    // path back from this field.
    IlFileX->setReadOnly(true);

    PushButton1 = ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral("&Elimina"),
                             {120, 5040, 1335, 420});
    PushButton2 = ui::button(this, QStringLiteral("PushButton2"), -1,
                             QStringLiteral("&Aggiungi nel DB e nella cartella di destinazione"),
                             {1560, 5040, 5040, 420});
    Command5 = ui::button(this, QStringLiteral("Command5"), -1, QStringLiteral("C&hiudi"), {6720, 5040, 1440, 420});
    connect(PushButton1, &QPushButton::clicked, this, &Elementi::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, this, &Elementi::PushButton2_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Elementi::PushButton3_Click);
    connect(Command5, &QPushButton::clicked, this, &Elementi::Command5_Click);

    ui::centreOnScreen(this, parent);
    Form_Load();
}

Elementi::~Elementi() = default;

void Elementi::message(const QStringList& lines)
{
    settings_common::showMessage(program_, lines, false, this);
}

void Elementi::Form_Load()
{
    // Resets to frames. kind_ and the checked option must stay in step, because kind_ picks both
    // the rows and the folder.
    kind_ = 1;
    settings_common::selectOption({RB1[0], RB1[1], RB1[2]}, 0);
    ReadList();
}

void Elementi::ReadList(const QString& selectFile)
{
    // Signals stay blocked through the refill and the choice of row. The preview is then drawn
    // once, by the explicit grid_RowChosen at the end, and not for each intermediate current row.
    const QSignalBlocker block(grid);
    grid->setRowCount(0);
    try {
        std::vector<GridRow> rows;
        // A new Decorations object on the settings file serves each read. Rows keep the stored
        // order and carry the ID as their hidden value.
        for (const settings::Decoration& d : settings::Decorations(program_.settingsFile()).read(kind_))
            rows.emplace_back(d.file, d.id);
        fillGridRows(grid, rows);
    } catch (const dao::Error& e) {
        // A failed read leaves an empty grid, so chooseGridRow returns -1 and grid_RowChosen
        // clears the preview.
        grid->setRowCount(0);
        message({QStringLiteral("Elenco decorazioni non leggibile !"), e.description()});
    }
    // When selectFile is empty (the default) or not listed, the first row is picked. After an add
    // it is the recorded name, so the new picture becomes current.
    chooseGridRow(grid, selectFile);
    grid_RowChosen();
}

QString Elementi::currentPicture() const
{
    // No current row, or an empty grid, gives "", which every caller takes as nothing chosen.
    // Example: kind 2, row text "logo.jpg" and program folder P give joinPath(P,
    // "\QV3Decorazioni\Banner\logo.jpg").
    const int r = grid->currentRow();
    if (r < 0 || r >= grid->rowCount() || !grid->item(r, 0))
        return {};
    return files::joinPath(program_.ProgramFolder, kindFolder(kind_) + QLatin1Char('\\') + grid->item(r, 0)->text());
}

void Elementi::RB1_Click(int index)
{
    // Indices outside the three options are ignored, so kind_ stays within 1..3.
    if (index < 0 || index > 2)
        return;
    // Called from code too: the option is shown selected without running its Click a second time.
    if (!RB1[index]->isChecked())
        settings_common::selectOption({RB1[0], RB1[1], RB1[2]}, index);
    // Option index 0..2 becomes kind 1..3, the numbering that kindFolder and the stored rows use.
    kind_ = index + 1;
    ReadList();
}

void Elementi::grid_RowChosen()
{
    const QString path = currentPicture();
    if (path.isEmpty()) {
        Image1->clear();
        return;
    }
    // Scaled to the label's current size. A null pixmap is the only sign that the load failed.
    const QPixmap pm = settings_common::stretchedPicture(path, Image1->size());
    if (pm.isNull())
        Image1->setText(QStringLiteral("Immagine non presente"));   // the row's file is missing or unreadable
    else
        Image1->setPixmap(pm);
}

void Elementi::PushButton3_Click()
{
    const QString path = currentPicture();
    if (path.isEmpty())
        return;
    settings_common::showPicturePreview(program_, path, this);
}

void Elementi::PushButton1_Click()
{
    const int r = grid->currentRow();
    // Nothing is deleted when the grid is empty or has no current row.
    if (grid->rowCount() == 0 || r < 0 || !grid->item(r, 0))
        return;
    // The row is identified by the ID kept with it when the list was filled, not by its file name.
    const qlonglong id = grid->item(r, 0)->data(kIdRole).toLongLong();
    if (settings::Decorations::isPreset(id)) {
        message({QStringLiteral("Impossibile cancellare Immagini"), QStringLiteral("preimpostate nel software !")});
        return;
    }
    // kAnswerClose is the refusal; any other answer goes on to delete.
    if (settings_common::showMessage(program_, {QStringLiteral("Cancello immagine evidenziata ?")}, true, this)
        == MsgForm::kAnswerClose)
        return;
    try {
        // If the removal fails, the message is shown and the list is not re-read, so the grid
        // still shows the row.
        settings::Decorations(program_.settingsFile()).remove(id);
    } catch (const dao::Error& e) {
        message({QStringLiteral("Immagine non cancellata !"), e.description()});
        return;
    }
    // Re-read with no name, so the first row becomes current.
    ReadList();
    message({QStringLiteral("Immagine cancellata !")});
}

void Elementi::PushButton2_Click()
{
    const std::optional<QString> chosen = program_.dialogs->openFileName(
        this, QStringLiteral("Selezionare il file da inserire in Decorazioni"), program_.ProgramFolder,
        QStringLiteral("(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    // A cancelled dialog clears the field, and the source path is then read back from it, so a
    // cancel ends the add below.
    IlFileX->setText(chosen.value_or(QString()));
    const QString source = IlFileX->text();
    // A path with no file name part gives an empty name and is refused in the same way as a
    // cancel.
    const QString name = QFileInfo(source).fileName();
    if (source.isEmpty() || name.isEmpty())
        return;
    const QString failed = QStringLiteral("Controllare la procedura ed eseguirla nuovamente !");
    // Only a regular file is copied: a FIFO or a device would hold the window in the copy.
    if (files::checkRegular(source) != files::ReadError::None) {
        message({QStringLiteral("File non presente !"), failed});
        return;
    }

    // The copy first: the row is recorded only once its picture is in the kind's folder.
    const QString folder = files::joinPath(program_.ProgramFolder, kindFolder(kind_));
    // mkpath also succeeds when the folder already exists; only a failure to create it stops the
    // add.
    if (!QDir().mkpath(folder)) {
        message({failed});
        return;
    }
    const QString target = files::resolveCase(settings_common::joinFolderFile(folder, name));
    // The recorded name is taken from the resolved target, so the row uses the name the file has
    // in the folder.
    const QString recorded = QFileInfo(target).fileName();
    // A picture picked from inside the kind's folder is the target itself: nothing is copied and
    // the row is only recorded. canonicalFilePath is empty for a missing target, while the source
    // exists, so a new file never counts as the same file.
    const bool sameFile = QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath();
    bool created = false;
    if (!sameFile) {
        if (QFileInfo::exists(target)
            && settings_common::showMessage(program_, {QStringLiteral("File già presente nella cartella !"), QStringLiteral("Lo sostituisco ?")},
                                            true, this) == MsgForm::kAnswerClose)
            return;   // the file in the folder and the table stay as they are
        // Records whether this add creates a new file. A failed record then removes only a file
        // this add brought in, never a file it replaced.
        created = !QFileInfo::exists(target);
        // Copied beside the target, then renamed over it: a failed copy leaves the old picture.
        const QString part = target + QStringLiteral(".part");
        // Clears a leftover ".part" from an earlier attempt, because QFile::copy does not
        // overwrite an existing file.
        QFile::remove(part);
        // Each step runs only if the one before succeeded. The old target is removed just before
        // the rename, because QFile::rename does not replace an existing file.
        const bool ok = QFile::copy(source, part) && (!QFileInfo::exists(target) || QFile::remove(target))
            && QFile::rename(part, target);
        if (!ok) {
            QFile::remove(part);
            message({failed});
            return;
        }
    }

    try {
        settings::Decorations(program_.settingsFile()).record(kind_, recorded);   // a replaced picture keeps its row
    } catch (const dao::Error& e) {
        if (created)
            QFile::remove(target);   // no row: no new file left behind either
        message({failed, e.description()});
        return;
    }
    // Re-reads the list with the recorded name, so the new or replaced picture is current and
    // previewed.
    ReadList(recorded);
    message({QStringLiteral("Memorizzazione e Copia effettuate !")});
}

void Elementi::Command5_Click()
{
    // Closes through reject, which ends in done, so closing is emitted.
    reject();
}

void Elementi::done(int r)
{
    // Every way of closing (Chiudi, the title bar's close button, Esc) passes through done, so
    // closing is emitted for each of them before the dialog ends.
    emit closing();
    QDialog::done(r);
}

void showElementi(settings_common::SettingsProgram& program, QWidget* parent, const std::function<void()>& onClosing)
{
    // Runs the window modally on the stack. onClosing is connected with the window as its context,
    // so it is called from done while w still exists.
    Elementi w(program, parent);
    if (onClosing)
        QObject::connect(&w, &Elementi::closing, &w, onClosing);
    program.dialogs->execModal(&w);
}

}  // namespace quevset3
