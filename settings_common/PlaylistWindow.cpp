/*
 * A modal dialog that builds one photo or video playlist editor from the kind and the settings
 * generation, then lets the user browse drives, folders and media files, choose a playlist file
 * from the program folder and edit its entries in a working list. The constructor places and wires
 * the controls and ends with Form_Load, which reads the photo interval, opens the start folder and
 * lists the playlists. Choosing a playlist sets active_, shows its path and loads its lines into
 * List2. The save, delete and default buttons all act on active_, while the add buttons use
 * lastPicked_ or File1's folder.
 */
#include "settings_common/PlaylistWindow.h"
#include "shared_windows/MsgForm.h"

#include "settings_common/FileLists.h"
#include "settings_common/Previews.h"
#include "settings_common/SalvaNuovoIM.h"
#include "settings_common/SettingsProgram.h"
#include "platform/dao/Dao.h"
#include "settings_data/PlaylistDefaults.h"
#include "platform/files/Paths.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

namespace settings_common {

namespace {
// Generation 3 refuses to store a default playlist path longer than this many characters, as its
// message says.
constexpr int kMaxDefaultPathChars = 254;

// Two paths name one file: the same canonical file, or, for files that do not exist, the same
// text without regard to case.
bool samePath(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a file that does not exist, so canonical paths are compared
    // only when both files exist. Otherwise the cleaned texts are compared: "C:/a/../B.qvi" and
    // "c:/b.QVI" match.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}
}  // namespace

PlaylistWindow::PlaylistWindow(SettingsProgram& program, records::PlaylistKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      kind_(kind)
{
    // These two flags decide the captions and which optional controls exist at all, so later code
    // checks those pointers for null.
    const bool photo = kind == records::PlaylistKind::Photo;
    const bool g3 = generation3();
    setObjectName(photo ? QStringLiteral("ImpostaFoto") : QStringLiteral("ImpostaVideo"));
    setWindowTitle(photo ? QStringLiteral("Impostazione Foto") : QStringLiteral("Impostazione Video"));
    setModal(true);
    // The window size is fixed, in the same units as the control rectangles below.
    ui::setFixedClientSize(this, 11040, 7920);
    // Only the older generation starts from the program-wide ChosenMediaFile. In generation 3
    // lastPicked_ starts empty, so "Aggiungi" adds nothing until a file is clicked.
    if (!g3)
        lastPicked_ = program.ChosenMediaFile;

    Label1[0] = ui::label(this, QStringLiteral("Label1"), 0,
                          photo ? QStringLiteral("File playlist immagini attiva :") : QStringLiteral("File playlist video attiva :"),
                          {120, 150, 2700, 255});
    // Shows the active playlist's full path; it can be selected with the mouse so the path can be
    // copied.
    Label1[1] = ui::label(this, QStringLiteral("Label1"), 1, QString(), {2880, 120, 8040, 315});
    Label1[1]->setFrameShape(QFrame::StyledPanel);
    Label1[1]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1[5] = ui::label(this, QStringLiteral("Label1"), 5, QStringLiteral("Disco / Cartelle"), {120, 540, 3255, 255});

    Drive1 = new DriveList(this);
    ui::name(Drive1, QStringLiteral("Drive1"));
    ui::place(Drive1, 120, 800, 3255, 330);
    Dir1 = new DirList(this);
    ui::name(Dir1, QStringLiteral("Dir1"));
    ui::place(Dir1, 120, 1200, 3255, 2280);
    File1 = new FileList(this);
    ui::name(File1, QStringLiteral("File1"));
    ui::place(File1, 3480, 800, 3255, 2680);
    // Several patterns are joined by semicolons.
    File1->setPattern(photo ? QStringLiteral("*.jpg") : QStringLiteral("*.wmv;*.avi;*.flv;*.mpg;*.mp4"));

    Command6 = ui::button(this, QStringLiteral("Command6"), -1, QStringLiteral("&Salva"), {6840, 540, 1935, 375});
    SalvaNuovo = ui::button(this, QStringLiteral("SalvaNuovo"), -1, QStringLiteral("&Salva in nuovo file"),
                            {8880, 540, 2040, 375});
    Command1 = ui::button(this, QStringLiteral("Command1"), -1,
                          photo ? QStringLiteral("&Aggiungi singola immagine") : QStringLiteral("&Aggiungi singolo video"),
                          {6840, 1000, 4080, 375});
    Command10 = ui::button(this, QStringLiteral("Command10"), -1,
                           photo ? QStringLiteral("&Inserisci tutte le immagini della lista")
                                 : QStringLiteral("&Inserisci tutti i video della lista"),
                           {6840, 1460, 4080, 375});
    // Text1 exists only in the photo window; Form_Load and Command89_Click read it only there.
    if (photo) {
        Label1[2] = ui::label(this, QStringLiteral("Label1"), 2,
                              g3 ? QStringLiteral("Tempo scorrimento immagine (secondi-circa)")
                                 : QStringLiteral("Tempo scorrimento immagine (millisecondi)"),
                              {6840, 1920, 4080, 255});
        Text1 = new QLineEdit(this);
        ui::name(Text1, QStringLiteral("Text1"));
        ui::place(Text1, 6840, 2220, 840, 330);
        // Only digits are accepted. Two digits cover generation 3's 1 to 60 seconds; nine cover
        // the older milliseconds.
        Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Text1));
        Text1->setMaxLength(g3 ? 2 : 9);
    }
    // In the generation 3 photo window Image1 replaces the two preview buttons. Elsewhere Image1
    // stays null, so no picture is drawn.
    if (photo && g3) {
        Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {7800, 2220, 3120, 1260});
        Image1->setFrameShape(QFrame::StyledPanel);
        Image1->setAlignment(Qt::AlignCenter);
    } else {
        // The photo window's previews stand under the slideshow interval box.
        const double top = photo ? 2640 : 1950;
        PreviewFolderButton = ui::button(this, QStringLiteral("PushButton1"), -1,
                                         g3 ? QStringLiteral("Anteprima file cartella selezionata") : QStringLiteral("Anteprima"),
                                         {6840, top, 4080, 375});
        PreviewListButton = ui::button(this, QStringLiteral("PushButton2"), -1,
                                       g3 ? QStringLiteral("Anteprima file in playlist") : QStringLiteral("Anteprima"),
                                       {6840, top + 460, 4080, 375});
    }

