#include "settings_common/NamedList.h"
#include "shared_windows/MsgForm.h"

#include "settings_common/NameSearch.h"
#include "settings_common/SettingsStore.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"

#include <QFileInfo>

namespace settings_common {

const NamedListKind kOperatorList{
    "utenti", "Select * from Utenti order by [nominativo]", "nominativo", "percorsofoto",
    "Nominativo", "Percorso Foto", "Inserire i dati prima di salvare !", nullptr};

const NamedListKind kRadioList{
    "radio", "Select * from radio order by [NomeRadio]", "nomeradio", "PercorsoURL",
    "Nome Radio", "Percorso URL", "Inserire i dati Utente prima di salvare !",
    "Inserire il percorso prima di salvare !"};

QString entryModeText(EntryMode mode)
{
    switch (mode) {
    case EntryMode::New: return QStringLiteral("nuovo");
    case EntryMode::Change: return QStringLiteral("modifica");
    case EntryMode::None: break;
    }
    return {};
}

EntryMode entryModeFromText(const QString& text)
{
    if (text == u"nuovo")
        return EntryMode::New;
    if (text == u"modifica")
        return EntryMode::Change;
    return EntryMode::None;
}

NamedList::NamedList(SettingsProgram& program, const NamedListKind& kind, QObject* parent)
    : QObject(parent), program_(program), kind_(kind), Data1(std::make_unique<dao::DataControl>())
{
    Data1->setObjectName(QStringLiteral("Data1"));
    model_ = new dao::RecordsetModel(Data1.get(),
                                     {{QString::fromLatin1(kind.nameField), QString::fromUtf8(kind.nameHeader)},
                                      {QString::fromLatin1(kind.secondField), QString::fromUtf8(kind.secondHeader)}},
                                     this);
    connect(model_, &dao::RecordsetModel::currentRowChanged, this, &NamedList::currentRowChanged);
}

NamedList::~NamedList() = default;

void NamedList::reportFailure(const dao::Error& error, Access access, QWidget* parent)
{
    reportDatabaseProblem(program_, error, QFileInfo(program_.settingsFile()).fileName(), tableName(), access, parent);
}

QString NamedList::tableName() const
{
    return &kind_ == &kRadioList ? QStringLiteral("Radio") : QStringLiteral("Utenti");
}

void NamedList::refresh()
{
    try {
        Data1->setDatabaseName(program_.settingsFile());
        Data1->setRecordSource(QString::fromLatin1(kind_.listQuery));
        Data1->refresh();
    } catch (const dao::Error& e) {
        Data1->close();
        model_->reload();
        reportFailure(e, Access::Reading, nullptr);
    }
    emit refreshed();
}

int NamedList::rowCount() const
{
    return Data1->hasRecordset() ? Data1->recordset().recordCount() : 0;
}

int NamedList::currentRow() const
{
    return model_->currentRow();
}

void NamedList::setCurrentRow(int row)
{
    model_->setCurrentRow(row);
}

QString NamedList::currentName() const
{
    if (!Data1->hasRecordset() || currentRow() < 0)
        return {};
    return Data1->recordset().text(QString::fromLatin1(kind_.nameField));
}

QString NamedList::currentSecond() const
{
    if (!Data1->hasRecordset() || currentRow() < 0)
        return {};
    return Data1->recordset().text(QString::fromLatin1(kind_.secondField));
}

bool NamedList::IsDuplicate(EntryMode mode, const QString& name, QWidget* parent)
{
    // The dialog's own connection (Data2): the table as it stands now, not as the grid last read it.
    dao::DataControl Data2;
    Data2.setDatabaseName(program_.settingsFile());
    Data2.setRecordSource(QString::fromLatin1(kind_.table));
    Data2.refresh();
    const auto stored = FindStoredName(Data2.database(), QString::fromLatin1(kind_.table),
                                       QString::fromLatin1(kind_.nameField), name);
    if (!stored)
        return false;
    // A changed row may keep its own name, in another case too.
    if (mode == EntryMode::Change && SameName(name, currentName()))
        return false;
    showMessage(program_, {kDuplicateMessage}, false, parent);
    return true;
}

SaveOutcome NamedList::Save(EntryMode mode, const QString& name, const QString& second, QWidget* parent)
{
    if (name.isEmpty()) {
        showMessage(program_, {QString::fromUtf8(kind_.emptyNameMessage)}, false, parent);
        return SaveOutcome::EmptyName;
    }
    if (kind_.emptySecondMessage && second.isEmpty()) {
        showMessage(program_, {QString::fromUtf8(kind_.emptySecondMessage)}, false, parent);
        return SaveOutcome::EmptySecond;
    }
    try {
        if (IsDuplicate(mode, name, parent))
            return SaveOutcome::Duplicate;
        if (!Data1->hasRecordset())
            refresh();
        dao::Recordset& rs = Data1->recordset();
        if (mode == EntryMode::Change) {
            if (currentRow() < 0)   // the row went away meanwhile: nothing to change
                return SaveOutcome::Failed;
            rs.edit();
        } else {
            rs.addNew();
        }
        rs.setValue(QString::fromLatin1(kind_.nameField), name);
        rs.setValue(QString::fromLatin1(kind_.secondField), second);
        try {
            rs.update();
        } catch (...) {
            rs.cancelUpdate();
            throw;
        }
    } catch (const dao::Error& e) {
        // Another program stored the same name between the test and the write.
        if (e.number() == dao::Error::DuplicateValue) {
            showMessage(program_, {kDuplicateMessage}, false, parent);
            return SaveOutcome::Duplicate;
        }
        reportFailure(e, Access::Saving, parent);
        return SaveOutcome::Failed;
    }
    refresh();
    selectName(name);
    return SaveOutcome::Saved;
}

bool NamedList::DeleteCurrent(QWidget* parent)
{
    if (isEmpty() || currentRow() < 0)
        return false;
    if (showMessage(program_, {kDeleteQuestion}, true, parent) == MsgForm::kAnswerClose)
        return false;
    try {
        Data1->recordset().remove();
    } catch (const dao::Error& e) {
        reportFailure(e, Access::Saving, parent);
        refresh();
        return false;
    }
    showMessage(program_, {kDeletedMessage}, false, parent);
    refresh();
    return true;
}

bool NamedList::selectName(const QString& name)
{
    const int column = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (SameName(model_->data(model_->index(row, column), Qt::EditRole).toString(), name)) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

}  // namespace settings_common
