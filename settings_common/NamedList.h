#pragma once
// The two name lists of the settings database that both settings programs keep alike: the
// operators (`Utenti`: a name and a photo path) and the radio stations (`Radio`: a name and a
// stream address). One class does what the list's windows ask of it, with its messages: the
// entry's checks, the duplicate test, the save of a new or changed row, the delete after a
// question. The rows, their rule and their changes are the list's store (settings_data/NamedRows.h);
// which list it is comes from a NamedListKind; which database, from the program's generation.
#include "settings_common/SettingsProgram.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;
namespace dao { class DataControl; class RecordsetModel; class Error; }
namespace settings { struct NamedTable; class NamedRows; }

namespace settings_common {

enum class Access;   // SettingsStore.h

struct NamedListKind {
    const settings::NamedTable& rows;   // the table, its fields and its order
    const char* nameHeader;      // grid column captions
    const char* secondHeader;
    const char* emptyNameMessage;
    const char* emptySecondMessage;  // nullptr: the second field may stay empty
};

// `Utenti` in name order, the photo may be empty.
extern const NamedListKind kOperatorList;
// `Radio` in name order, the address is required.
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
    // The grid's connection and model, as the store hands them over.
    dao::DataControl& data();
    dao::RecordsetModel& model();

    // Reads the rows of the generation's settings database again, in name order; the first row
    // becomes current. A database that cannot be read is reported through the message window and
    // leaves the list empty.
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
    settings::NamedRows* Data1;   // the grid's rows
};

}  // namespace settings_common