    Label3 = ui::label(this, QStringLiteral("Label3"), -1, QStringLiteral("Files presenti nella playlist selezionata"),
                       {120, 3600, 6615, 255});
    List2 = new QListWidget(this);
    ui::name(List2, QStringLiteral("List2"));
    ui::place(List2, 120, 3860, 6615, 3240);
    Label2 = ui::label(this, QStringLiteral("Label2"), -1, QStringLiteral("Files di impostazione presenti"),
                       {6840, 3600, 4080, 255});
    File2 = new FileList(this);
    ui::name(File2, QStringLiteral("File2"));
    ui::place(File2, 6840, 3860, 4080, 3240);
    File2->setPattern(records::PlaylistFile::pattern(kind));

    // The list's buttons from the left, each wide enough for its caption.
    const double row = 7260;
    // Each button's left edge is the previous one's left plus its width plus 60. With moveWidth
    // 600: Command3 at 2430, Command4 at 3090, Command9 at 3750, DeleteButton at 5310.
    const double moveWidth = g3 ? 600 : 1260;   // "Giù" / "Sposta Giù"
    Command2 = ui::button(this, QStringLiteral("Command2"), -1, QStringLiteral("&Elimina dalla PlayList"),
                          {120, row, 2250, 375});
    Command3 = ui::button(this, QStringLiteral("Command3"), -1,
                          g3 ? QStringLiteral("G&iù") : QStringLiteral("Sposta G&iù"), {2430, row, moveWidth, 375});
    Command4 = ui::button(this, QStringLiteral("Command4"), -1,
                          g3 ? (photo ? QStringLiteral(" S&u") : QStringLiteral("S&u")) : QStringLiteral("Sposta S&u"),
                          {2490 + moveWidth, row, moveWidth, 375});
    Command9 = ui::button(this, QStringLiteral("Command9"), -1, QStringLiteral("&Vuota PlayList"),
                          {2550 + 2 * moveWidth, row, 1500, 375});
    // DeleteButton exists only in generation 3; its connect below checks for null.
    if (g3)
        DeleteButton = ui::button(this, photo ? QStringLiteral("PushButton1") : QStringLiteral("PushButton3"), -1,
                                  photo ? QStringLiteral("Elimina .qvi") : QStringLiteral("Elimina .qvv"),
                                  {4110 + 2 * moveWidth, row, 1380, 375});
    Command89 = ui::button(this, QStringLiteral("Command89"), -1, QStringLiteral("Seleziona come Predefinito!"),
                           {7080, row, 2700, 375});
    Command89->setToolTip(QStringLiteral("Imposta il file QVI attivo come Predefinito"));
    Command5 = ui::button(this, QStringLiteral("Command5"), -1, QStringLiteral("C&hiudi"), {9840, row, 1080, 375});

