/*
 * Runs the call-panel background window. Form_Load points the file list at the .jpg files of the
 * pictures folder. A click on a file shows its name in Label4 and a stretched preview. Saving
 * stores Label4's name for the checked screen size in the second settings file. Label4 links
 * choosing and saving: while it is empty, nothing has been chosen and Save does nothing.
 */
#include "settings3/display_content/SfondoChiamata.h"

#include "settings_common/FileLists.h"
#include "settings_common/Previews.h"
#include "settings_common/SettingsProgram.h"
#include "platform/dao/Dao.h"
#include "settings_data/CallBackgrounds.h"
#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quevset3 {

QString SfondoChiamata::fieldOf(int index)
{
    return settings::callBackgroundField(index);
}

SfondoChiamata::SfondoChiamata(settings_common::SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program)
{
    setObjectName(QStringLiteral("SfondoChiamata"));
    setWindowTitle(QStringLiteral("Impostazione sfondo pannello chiamata"));
    setModal(true);
    ui::setFixedClientSize(this, 8160, 4440);

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral(" Cartella QV3\\QV3Immagini"),
                       {120, 120, 3735, 255});
    File1 = new settings_common::FileList(this);
    ui::name(File1, QStringLiteral("File1"));
    ui::place(File1, 120, 420, 3735, 2415);
    File1->setPattern(QStringLiteral("*.jpg"));
    // Turns the clicked name back into a row, because File1_Click works by row.
    connect(File1, &settings_common::FileList::fileClicked, this,
            [this](const QString& name) { File1_Click(File1->indexOf(name)); });

    Label2 = ui::label(this, QStringLiteral("Label2"), -1, QStringLiteral(" Schermo del pannello di chiamata"),
                       {120, 2940, 3735, 255});
    const QString captions[3] = {QStringLiteral(" Schermo 1024x768 (Plasma)"), QStringLiteral(" Schermo 1366x768 (HD READY)"),
                                 QStringLiteral(" Schermo 1920x1080 (FULL-HD)")};
    for (int i = 0; i < 3; ++i) {
        RS[i] = new QRadioButton(captions[i], this);
        ui::name(RS[i], QStringLiteral("RS"), i);
        ui::place(RS[i], 240, 3240 + 300 * i, 3615, 285);
    }
    // Full HD is checked at start; it is also the size Save falls back on.
    RS[2]->setChecked(true);

    Label5 = ui::label(this, QStringLiteral("Label5"), -1, QStringLiteral(" Anteprima Immagine selezionata"),
                       {4200, 120, 3735, 255});
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {4200, 420, 3735, 2415});
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    Label3 = ui::label(this, QStringLiteral("Label3"), -1, QStringLiteral("  File :"), {4200, 2940, 735, 255});
    Label4 = ui::label(this, QStringLiteral("Label4"), -1, {}, {4920, 2940, 3015, 255});

    Command5[1] = ui::button(this, QStringLiteral("Command5"), 1, QStringLiteral("&Salva in archivio"),
                             {4200, 3780, 2055, 420});
    Command5[0] = ui::button(this, QStringLiteral("Command5"), 0, QStringLiteral("C&hiudi"), {6360, 3780, 1575, 420});
    for (int i = 0; i < 2; ++i)
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });

    ui::centreOnScreen(this, parent);
    Form_Load();
}

SfondoChiamata::~SfondoChiamata() = default;

void SfondoChiamata::Form_Load()
{
    File1->setPattern(QStringLiteral("*.jpg"));
    File1->setPath(files::joinPath(program_.ProgramFolder, QStringLiteral("\\QV3Immagini")));
}

void SfondoChiamata::File1_Click(int row)
{
    const QString name = File1->fileName(row);
    // An unknown row gives an empty name, and the window is left as it was.
    if (name.isEmpty())
        return;
    // Makes the clicked row current with File1's signals blocked, so no signal of the list reacts
    // to this change.
    if (File1->currentRow() != row) {
        const QSignalBlocker quiet(File1);
        File1->setCurrentRow(row);
    }
    const QString path = settings_common::joinFolderFile(File1->path(), name);
    // The name is set before the picture is loaded, so a file that cannot be shown can still be
    // saved.
    Label4->setText(name);
    const QPixmap pm = settings_common::stretchedPicture(path, Image1->size());
    if (pm.isNull())
        Image1->setText(QStringLiteral("Immagine non leggibile"));
    else
        Image1->setPixmap(pm);
}

void SfondoChiamata::Command5_Click(int index)
{
    if (index == 1)
        Save();
    else if (index == 0)
        reject();
}

void SfondoChiamata::Save()
{
    if (Label4->text().isEmpty())
        return;
    // Size index 0..2 comes from the checked button; for example, 1366x768 gives 1. It stays 2
    // when none is checked.
    int size = 2;
    for (int i = 0; i < 3; ++i)
        if (RS[i]->isChecked())
            size = i;
    // The program's second settings file with its wait, named as this window spells it: "\QV3A.MDB"
    // is the path its messages show.
    dao::DatabaseFile database = program_.secondSettingsFile();
    database.path = files::joinPath(program_.ProgramFolder, QStringLiteral("\\QV3A.MDB"));
    try {
        // A false result without an exception is reported as a BGImages table with no record, with
        // a message of its own.
        if (!settings::storeCallBackground(database, size, Label4->text())) {
            settings_common::showMessage(program_, {QStringLiteral("Tabella BGImages senza record !"), QStringLiteral("Immagine non salvata.")},
                                         false, this);
            return;
        }
    } catch (const dao::Error& e) {
        settings_common::showMessage(program_, {QStringLiteral("Immagine non salvata !"), e.description()}, false, this);
        return;
    }
    settings_common::showMessage(program_, {QStringLiteral("Immagine salvata correttamente !")}, false, this);
}

void SfondoChiamata::done(int r)
{
    // Every way of closing passes through done, so closing is emitted before the dialog ends.
    emit closing();
    QDialog::done(r);
}

void showSfondoChiamata(settings_common::SettingsProgram& program, QWidget* parent)
{
    SfondoChiamata w(program, parent);
    program.dialogs->execModal(&w);
}

}  // namespace quevset3
