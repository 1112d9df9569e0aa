/*
 * Runs the layout editor's background picture picker. Drive, folder and file lists narrow down to
 * files matching kPattern. A click reads the file into the stretched preview and the size boxes
 * and remembers its path. The buttons then hand that path to EditorSurface or clear the background
 * there. A drive change sets the folder, and a folder change sets the file list's pattern and
 * path; the folder picker sets both drive and folder, and messages go through the program's dialog
 * facade.
 */
#include "settings_common/ImpostaSfondo.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/EditorSurface.h"
#include "settings_common/FileLists.h"
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace settings_common {

ImpostaSfondo::ImpostaSfondo(SettingsProgram& program, EditorSurface& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program), editor_(editor)
{
    setObjectName(QStringLiteral("ImpostaSfondo"));
    setWindowTitle(QStringLiteral("Imposta Sfondo schermata FrontEnd"));
    setModal(true);
    setFont(ui::designFont(8.25));
    // The fixed client size is in twips, like the place rectangles below.
    ui::setFixedClientSize(this, 12135, 7335);

    Label4 = ui::label(this, QStringLiteral("Label4"), -1, QStringLiteral("Selezione File"), {120, 120, 3615, 255});
    Label4->setFont(ui::designFont(8.25, true));
    Drive1 = new DriveList(this);
    ui::name(Drive1, QStringLiteral("Drive1"));
    ui::place(Drive1, 120, 420, 3135, 315);
    Sfoglia = ui::button(this, QStringLiteral("Sfoglia"), -1, QStringLiteral("..."), {3300, 420, 435, 315});
    Sfoglia->setToolTip(QStringLiteral("Scegli cartella"));
    Dir1 = new DirList(this);
    ui::name(Dir1, QStringLiteral("Dir1"));
    ui::place(Dir1, 120, 840, 3615, 2895);
    File1 = new FileList(this);
    ui::name(File1, QStringLiteral("File1"));
    ui::place(File1, 120, 3840, 3615, 3375);

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Anteprima Foto"), {3960, 120, 7935, 255});
    Label1->setFont(ui::designFont(8.25, true));
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {3960, 420, 7935, 5895});
    // Scaled contents stretch the picture to the box, ignoring its proportions; the true size
    // shows in F1 and F2.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);

    Label3 = ui::label(this, QStringLiteral("Label3"), -1, QStringLiteral("Misure Immagine"), {3960, 6480, 3615, 255});
    Label3->setFont(ui::designFont(8.25, true));
    Label2[0] = ui::label(this, QStringLiteral("Label2"), 0, QStringLiteral("Larghezza"), {3960, 6885, 855, 255});
    F1 = new QLineEdit(this);
    ui::name(F1, QStringLiteral("F1"));
    ui::place(F1, 4860, 6840, 855, 315);
    Label2[1] = ui::label(this, QStringLiteral("Label2"), 1, QStringLiteral("Altezza"), {5880, 6885, 735, 255});
    F2 = new QLineEdit(this);
    ui::name(F2, QStringLiteral("F2"));
    ui::place(F2, 6660, 6840, 855, 315);
    // Both boxes are read-only because they only report the measured picture size.
    for (QLineEdit* f : {F1, F2}) {
        f->setReadOnly(true);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    PushButton1 = ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral("Imposta"),
                             {8400, 6780, 1095, 375});
    PushButton3 = ui::button(this, QStringLiteral("PushButton3"), -1, QStringLiteral("Elimina"),
                             {9600, 6780, 1095, 375});
    Command5 = ui::button(this, QStringLiteral("Command5"), -1, QStringLiteral("C&hiudi"), {10800, 6780, 1095, 375});

    connect(Drive1, &DriveList::driveChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirList::pathChanged, this, [this] { Dir1_Change(); });
    connect(File1, &FileList::fileClicked, this, [this] { File1_Click(); });
    connect(Sfoglia, &QPushButton::clicked, this, &ImpostaSfondo::Sfoglia_Click);
    connect(PushButton1, &QPushButton::clicked, this, &ImpostaSfondo::PushButton1_Click);
    connect(PushButton3, &QPushButton::clicked, this, &ImpostaSfondo::PushButton3_Click);
    connect(Command5, &QPushButton::clicked, this, &ImpostaSfondo::Command5_Click);

    ui::centreOnScreen(this);

    Form_Load();
}