    connect(Drive1, &DriveList::driveChanged, this, &PlaylistWindow::Drive1_Change);
    // The lambda drops the signal's argument, because Dir1_Change reads the path from Dir1 itself.
    connect(Dir1, &DirList::pathChanged, this, [this] { Dir1_Change(); });
    // A click, or the keyboard's choice, picks a file or a playlist.
    connect(File1, &FileList::fileClicked, this, [this](const QString& name) { File1_Click(File1->indexOf(name)); });
    connect(File2, &FileList::fileClicked, this, [this](const QString& name) { File2_Click(File2->indexOf(name)); });
    // The preview follows the chosen entry, whether mouse, keyboard or the window chose it.
    connect(List2, &QListWidget::currentRowChanged, this, &PlaylistWindow::List2_Click);
    connect(Command1, &QPushButton::clicked, this, &PlaylistWindow::Command1_Click);
    connect(Command10, &QPushButton::clicked, this, &PlaylistWindow::Command10_Click);
    connect(Command2, &QPushButton::clicked, this, &PlaylistWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PlaylistWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &PlaylistWindow::Command4_Click);
    connect(Command9, &QPushButton::clicked, this, &PlaylistWindow::Command9_Click);
    connect(Command6, &QPushButton::clicked, this, &PlaylistWindow::Command6_Click);
    connect(SalvaNuovo, &QPushButton::clicked, this, &PlaylistWindow::SalvaNuovo_Click);
    if (DeleteButton)
        connect(DeleteButton, &QPushButton::clicked, this, &PlaylistWindow::Delete_Click);
    connect(Command89, &QPushButton::clicked, this, &PlaylistWindow::Command89_Click);
    connect(Command5, &QPushButton::clicked, this, &PlaylistWindow::Command5_Click);
    if (PreviewFolderButton)
        connect(PreviewFolderButton, &QPushButton::clicked, this, &PlaylistWindow::PreviewFolder_Click);
    if (PreviewListButton)
        connect(PreviewListButton, &QPushButton::clicked, this, &PlaylistWindow::PreviewList_Click);

    // Form_Load runs last, so every control and connection exists before the lists are filled and
    // the first playlist is loaded.
    ui::centreOnScreen(this, parent);
    Form_Load();
}

PlaylistWindow::~PlaylistWindow() = default;

bool PlaylistWindow::generation3() const
{
    // Any generation numbered 3 or higher follows the generation 3 rules.
    return program_.generation.number >= 3;
}

QString PlaylistWindow::programFile(const QString& name) const
{
    return joinFolderFile(program_.ProgramFolder, name);
}

