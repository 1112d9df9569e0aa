#pragma once
// What a read or a write of the settings databases came to, in words a window can show.
#include <QString>

namespace dao { class Error; }

namespace settings {

struct Outcome {
    enum class Kind {
        Ok,
        NoRecord,       // a one-record table (Configurazione, PostazioneUtente) holds no record
        TableMissing,   // the table is not in the file
        TooFewRows,     // a layout table shorter than its generation's row count
        Refused,        // an argument outside what the table holds (a counter, a table name); nothing done
        DatabaseError,  // the file could not be opened, read or written (errorNumber says why)
    };
    Kind kind = Kind::Ok;
    int errorNumber = 0;   // the database layer's error number, 0 when none
    int sqliteCode = 0;    // SQLite's result code behind the error (dao::Error::sqliteCode), 0 when none
    QString text;          // Italian, as a window shows it; "" when Ok

    bool ok() const { return kind == Kind::Ok; }
    // The file could not be read because it is damaged or is no database (dao::Error::damaged),
    // not because another program held it for a moment.
    bool damaged() const;
    // Another program held the file past the busy wait (SQLite's busy or locked): the file is
    // where it was looked for and may be read again in a moment.
    bool held() const;
    // The file holds a write another program left unfinished and cannot be written to complete it
    // (dao::Error::UnfinishedWrite): it is where it was looked for, and reads again once it can be
    // written.
    bool unfinishedWrite() const;
    static Outcome failure(Kind kind, const QString& text, int errorNumber = 0);
    // TableNotFound becomes TableMissing, every other error DatabaseError.
    static Outcome fromError(const dao::Error& e);
};

} // namespace settings
