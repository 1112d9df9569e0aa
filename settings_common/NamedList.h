#pragma once
// The two name lists of the settings database that both settings programs keep alike: the
// operators (`Utenti`: a name and a photo path) and the radio stations (`Radio`: a name and a
// stream address). One class holds a list's rows for its grid and does what the list's windows
// ask of it: the entry's checks with their messages, the duplicate test, the save of a new or
// changed row, the delete after a question. Which list it is comes from a NamedListKind; which
// database, from the program's generation.
#include "settings_common/SettingsProgram.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;
namespace dao { class DataControl; class RecordsetModel; class Error; }

namespace settings_common {

enum class Access;   // SettingsStore.h

struct NamedListKind {
    const char* table;           // table of the duplicate test ("utenti", "radio")
    const char* listQuery;       // the sorted rows the grid shows
    const char* nameField;       // unique name
    const char* secondField;     // photo path or stream address
    const char* nameHeader;      // grid column captions
    const char* secondHeader;
    const char* emptyNameMessage;
    const char* emptySecondMessage;  // nullptr: the second field may stay empty
};

// `Utenti`: "Select * from Utenti order by [nominativo]", the photo may be empty.
extern const NamedListKind kOperatorList;
// `Radio`: "Select * from radio order by [NomeRadio]", the address is required.
extern const NamedListKind kRadioList;

inline const QString kDuplicateMessage = QStringLiteral("Voce già presente in archivio !");
inline const QString kDeleteQuestion = QStringLiteral("Cancello voce selezionata ?");
inline const QString kDeletedMessage = QStringLiteral("Voce cancellata !");

enum class EntryMode { None, New, Change };   // Text3: "", "nuovo", "modifica"
QString entryModeText(EntryMode mode);
EntryMode entryModeFromText(const QString& text);

enum class SaveOutcome { Saved, EmptyName, EmptySecond, Duplicate, Failed };

class NamedList : public QObject {
    Q_OBJECT
public:
    NamedList(SettingsProgram& program, const NamedListKind& kind, QObject* parent = nullptr);
    ~NamedList() override;

    const NamedListKind& kind() const { return kind_; }
    dao::DataControl& data() { return *Data1; }
    dao::RecordsetModel& model() { return *model_; }

    // Points the list's connection at the generation's settings database with the sorted query
    // and reads the rows again; the first row becomes current. A database that cannot be read is
    // reported through the message window and leaves the list empty.
    void refresh();

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    // The current row (-1 without one) and its two texts ("" without a current row).
    int currentRow() const;
    void setCurrentRow(int row);
    QString currentName() const;
    QString currentSecond() const;

    // The duplicate test of an entry: a stored row with the same name (case does not count,
    // accents do); a changed row may keep its own name in another case. On a duplicate it shows
    // "Voce già presente in archivio !" and answers true.
    bool IsDuplicate(EntryMode mode, const QString& name, QWidget* parent = nullptr);

    // Saves an entry: the empty-field messages, the duplicate test, then a new row (New) or the
    // current row changed (Change). On success the list is read again with the saved row current.
    SaveOutcome Save(EntryMode mode, const QString& name, const QString& second, QWidget* parent = nullptr);

    // Asks "Cancello voce selezionata ?"; on "&Conferma" deletes the current row, shows
    // "Voce cancellata !" and reads the list again. An empty list asks nothing. True when deleted.
    bool DeleteCurrent(QWidget* parent = nullptr);

    // Makes the row with this name current (after a save); false when none has it.
    bool selectName(const QString& name);

signals:
    void currentRowChanged(int row);
    void refreshed();

private:
    void reportFailure(const dao::Error& error, Access access, QWidget* parent);
    QString tableName() const;

    SettingsProgram& program_;
    const NamedListKind& kind_;
    std::unique_ptr<dao::DataControl> Data1;   // the grid's rows
    dao::RecordsetModel* model_ = nullptr;
};

}  // namespace settings_common