settings::PlaylistDefault PlaylistWindow::defaultKind() const
{
    return kind_ == records::PlaylistKind::Photo ? settings::PlaylistDefault::Photo : settings::PlaylistDefault::Video;
}

QString PlaylistWindow::missingFilesListPath() const
{
    return files::resolveCase(programFile(records::MissingFilesList::fileName(kind_)));
}

// Returns the entries in display order, which is the order save and save-as write them.
QStringList PlaylistWindow::entries() const
{
    QStringList out;
    for (int i = 0; i < List2->count(); ++i)
        out << List2->item(i)->text();
    return out;
}

void PlaylistWindow::message(const QStringList& lines)
{
    // The false form shows a plain notice; Delete_Click uses the true form and reads the answer.
    showMessage(program_, lines, false, this);
}

// ---- opening ----------------------------------------------------------------------------------

void PlaylistWindow::Form_Load()
{
    if (Text1) {
        // The interval: seconds in generation 3 (tempo / 1000), milliseconds as stored in generation 2.
        Text1->setText(QStringLiteral("0"));
        try {
            if (const std::optional<double> ms = settings::readPhotoInterval(program_.settingsFile())) {
                const double shown = generation3() ? *ms / 1000.0 : *ms;
                Text1->setText(QString::number(shown, 'g', 15));
            }
        } catch (const dao::Error& e) {
            message({QStringLiteral("Impostazioni non leggibili !"), e.description()});
        }
    }
    // Browsing starts in the program's working directory, or in the process's current folder when
    // that is empty.
    const QString start = program_.WorkingDirectory.isEmpty() ? QDir::currentPath() : program_.WorkingDirectory;
    Drive1->selectDriveOf(start);
    Dir1->setPath(start);
    // Called directly so File1 lists the start folder without depending on a signal from Dir1.
    Dir1_Change();
    ListPlaylists();
}

// ---- playlists --------------------------------------------------------------------------------

void PlaylistWindow::ListPlaylists()
{
    // Listing the program folder makes its first playlist active and loads it. With none, active_
    // is cleared, so save, delete and default return early; List2 keeps its entries.
    File2->setPath(program_.ProgramFolder);
    if (File2->count() > 0) {
        File2_Click(0);
    } else {
        active_.clear();
        Label1[1]->clear();
    }
}

void PlaylistWindow::File2_Click(int row)
{
    // An empty name means no file stands at that row, for instance a -1 from indexOf, and ends the
    // click.
    const QString name = File2->fileName(row);
    if (name.isEmpty())
        return;
    // Moving File2's selection here is done with its signals blocked, so File2 raises nothing
    // while this click is handled.
    if (File2->currentRow() != row) {
        const QSignalBlocker quiet(File2);
        File2->setCurrentRow(row);
    }
    active_ = programFile(name);
    Label1[1]->setText(active_);
    LoadPlaylist();
}

