#pragma once
// The two name lists of the settings databases, alike in both generations: the operators (`Utenti`:
// a name and a photo path) and the radio stations (`Radio`: a name and a stream address). A store
// holds the rows a grid shows, in name order, and makes the changes the list's windows ask for, each
// on a connection opened for it, so that it reaches the file as it is on disk then (another program
// may have replaced the file since the rows were read). Its one rule: a name is unique without
// regard to case ("Nicolò" and "NICOLÒ" are one name), compared exactly, never as a pattern; quotes,
// brackets, "*", "%" and "_" are characters like any other. Every failure of the database is raised
// as a dao::Error, and a change that fails changes nothing.
#include "settings_data/BoundRows.h"

#include <QObject>
#include <QString>
#include <optional>


namespace settings {

// Which list: the table, its two fields and the field the list is sorted by, spelt as the
// programs spell them (field names are matched without regard to case).
struct NamedTable {
    const char* table;        // "Utenti", "Radio"
    const char* nameField;    // the unique name
    const char* secondField;  // photo path or stream address
    const char* sortField;    // as the list's query names it
};
// Utenti: nominativo, percorsofoto; sorted by [nominativo].
extern const NamedTable kOperatorTable;
// Radio: nomeradio, PercorsoURL; sorted by [NomeRadio].
extern const NamedTable kRadioTable;

// The stored spelling of the row of `table` whose name is `name` under the rule above; nullopt when
// no row has it. Read on a connection of its own, as the table stands now. Raises dao::Error.
std::optional<QString> findStoredName(const dao::DatabaseFile& file, const NamedTable& table, const QString& name);

class NamedRows : public BoundRows {
    Q_OBJECT
public:
    // The list of `table` in the database `file`, each read and change waiting as the file says;
    // the grid's two columns are the name and the second field under these captions. Nothing is
    // read until read().
    NamedRows(dao::DatabaseFile file, const NamedTable& table, const QString& nameHeader,
              const QString& secondHeader, QObject* parent = nullptr);
    ~NamedRows() override;

    const NamedTable& table() const { return table_; }
    // What a grid shows and the connection beneath it (the current row is the grid's).
    dao::DataControl& control() { return *control_; }
    dao::RecordsetModel& model() { return *model_; }

    // Reads the rows of the file as it is now (on a new connection), sorted by name; the first row
    // becomes current. When the file cannot be read the list is left empty and the dao::Error raised.
    void read();

    // The current row's texts; "" without a current row.
    QString currentName() const;
    QString currentSecond() const;
    // Makes the row with this name (under the rule above) current; false when none has it.
    bool selectName(const QString& name);

    // True when `name` is taken: a stored row has it under the rule above, and it is not the
    // current row keeping its own name (`changingCurrent`: the current row is being changed, and
    // may take its own name in another case). Raises dao::Error.
    bool nameTaken(const QString& name, bool changingCurrent) const;

    // A new row with these texts. Raises dao::Error (DuplicateValue when another program stored the
    // name meanwhile); nothing is added then. Read the list again to show it.
    void add(const QString& name, const QString& second);
    // The current row's texts replaced; false, changing nothing, without a current row. The row
    // changed is the one the file now holds at the current row's place under its very name, else
    // the one holding its very name (the stored text compared exactly), else the one holding its
    // name under the rule above (names another program stored in two cases, "NICOLÒ" beside
    // "Nicolò", are so told apart); RecordDeleted when the file holds none. Raises dao::Error as add().
    bool changeCurrent(const QString& name, const QString& second);
    // Deletes the current row (nothing without one), found in the file as changeCurrent() finds it;
    // nothing when the file no longer holds it. Raises dao::Error.
    void removeCurrent();

signals:
    void currentRowChanged(int row);

private:
    void write(dao::Recordset& rs, bool addNew, const QString& name, const QString& second) const;

    const dao::DatabaseFile file_;
    const NamedTable& table_;
};

}  // namespace settings
