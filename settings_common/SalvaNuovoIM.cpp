/*
 * Runs the dialog that names a new playlist and writes the given entries into that file in the
 * program folder. The constructor builds the widgets and routes the name box's key presses through
 * eventFilter. eventFilter uses acceptsKey and typedText to keep only allowed characters, and in
 * generation 2 it turns small letters into capitals. PushButton1_Click checks the name, adds the
 * kind's extension and asks before overwriting. It then writes the list, records the file name for
 * savedName() and accepts. Command5_Click rejects.
 */
#include "settings_common/SalvaNuovoIM.h"
#include "shared_windows/MsgForm.h"

#include "settings_common/FileLists.h"
#include "settings_common/SettingsProgram.h"
#include "platform/files/Paths.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace settings_common {

SalvaNuovoIM::SalvaNuovoIM(SettingsProgram& program, records::PlaylistKind kind, QStringList entries,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      kind_(kind),
      entries_(std::move(entries))
{
    setObjectName(QStringLiteral("SalvaNuovoIM"));
    setWindowTitle(QStringLiteral("Salva PlayList in nuovo File"));
    setModal(true);
    ui::setFixedClientSize(this, 5400, 1950);

    GroupBox1 = new QGroupBox(QStringLiteral("Inserire nome del file"), this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 120, 5160, 975);
    FE = new QLineEdit(GroupBox1);
    ui::name(FE, QStringLiteral("FE"));
    ui::place(FE, 120, 360, 4200, 375);
    FE->setContextMenuPolicy(Qt::NoContextMenu);   // names are typed, not pasted
    // Every key press in the name box reaches eventFilter before the line edit sees it.
    FE->installEventFilter(this);
    Label1 = ui::label(GroupBox1, QStringLiteral("Label1"), -1,
                       kind == records::PlaylistKind::Photo ? QStringLiteral("qvi") : QStringLiteral("qvv"),
                       {4380, 405, 660, 285});
    Label2 = ui::label(this, QStringLiteral("Label2"), -1,
                       kind == records::PlaylistKind::Photo ? QStringLiteral("Foto") : QStringLiteral("Video"),
                       {120, 1260, 1200, 285});
    // Built but kept hidden; only Label1's extension is shown beside the name box.
    Label2->setVisible(false);

    PushButton1 =
        ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral("C&onferma"), {2640, 1200, 1215, 495});
    Command5 = ui::button(this, QStringLiteral("Command5"), -1, QStringLiteral("&Annulla"), {3960, 1200, 1215, 495});
    connect(PushButton1, &QPushButton::clicked, this, &SalvaNuovoIM::PushButton1_Click);
    connect(Command5, &QPushButton::clicked, this, &SalvaNuovoIM::Command5_Click);
}

bool SalvaNuovoIM::acceptsKey(QChar c) const
{
    // Generation 3 keeps only 0-9 and a-z; for example 'A', '-' and '.' are dropped.
    if (program_.generation.number >= 3)
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    // Generation 2 keeps any printable character except the two path separators.
    return c.isPrint() && c != QLatin1Char('/') && c != QLatin1Char('\\');
}

QChar SalvaNuovoIM::typedText(QChar c) const
{
    if (program_.generation.number < 3 && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return c.toUpper();
    return c;
}

bool SalvaNuovoIM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FE && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (program_.generation.number >= 3)
            QGuiApplication::clipboard()->clear();   // every key press empties the clipboard
        switch (k->key()) {
        case Qt::Key_Backspace: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
        case Qt::Key_Delete: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Editing, moving and dialog keys go on to the name box as usual, without the
            // character checks.
            return false;
        default:
            break;
        }
        const QString t = k->text();
        if (t.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;   // pastes, shortcuts and other keys are dropped
        const QChar c = t.at(0);
        if (!acceptsKey(c))
            return true;
        const QChar out = typedText(c);
        // When the character changes (generation 2: 'a' becomes 'A'), the capital is inserted here
        // and the original key press is swallowed. Otherwise the key goes on unchanged.
        if (out != c) {
            FE->insert(QString(out));
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void SalvaNuovoIM::PushButton1_Click()
{
    const QString typed = FE->text();
    // An empty name only shows a message, and the dialog stays open.
    if (typed.isEmpty()) {
        showMessage(program_, {QStringLiteral("Inserire un nome per il file !")}, false, this);
        return;
    }
    // Names with a path separator, and the folder names "." and "..", are refused before the
    // playlist file's own name check.
    if (typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')) || typed == QLatin1String(".")
        || typed == QLatin1String("..") || !records::PlaylistFile::isWritableName(typed)) {
        showMessage(program_, {QStringLiteral("Nome del file non valido !")}, false, this);
        return;
    }
    const QString name = records::PlaylistFile::withExtension(typed, kind_);
    const QString path = files::resolveCase(joinFolderFile(program_.ProgramFolder, name));
    // An existing file is replaced only when the question window's answer is not kAnswerClose.
    if (files::fileExists(path)) {
        if (showMessage(program_, {QStringLiteral("File già presente !"), QStringLiteral("Lo sovrascrivo ?")}, true,
                        this) == MsgForm::kAnswerClose)
            return;   // the name box keeps the name; the user may change it
    }
    // A failed write keeps the dialog open and leaves savedName() as it was.
    if (!records::PlaylistFile::write(path, entries_)) {
        showMessage(program_, {QStringLiteral("PlayList non salvata !"), QStringLiteral("Controllare la cartella del programma.")},
                    false, this);
        return;
    }
    // Only the file name is kept, not the folder: the name with its extension, as resolveCase
    // returned it. The caller reads it through savedName() after the dialog is accepted.
    savedName_ = QFileInfo(path).fileName();
    accept();
}

void SalvaNuovoIM::Command5_Click()
{
    reject();
}

}  // namespace settings_common