void PlaylistWindow::LoadPlaylist()
{
    if (!records::PlaylistFile::hasExtension(active_, kind_))
        return;   // not a playlist of this kind: the working list keeps its entries
    // A read failure leaves the working list exactly as it was.
    const std::optional<QStringList> lines = records::PlaylistFile::read(active_);
    if (!lines) {
        message({QStringLiteral("PlayList non leggibile !"), QFileInfo(active_).fileName()});
        return;
    }
    List2->clear();
    QStringList missing;
    // Every line is listed, even a missing file; missing ones are also collected for the report.
    for (const QString& entry : *lines) {
        if (!files::fileExists(entry))
            missing << entry;
        List2->addItem(entry);
    }
    // Choosing the first entry also shows its picture in the generation 3 photo window, through
    // currentRowChanged.
    if (List2->count() > 0)
        ChooseEntry(0);
    if (!generation3())
        return;   // the older program makes no missing-files report

    // The list lies in the program folder, beside the playlists, whatever the working directory.
    const QString listPath = missingFilesListPath();
    // The list is written on every generation 3 load, also when nothing is missing, before the
    // empty check below.
    const bool written = records::MissingFilesList::write(listPath, missing);
    if (missing.isEmpty())
        return;
    ui::MessageBoxRequest box;
    // The carriage return splits the notice into two lines.
    box.text = QStringLiteral("Uno o più files mancanti.") + QLatin1Char('\r') + QStringLiteral("Verrà visualizzata la lista !");
    box.title = QStringLiteral("Quevora3");
    box.buttons = ui::Buttons::Ok;
    box.icon = ui::Icon::Information;
    program_.dialogs->messageBox(this, box);
    if (!written) {
        message({QStringLiteral("Lista dei file mancanti non scritta !"), listPath});
        return;
    }
    ui::SystemDesktopOpener system;
    // The program's own opener is used when it has one; otherwise the system opener, which lives
    // until the function returns.
    ui::DesktopOpener& opener = program_.desktop ? *program_.desktop : static_cast<ui::DesktopOpener&>(system);
    // When the file cannot be opened, its path is shown so the user can find it.
    if (!opener.openFile(listPath))
        message({QStringLiteral("Lista dei file mancanti in:"), listPath});
}

// ---- media side -------------------------------------------------------------------------------

void PlaylistWindow::Drive1_Change(const QString& root)
{
    // A new drive moves Dir1 to that root; Dir1's pathChanged connection then carries the change
    // on to File1.
    Dir1->setPath(root);
}

void PlaylistWindow::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void PlaylistWindow::File1_Click(int row)
{
    const QString name = File1->fileName(row);
    if (name.isEmpty())
        return;
    if (File1->currentRow() != row) {
        const QSignalBlocker quiet(File1);
        File1->setCurrentRow(row);
    }
    // In the older generation the pick is also stored in the program, so it outlives this window.
    lastPicked_ = joinFolderFile(File1->path(), name);
    if (!generation3())
        program_.ChosenMediaFile = lastPicked_;
    // Only the generation 3 photo window has Image1, so only it previews on a click.
    if (Image1)
        ShowPicture(lastPicked_);
}

void PlaylistWindow::List2_Click(int row)
{
    // A row of -1 arrives when the list is emptied, and nothing is shown.
    if (row < 0 || row >= List2->count())
        return;
    if (Image1)
        ShowPicture(List2->item(row)->text());
}

void PlaylistWindow::ShowPicture(const QString& path)
{
    // The picture is stretched to the box; a null pixmap means it could not be read.
    const QPixmap pm = stretchedPicture(path, Image1->size());
    if (pm.isNull())
        Image1->clear();   // a missing or unreadable picture leaves the box empty
    else
        Image1->setPixmap(pm);
}

void PlaylistWindow::ChooseEntry(int row)
{
    // The explicit selection matters: remove and move act only when the current item is also
    // selected.
    List2->setCurrentRow(row);
    if (QListWidgetItem* it = List2->item(row))
        it->setSelected(true);
}

// ---- working list -----------------------------------------------------------------------------

void PlaylistWindow::Command1_Click()
{
    // The same path can be added more than once; entries are not checked against each other.
    if (!lastPicked_.isEmpty())
        List2->addItem(lastPicked_);
}

void PlaylistWindow::Command10_Click()
{
    // One separator between folder and name, also when the folder is the root.
    for (int i = 0; i < File1->count(); ++i)
        List2->addItem(joinFolderFile(File1->path(), File1->fileName(i)));
}

void PlaylistWindow::Command2_Click()
{
    const int r = List2->currentRow();
    // Acts only on a selected current entry. Afterwards the first entry, not a neighbour, becomes
    // the chosen one.
    if (List2->count() == 0 || r < 0 || !List2->item(r)->isSelected())
        return;
    delete List2->takeItem(r);
    if (List2->count() > 0)
        ChooseEntry(0);
}

