/*
 * Wraps one NamedRows source for the operators' or the radios' table, chosen by a NamedListKind
 * that holds the table, the two column headers and the messages for empty fields. Save checks the
 * name, then the second field when the kind asks for it, then duplicates; it then writes, rereads
 * and reselects the saved name. DeleteCurrent asks first, then removes and rereads. Database
 * errors are caught here and reported with the file and table names.
 */
#include "settings_common/NamedList.h"
#include "shared_windows/MsgForm.h"

#include "settings_common/SettingsStore.h"
#include "settings_data/NamedRows.h"

#include <QFileInfo>

namespace settings_common {

// A null second message lets the photo path stay empty, while radios must have a URL.
const NamedListKind kOperatorList{settings::kOperatorTable, "Nominativo", "Percorso Foto",
                                  "Inserire i dati prima di salvare !", nullptr};

const NamedListKind kRadioList{settings::kRadioTable, "Nome Radio", "Percorso URL",
                               "Inserire i dati Utente prima di salvare !", "Inserire il percorso prima di salvare !"};

QString entryModeText(EntryMode mode)
{
    switch (mode) {
    case EntryMode::New: return QStringLiteral("nuovo");
    case EntryMode::Change: return QStringLiteral("modifica");
    case EntryMode::None: break;
    }
    return {};
}

// The inverse of entryModeText: any other text, the empty one included, reads as None.
EntryMode entryModeFromText(const QString& text)
{
    if (text == u"nuovo")
        return EntryMode::New;
    if (text == u"modifica")
        return EntryMode::Change;
    return EntryMode::None;
}

NamedList::NamedList(SettingsProgram& program, const NamedListKind& kind, QObject* parent)
    : QObject(parent),
      program_(program),
      kind_(kind),
      Data1(new settings::NamedRows(program.settingsFile(), kind.rows, QString::fromUtf8(kind.nameHeader),
                                    QString::fromUtf8(kind.secondHeader), this))
{
    connect(Data1, &settings::NamedRows::currentRowChanged, this, &NamedList::currentRowChanged);
}

NamedList::~NamedList() = default;

dao::DataControl& NamedList::data()
{
    return Data1->control();
}

dao::RecordsetModel& NamedList::model()
{
    return Data1->model();
}

void NamedList::reportFailure(const dao::Error& error, Access access, QWidget* parent)
{
    reportDatabaseProblem(program_, error, QFileInfo(program_.settingsFile().path).fileName(), tableName(), access,
                          parent);
}

QString NamedList::tableName() const
{
    return QString::fromLatin1(kind_.rows.table);
}

void NamedList::refresh()
{
    try {
        Data1->read();
    } catch (const dao::Error& e) {
        reportFailure(e, Access::Reading, nullptr);
    }
    // Emitted after a failed read too, so listeners update either way.
    emit refreshed();
}

int NamedList::rowCount() const
{
    return Data1->rowCount();
}

int NamedList::currentRow() const
{
    return Data1->currentRow();
}

void NamedList::setCurrentRow(int row)
{
    Data1->setCurrentRow(row);
}

QString NamedList::currentName() const
{
    return Data1->currentName();
}

QString NamedList::currentSecond() const
{
    return Data1->currentSecond();
}

bool NamedList::IsDuplicate(EntryMode mode, const QString& name, QWidget* parent)
{
    if (!Data1->nameTaken(name, mode == EntryMode::Change))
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
        // Inside the try, so any dao::Error from the duplicate test is reported like a failed
        // write.
        if (IsDuplicate(mode, name, parent))
            return SaveOutcome::Duplicate;
        if (mode == EntryMode::Change) {
            // A false from changeCurrent ends as Failed, with no message shown here and no reread.
            if (!Data1->changeCurrent(name, second))
                return SaveOutcome::Failed;
        } else {
            Data1->add(name, second);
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
    // Reread, then make the saved name the current row, so a new row is current wherever the order
    // puts it.
    refresh();
    selectName(name);
    return SaveOutcome::Saved;
}

bool NamedList::DeleteCurrent(QWidget* parent)
{
    if (isEmpty() || currentRow() < 0)
        return false;
    // Closing the question counts as no, and the row stays.
    if (showMessage(program_, {kDeleteQuestion}, true, parent) == MsgForm::kAnswerClose)
        return false;
    try {
        Data1->removeCurrent();
    } catch (const dao::Error& e) {
        reportFailure(e, Access::Saving, parent);
        // Reread after a failed removal so the list matches what the table still holds.
        refresh();
        return false;
    }
    showMessage(program_, {kDeletedMessage}, false, parent);
    refresh();
    return true;
}

bool NamedList::selectName(const QString& name)
{
    return Data1->selectName(name);
}

}  // namespace settings_common
