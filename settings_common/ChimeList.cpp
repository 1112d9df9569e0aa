#include "settings_common/ChimeList.h"
#include "shared_windows/MsgForm.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/files/Paths.h"
#include "platform/media/SoundDevice.h"
#include "platform/ui/Dialogs.h"
#include <QWidget>
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QFileInfo>

namespace settings_common {

const QString ChimeList::kDefaultSet = QStringLiteral("DinDon predefinito impostato !");
const QString ChimeList::kDeleteQuestion = QStringLiteral("Cancello voce selezionata ?");
const QString ChimeList::kDeleted = QStringLiteral("Voce cancellata !");

namespace {
const QString kTable = QStringLiteral("DinDon");
const QString kField = QStringLiteral("dindon");
}  // namespace

ChimeList::ChimeList(SettingsProgram& program, QWidget* owner)
    : QObject(owner), program_(program), owner_(owner), data_(new dao::DataControl(this))
{
    model_ = new dao::RecordsetModel(data_, {{kField, QStringLiteral("Percorso del suono di DinDon")}}, this);
}

ChimeList::~ChimeList() = default;

QString ChimeList::fileFilter(int generation)
{
    // Generation 3 carries a stray ")" in its description; kept as users know it.
    return generation == 3 ? QStringLiteral("File Suono (*.wav) )|*.wav") : QStringLiteral("File Suono (*.wav)|*.wav");
}

bool ChimeList::reportFailure(const std::function<void()>& work, const QString& table)
{
    return runReported(program_, program_.settingsFile(), table, Access::Saving, owner_, work);
}

bool ChimeList::load()
{
    // Always a fresh connection: the list shows the file as it is now, not as an older handle saw it.
    data_->close();
    return runReported(program_, program_.settingsFile(), kTable, Access::Reading, owner_, [this] {
        data_->setDatabaseName(program_.settingsFile());
        data_->setRecordSource(kTable);
        data_->refresh();
        data_->database().setBusyTimeout(program_.busyTimeoutMs);
        if (!data_->recordset().hasField(kField))
            throw RecordProblem(dao::Error::ItemNotFound, QStringLiteral("Campo 'dindon' non presente."), kTable, kField);
    });
}

std::unique_ptr<dao::Recordset> ChimeList::openForWriting(std::shared_ptr<dao::Database>& db) const
{
    db = dao::Database::open(program_.settingsFile());
    db->setBusyTimeout(program_.busyTimeoutMs);
    auto rs = db->openRecordset(kTable);
    if (!rs->hasField(kField))
        throw RecordProblem(dao::Error::ItemNotFound, QStringLiteral("Campo 'dindon' non presente."), kTable, kField);
    return rs;
}

int ChimeList::rowCount() const
{
    return data_->hasRecordset() ? data_->recordset().recordCount() : 0;
}

QString ChimeList::selectedPath() const
{
    if (!data_->hasRecordset())
        return {};
    const dao::Recordset& rs = data_->recordset();
    if (rs.eof() || rs.bof() || !rs.hasField(kField))
        return {};
    return rs.text(kField);
}

void ChimeList::selectRow(int row)
{
    model_->setCurrentRow(row);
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
    const int position = data_->recordset().absolutePosition();
    const QString path = selectedPath();
    // The row is deleted on a connection of its own, opened now: a file gone, made read-only or
    // held by another program is told, and the list stays as it was. The row is the one shown at
    // the same place when it still holds the same path, else the first row with that path.
    if (!reportFailure(
            [&] {
                std::shared_ptr<dao::Database> db;
                auto rs = openForWriting(db);
                bool found = false;
                if (position >= 0 && position < rs->recordCount()) {
                    rs->setAbsolutePosition(position);
                    found = rs->text(kField) == path;
                }
                if (!found)
                    found = rs->findFirst(QStringLiteral("[dindon] = ?"), {path});
                if (found)
                    rs->remove();
            },
            kTable))
        return false;
    showMessage(program_, {kDeleted}, false, owner_);
    load();
    return true;
}

bool ChimeList::add()
{
    const auto chosen = program_.dialogs->openFileName(owner_, QString(), QString(),
                                                       fileFilter(program_.generation.number));
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    // One row added on a connection opened now, in one transaction: a failure (the file gone,
    // read-only or held by another program, a path longer than the field) leaves DinDon as it was.
    if (!reportFailure(
            [&] {
                std::shared_ptr<dao::Database> db;
                auto rs = openForWriting(db);
                rs->addNew();
                rs->setValue(kField, path);
                rs->update();
            },
            kTable))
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