void PlaylistWindow::Command3_Click()
{
    const int r = List2->currentRow();
    // The last entry cannot move down: with 3 entries, r = 2 returns.
    if (r < 0 || r >= List2->count() - 1 || !List2->item(r)->isSelected())
        return;
    // takeItem detaches the item without deleting it. It is reinserted one row lower and kept
    // current and selected, so repeated clicks keep moving the same entry.
    QListWidgetItem* it = List2->takeItem(r);
    List2->insertItem(r + 1, it);
    List2->setCurrentRow(r + 1);
    it->setSelected(true);
}

void PlaylistWindow::Command4_Click()
{
    const int r = List2->currentRow();
    // The first entry (r = 0) cannot move up.
    if (r <= 0 || r >= List2->count() || !List2->item(r)->isSelected())
        return;
    QListWidgetItem* it = List2->takeItem(r);
    List2->insertItem(r - 1, it);
    List2->setCurrentRow(r - 1);
    it->setSelected(true);
}

void PlaylistWindow::Command9_Click()
{
    // Only the working list is emptied; the playlist file changes only when it is saved.
    List2->clear();
}

// ---- saving -----------------------------------------------------------------------------------

void PlaylistWindow::Command6_Click()
{
    // An empty working list is never written, so this button cannot blank a playlist file.
    if (List2->count() == 0 || active_.isEmpty())
        return;
    // The target keeps the active file's name with this kind's extension.
    const QString target = records::PlaylistFile::withExtension(active_, kind_);
    if (!records::PlaylistFile::write(target, entries()))
        message({QStringLiteral("PlayList non salvata !"), QFileInfo(target).fileName()});
}

void PlaylistWindow::SalvaNuovo_Click()
{
    if (List2->count() == 0)
        return;
    // The block ends the dialog before the chooser is read again. savedName is empty when nothing
    // was saved.
    QString saved;
    {
        SalvaNuovoIM dialog(program_, kind_, entries(), this);
        program_.dialogs->execModal(&dialog);
        saved = dialog.savedName();
    }
    // The chooser is read again; the new playlist (or, after "&Annulla", the one active before)
    // is the active one and the one shown.
    const QString previous = active_.isEmpty() ? QString() : QFileInfo(active_).fileName();
    File2->refresh();
    // indexOf matches file names; -1, when neither name is listed any more, falls back to the
    // first playlist.
    const int row = File2->indexOf(saved.isEmpty() ? previous : saved);
    if (row >= 0) {
        File2_Click(row);
    } else {
        ListPlaylists();
    }
}

void PlaylistWindow::Delete_Click()
{
    if (File2->count() == 0 || active_.isEmpty())
        return;
    // The default playlist gets a stronger question warning that the server module would lose it.
    const bool isDefault = isDefaultPlaylist(active_);
    const QStringList question = isDefault
        ? QStringList{QStringLiteral("Cancello la PlayList predefinita ?"), QStringLiteral("Il Modulo Server non la troverà più.")}
        : QStringList{QStringLiteral("Cancello la PlayList selezionata ?")};
    // The close answer means "do not delete".
    if (showMessage(program_, question, true, this) == MsgForm::kAnswerClose)
        return;
    // A file that is already gone counts as deleted, and the window goes on to refresh.
    if (QFileInfo::exists(active_) && !QFile::remove(active_)) {
        message({QStringLiteral("PlayList non cancellata !"), QFileInfo(active_).fileName()});
        return;
    }
    // The working list is emptied before the chooser loads the next playlist, so none of the
    // deleted file's entries remain.
    List2->clear();
    File2->refresh();
    File2->setFocus();
    ListPlaylists();
}

bool PlaylistWindow::isDefaultPlaylist(const QString& path) const
{
    try {
        const QString stored = settings::readDefaultPlaylist(program_.settingsFile(), defaultKind());
        // An empty stored value never matches; otherwise samePath decides.
        return !stored.isEmpty() && samePath(stored, path);
    } catch (const dao::Error&) {
        return false;   // a database that cannot be read names no default
    }
}