void ImpostaSfondo::Form_Load()
{
    File1->setPattern(QString::fromLatin1(kPattern));
    // The lists start at the program's current folder.
    const QString start = p_.WorkingDirectory.isEmpty() ? QDir::currentPath() : p_.WorkingDirectory;
    // The drive goes first so the drive list matches the folder the lists start in.
    Drive1->selectDriveOf(start);
    Dir1->setPath(start);
    // The file list takes Dir1's path, not start, so it follows whatever Dir1 made of the folder.
    File1->setPath(Dir1->path());
}

void ImpostaSfondo::Drive1_Change()
{
    const QString root = Drive1->drive();
    // An empty drive leaves the folder list where it is.
    if (!root.isEmpty())
        Dir1->setPath(root);
}

void ImpostaSfondo::Dir1_Change()
{
    // The pattern is applied again each time the folder changes, before the new path is set.
    File1->setPattern(QString::fromLatin1(kPattern));
    File1->setPath(Dir1->path());
}

void ImpostaSfondo::Sfoglia_Click()
{
    const std::optional<QString> folder =
        p_.dialogs->browseForFolder(this, QStringLiteral("Selezione cartella immagini"), Dir1->path());
    // A cancelled picker (no value) or an empty folder leaves the lists as they are.
    if (!folder || folder->isEmpty())
        return;
    Drive1->selectDriveOf(*folder);
    Dir1->setPath(*folder);
}

void ImpostaSfondo::File1_Click()
{
    const int row = File1->currentRow();
    // Without a selected row there is nothing to read.
    if (row < 0)
        return;
    // The full path is the file list's folder joined with the clicked item's text.
    const QString path = QDir(File1->path()).filePath(File1->item(row)->text());
    const QImage picture = ui::readPicture(path);
    if (picture.isNull()) {
        // A file that is no readable picture changes nothing: the last good choice stays.
        ui::MessageBoxRequest m;
        m.text = QStringLiteral("Il file non contiene un'immagine leggibile:\n%1").arg(path);
        m.title = windowTitle();
        m.icon = ui::Icon::Exclamation;
        p_.dialogs->messageBox(this, m);
        return;
    }
    // Only a readable picture updates the path, the preview and both sizes, and they change
    // together.
    chosenPath_ = path;
    Image1->setPixmap(QPixmap::fromImage(picture));
    F1->setText(QString::number(picture.width()));
    F2->setText(QString::number(picture.height()));
}

void ImpostaSfondo::PushButton1_Click()
{
    if (chosenPath_.isEmpty()) {
        // No file chosen yet: the same as "Elimina".
        PushButton3_Click();
        return;
    }
    // On failure the message appears and the editor's caption stays as it was. Only a picture the
    // editor accepts moves the caption to the new path.
    if (!editor_.setBackgroundPicture(chosenPath_)) {
        ui::MessageBoxRequest m;
        m.text = QStringLiteral("Impossibile caricare l'immagine:\n%1").arg(chosenPath_);
        m.title = windowTitle();
        m.icon = ui::Icon::Exclamation;
        p_.dialogs->messageBox(this, m);
        return;
    }
    editor_.setBackgroundPathCaption(chosenPath_);
}

void ImpostaSfondo::PushButton3_Click()
{
    // Both the picture and its caption are cleared; the result of the picture call is not checked.
    editor_.setBackgroundPicture(QString());
    editor_.setBackgroundPathCaption(QString());
}

void ImpostaSfondo::Command5_Click()
{
    reject();
}

void showImpostaSfondo(SettingsProgram& program, EditorSurface& editor, QWidget* parent)
{
    // The window lives on the stack, so it is destroyed when execModal returns and each showing
    // starts with a fresh Form_Load.
    ImpostaSfondo window(program, editor, parent);
    program.dialogs->execModal(&window);
}

}  // namespace settings_common
