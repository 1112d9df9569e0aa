/*
 * Lets the operator choose the shared folder and this console's counter, and saves both to the
 * path record "percorsi.txt" in the working directory. Each showing refills the folder box from
 * that record, or with the kNoFolder text when the record cannot be read; the counter buttons are
 * not set from it. The picker button opens the folder chooser on the box's folder, and Save checks
 * the box and the buttons before it writes. Only a successful write sets saved_ and accepts, and
 * Form1::RunPathDialog then ends the program; Chiudi, or any failed save, leaves saved_ false.
 */
#include "operator_console/ImpoRete.h"

#include "shared_windows/MsgForm.h"
#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "records/CallFiles.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quevdesk {

namespace {

// Text shown in the folder box when no folder is known. PickSharedFolder and Save compare the box
// against it, so a box holding exactly this text counts as having no folder.
const QString kNoFolder = QStringLiteral("Percorso da impostare!");

} // namespace

ImpoRete::ImpoRete(DeskProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program)
{
    setObjectName(QStringLiteral("ImpoRete"));
    setWindowTitle(QStringLiteral("Impostazione Percorso di Rete"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setBackColor(this, Qt::white);
    // The design size is the room the controls are laid out in: taken as the outer size, a title
    // bar would cut off the lowest controls. It is the client area, fixed.
    ui::setFixedClientSize(this, 6630, 4680);

    Image1 = ui::label(this, QStringLiteral("Image1"));
    ui::place(Image1, 0, -240, 3495, 3360);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/windows/imporete.png")));

    Label1[1] = ui::label(this, QStringLiteral("Label1"), 1, QStringLiteral("Percorso archivi"));
    ui::place(Label1[1], 240, 3120, 2355, 255);
    Label1[1]->setFont(ui::designFont(8.25, true));
    ui::setLabelColors(Label1[1], QColor(0x80, 0x80, 0x80), std::nullopt);

    txtshortcutdir = new QLineEdit(this);
    ui::name(txtshortcutdir, QStringLiteral("txtshortcutdir"));
    ui::place(txtshortcutdir, 240, 3360, 4335, 495);
    txtshortcutdir->setFont(ui::designFont(8.25));

    GroupBox1 = new QGroupBox(QStringLiteral("Postazione"), this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 4800, 120, 1725, 3615);
    // Radio button i stands for counter i + 1, in rows 360 twips apart starting at 600: button 2
    // sits at 1320 and means counter 3. The buttons share the group box, so checking one unchecks
    // the others.
    for (int i = 0; i < records::kCounters; ++i) {
        R1[i] = new QRadioButton(QStringLiteral("Postazione %1").arg(i + 1), GroupBox1);
        ui::name(R1[i], QStringLiteral("R1"), i);
        ui::place(R1[i], 120, 600 + 360 * i, 1455, 255);
    }

    // The entries are listed in screen order, left to right, while index is the cbt slot that
    // cbt_Click switches on: the picker is 1, Salva is 2 and Chiudi is 0.
    const struct { int index; const char* text; double left, width; } buttons[] = {
        {1, "&Impostazione percorso Server", 120, 2895},
        {2, "&Salva", 3000, 1815},
        {0, "C&hiudi", 4800, 1575},
    };
    for (const auto& b : buttons) {
        cbt[b.index] = ui::button(this, QStringLiteral("cbt"), b.index, QString::fromUtf8(b.text));
        ui::place(cbt[b.index], b.left, 4000, b.width, 555);
        const int index = b.index;
        connect(cbt[b.index], &QPushButton::clicked, this, [this, index] { cbt_Click(index); });
    }

    ui::centreOnScreen(this);
}

void ImpoRete::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

// The folder of the path record; a console without a readable record has a folder to set.
// The counter buttons are not set from the record.
void ImpoRete::Form_Activate()
{
    // The record is read on every show rather than once, so the box starts from what the file
    // holds when the dialog appears.
    const auto record = records::ConsolePathRecord::read(
        files::joinPath(p_.WorkingDirectory, QStringLiteral("\\") + records::ConsolePathRecord::kFileName));
    txtshortcutdir->setText(record ? record->folderText : kNoFolder);
}

void ImpoRete::cbt_Click(int index)
{
    switch (index) {
    case 0:
        reject();
        break;
    case 1:
        PickSharedFolder();
        break;
    case 2:
        Save();
        break;
    default:
        break;
    }
}

void ImpoRete::PickSharedFolder()
{
    // The picker opens on the folder shown: the saved shared folder, or the one just picked.
    const QString shown = txtshortcutdir->text();
    const std::optional<QString> folder = p_.dialogs->browseForFolder(
        this, QStringLiteral("Selezionare la cartella"), shown == kNoFolder ? QString() : shown);
    if (folder)
        txtshortcutdir->setText(*folder);
}

void ImpoRete::Message(const QStringList& lines)
{
    showMsgForm(*p_.dialogs, lines, false, this);
}

// Writes folder and counter. A record without a folder or without a counter would leave a console
// that cannot start, so neither is saved.
void ImpoRete::Save()
{
    const QString folder = txtshortcutdir->text();
    if (folder == kNoFolder || folder.trimmed().isEmpty()) {
        Message({QStringLiteral("Selezionare un Percorso per gli archivi !")});
        return;
    }
    // The last checked button in index order wins. The counter stays 0 when no button is checked,
    // for example on a fresh dialog where none was ever set.
    int counter = 0;
    for (int i = 0; i < records::kCounters; ++i)
        if (R1[i]->isChecked())
            counter = i + 1;
    if (counter == 0) {
        Message({QStringLiteral("Selezionare una Postazione !")});
        return;
    }

    const QString path =
        files::joinPath(p_.WorkingDirectory, QStringLiteral("\\") + records::ConsolePathRecord::kFileName);
    using records::ConsolePathRecord::WriteError;
    // Every failure shows its message and returns, leaving the dialog open and saved_ false.
    // EmptyFolder and BadCounter repeat the texts of the checks above.
    switch (records::ConsolePathRecord::write(path, folder, counter)) {
    case WriteError::None:
        break;
    case WriteError::QuoteInFolder:
    case WriteError::LineBreakInFolder:
    case WriteError::NotAnsi:
        Message({QStringLiteral("Percorso non valido !"),
                 QStringLiteral("Il percorso contiene caratteri non ammessi:"), folder});
        return;
    case WriteError::EmptyFolder:
        Message({QStringLiteral("Selezionare un Percorso per gli archivi !")});
        return;
    case WriteError::BadCounter:
        Message({QStringLiteral("Selezionare una Postazione !")});
        return;
    case WriteError::IoFailed:
        Message({QStringLiteral("Percorso non salvato !"), QStringLiteral("Impossibile scrivere il file:"), path});
        return;
    }

    // The message blocks until it is dismissed. saved_ is set before accept() so that the caller
    // reads saved() as true once execModal returns.
    Message({QStringLiteral("Percorso impostato correttamente !"),
             QStringLiteral("Riavviare modulo Client Quevora 2 !")});
    saved_ = true;
    accept();
}

} // namespace quevdesk
