/*
 * Drives the chime list over its row store. Each action checks for an empty list first and runs
 * its database work through runReported, so a failure is shown over the owner window. After a
 * change the store is read again, so the bound grid shows the rows afresh. The selected row is the
 * store's current row, so the grid and every action mean the same path.
 */
#include "settings_common/ChimeList.h"
#include "shared_windows/MsgForm.h"

#include "platform/files/Paths.h"
#include "platform/media/SoundDevice.h"
#include "platform/ui/Dialogs.h"
#include <QWidget>
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"
#include "settings_data/ChimeRows.h"

#include <QFileInfo>

namespace settings_common {

const QString ChimeList::kDefaultSet = QStringLiteral("DinDon predefinito impostato !");
const QString ChimeList::kDeleteQuestion = QStringLiteral("Cancello voce selezionata ?");
const QString ChimeList::kDeleted = QStringLiteral("Voce cancellata !");

// rows_ is parented to this object and goes with it. The list itself is a QObject child of the
// owner window.
ChimeList::ChimeList(SettingsProgram& program, QWidget* owner)
    : QObject(owner),
      program_(program),
      owner_(owner),
      rows_(new settings::ChimeRows(program.settingsFile(), QStringLiteral("Percorso del suono di DinDon"), this))
{
}

ChimeList::~ChimeList() = default;

dao::DataControl* ChimeList::data() const
{
    return rows_->control();
}

dao::RecordsetModel* ChimeList::model() const
{
    return rows_->model();
}

QString ChimeList::fileFilter(int generation)
{
    // Generation 3 carries a stray ")" in its description; kept as users know it.
    return generation == 3 ? QStringLiteral("File Suono (*.wav) )|*.wav") : QStringLiteral("File Suono (*.wav)|*.wav");
}

bool ChimeList::reportFailure(const std::function<void()>& work)
{
    // Every change runs as a Saving access on table DinDon of the settings file.
    return runReported(program_, program_.settingsFile(), settings::ChimeRows::kTable, Access::Saving, owner_, work);
}

bool ChimeList::load()
{
    return runReported(program_, program_.settingsFile(), settings::ChimeRows::kTable, Access::Reading, owner_,
                       [this] { rows_->read(); });
}

int ChimeList::rowCount() const
{
    return rows_->rowCount();
}

QString ChimeList::selectedPath() const
{
    return rows_->currentPath();
}

void ChimeList::selectRow(int row)
{
    rows_->setCurrentRow(row);
}

bool ChimeList::setDefault()
{
    if (rowCount() == 0)
        return false;
    const QString path = selectedPath();
    if (!saveConfigurazione(program_, {{settings::ConfigField::dindon, path}}, owner_))
        return false;
    showMessage(program_, {kDefaultSet}, false, owner_);
    return true;
}

bool ChimeList::removeSelected()
{
    if (rowCount() == 0)
        return false;
    if (showMessage(program_, {kDeleteQuestion}, true, owner_) == MsgForm::kAnswerClose)
        return false;
    // Row and path are taken before the work runs, so the row removed is the one selected when the
    // question was answered.
    const int position = rows_->currentRow();
    const QString path = selectedPath();
    // A file gone, made read-only or held by another program is told, and the list stays as it was.
    if (!reportFailure([&] { rows_->remove(position, path); }))
        return false;
    showMessage(program_, {kDeleted}, false, owner_);
    // The reload refreshes the grid. A failure of the reload is reported by load itself and does
    // not undo the deletion already made.
    load();
    return true;
}

bool ChimeList::add()
{
    const auto chosen = program_.dialogs->openFileName(owner_, QString(), QString(),
                                                       fileFilter(program_.generation.number));
    // A cancelled dialog (no value) and an empty name both add nothing.
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    // A failure (the file gone, read-only or held by another program, a path longer than the
    // field) leaves DinDon as it was.
    if (!reportFailure([&] { rows_->add(path); }))
        return false;
    load();
    return true;
}

void ChimeList::preview()
{
    if (rowCount() == 0 || !program_.sound)
        return;
    QString path = selectedPath();
    if (path.isEmpty())
        return;
    // Paths written on a Windows machine name their folders with "\".
    if (!QFileInfo::exists(path))
        path = files::resolveCase(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    program_.sound->playSync(path);
}

}  // namespace settings_common