void PlaylistWindow::Command89_Click()
{
    if (active_.isEmpty())
        return;
    const bool photo = kind_ == records::PlaylistKind::Photo;
    // Only a playlist with this kind's extension can become the default.
    if (!records::PlaylistFile::hasExtension(active_, kind_))
        return;
    // The length limit applies only in generation 3.
    if (generation3() && active_.size() > kMaxDefaultPathChars) {
        message({QStringLiteral("Percorso della PlayList troppo lungo !"), QStringLiteral("Inserirne uno non maggiore di 254 chrs")});
        return;
    }
    double tempo = 0;
    if (photo) {
        const double typed = Text1->text().isEmpty() ? 0 : Text1->text().toDouble();
        if (generation3()) {
            // Generation 3 takes 1 to 60 seconds and stores milliseconds: 5 becomes 5000.
            if (typed == 0 || typed > 60) {
                message({QStringLiteral("Impostare valore compreso fra 1 e 60")});
                return;
            }
            tempo = std::nearbyint(typed) * 1000.0;
        } else {
            // The display steps its slideshow every `tempo` ms: 0 (or an empty field) would stop it.
            if (typed < 1) {
                message({QStringLiteral("Impostare un tempo di scorrimento"), QStringLiteral("di almeno 1 millisecondo !")});
                return;
            }
            // The older generation stores the milliseconds as typed, for example 2500.
            tempo = typed;
        }
    }
    // The video window passes no interval, only the path.
    const settings::Outcome stored = settings::storeDefaultPlaylist(
        program_.settingsFile(), defaultKind(), active_, photo ? std::optional<double>(tempo) : std::nullopt);
    // A settings table without its single record gets its own message; other failures show the
    // outcome's text.
    if (stored.kind == settings::Outcome::Kind::NoRecord) {
        message({QStringLiteral("Tabella Configurazione senza record !"), QStringLiteral("PlayList non impostata.")});
        return;
    }
    if (!stored.ok()) {
        message({QStringLiteral("PlayList non impostata !"), stored.text});
        return;
    }
    message({QStringLiteral("PlayList impostata come predefinita !")});
}

void PlaylistWindow::Command5_Click()
{
    // reject passes through done, so closing is emitted here as well.
    reject();
}

// ---- previews ---------------------------------------------------------------------------------

void PlaylistWindow::PreviewFolder_Click()
{
    // An empty path means no file is chosen in File1, and nothing is previewed.
    const QString path = File1->chosenPath();
    if (path.isEmpty())
        return;
    if (kind_ == records::PlaylistKind::Video)
        showVideoPreview(program_, path, this);
    else
        showPicturePreview(program_, path, this);
}

void PlaylistWindow::PreviewList_Click()
{
    // Without a current entry there is nothing to preview.
    const int r = List2->currentRow();
    if (List2->count() == 0 || r < 0)
        return;
    const QString path = List2->item(r)->text();
    if (kind_ == records::PlaylistKind::Video)
        showVideoPreview(program_, path, this);
    else
        showPicturePreview(program_, path, this);
}

void PlaylistWindow::done(int r)
{
    // QDialog sends accept, reject and the title-bar close through done, so closing is emitted
    // once for each way out.
    emit closing();
    QDialog::done(r);
}

void showPlaylistWindow(SettingsProgram& program, records::PlaylistKind kind, QWidget* parent,
                        const std::function<void()>& onClosing)
{
    // The subclass follows the kind. The unique_ptr destroys the window once the modal run
    // returns, so each call builds it afresh.
    std::unique_ptr<PlaylistWindow> w;
    if (kind == records::PlaylistKind::Photo)
        w = std::make_unique<ImpostaFoto>(program, parent);
    else
        w = std::make_unique<ImpostaVideo>(program, parent);
    if (onClosing)
        QObject::connect(w.get(), &PlaylistWindow::closing, w.get(), onClosing);
    program.dialogs->execModal(w.get());
}

}  // namespace settings_common
