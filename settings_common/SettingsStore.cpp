/*
 * Wraps every settings read and save in runReported, which turns a raised dao::Error into message
 * lines from databaseProblemLines and shows them in the program's message window; callers see only
 * an empty optional or false. The Configurazione and PostazioneUtente helpers call settings_data,
 * which returns an Outcome. throwOutcome turns a failed one into the matching dao::Error inside
 * the work, so the same reporting applies. The other tables go through readFirstRow and
 * saveFirstRow. Each call opens the file anew with openSettings or the DatabaseFile itself, and
 * nothing is shared between calls.
 */
#include "settings_common/SettingsStore.h"

#include "platform/files/Paths.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/PostazioneUtente.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace settings_common {

namespace {

// Why a file that exists could not be opened, told by the SQLite result code the error keeps and
// never by its description: that holds the file's path, and a folder may be called anything.
enum class OpenTrouble { Held, ReadOnly, Damaged };

OpenTrouble openTrouble(const dao::Error& error)
{
    // Only the low byte is SQLite's primary result code, so an extended code such as
    // SQLITE_BUSY_RECOVERY (261) masks to SQLITE_BUSY (5) and counts as held.
    switch (error.sqliteCode() & 0xff) {
    case SQLITE_BUSY:        // another program holds the file past the busy timeout
    case SQLITE_LOCKED:
        return OpenTrouble::Held;
    case SQLITE_READONLY:    // opened, but only for reading
        return OpenTrouble::ReadOnly;
    default:                 // SQLITE_NOTADB, SQLITE_CORRUPT, an empty file, a file that cannot be
                             // opened at all (SQLITE_CANTOPEN): no usable database there
        return OpenTrouble::Damaged;
    }
}

// What a failure means for the user.
QString consequence(Access access, bool locked)
{
    // locked marks a condition that may clear by itself, so only then does the line add the advice
    // to retry later.
    if (access == Access::Saving)
        return locked ? QStringLiteral("Impostazione non salvata: riprovare più tardi.")
                      : QStringLiteral("Impostazione non salvata.");
    return locked ? QStringLiteral("Impostazioni non lette: riprovare più tardi.")
                  : QStringLiteral("Impostazioni non lette.");
}

}  // namespace

QStringList databaseProblemLines(const settings::Generation& generation, const dao::Error& error,
                                 const QString& file, const QString& table, Access access)
{
    const QString description = error.description();
    bool locked = false;
    QString what;
    // The first line depends only on the error number, plus the SQLite code for CannotOpen; locked
    // is set just for a held, locked or replaced file.
    switch (error.number()) {
    case dao::Error::FileNotFound:
        // A non-empty kind from dao::notAFileKind replaces the "not found" wording with one that
        // names that kind.
        if (const QString kind = dao::notAFileKind(error); !kind.isEmpty())
            what = QStringLiteral("Archivio %1 non valido: è %2 !").arg(file, kind);
        else
            what = QStringLiteral("Archivio %1 non trovato !").arg(file);
        break;
    case dao::Error::CannotOpen:
        switch (openTrouble(error)) {
        case OpenTrouble::Held:
            locked = true;
            what = QStringLiteral("Archivio %1 bloccato da un altro programma !").arg(file);
            break;
        case OpenTrouble::ReadOnly:
            what = QStringLiteral("Archivio %1 di sola lettura !").arg(file);
            break;
        case OpenTrouble::Damaged:
            what = QStringLiteral("Archivio %1 danneggiato o non valido !").arg(file);
            break;
        }
        break;
    case dao::Error::NotUpdatable:
        what = QStringLiteral("Archivio %1 di sola lettura !").arg(file);
        break;
    case dao::Error::UnfinishedWrite:
        // Nothing in it reads until it can be written (the layer's description says what completes it).
        what = QStringLiteral("Archivio %1 di sola lettura con una scrittura non terminata !").arg(file);
        break;
    case dao::Error::FileReplaced:
        // Read again, the file now on disk takes the change.
        locked = true;
        what = QStringLiteral("Archivio %1 sostituito da un altro programma !").arg(file);
        break;
    case dao::Error::Locked:
        locked = true;
        what = QStringLiteral("Archivio %1 bloccato da un altro programma !").arg(file);
        break;
    case dao::Error::TableNotFound:
        what = QStringLiteral("Tabella %1 assente in %2 !").arg(table, file);
        break;
    case dao::Error::ItemNotFound:
        // Only a RecordProblem carries the missing field names; a plain dao::Error with this
        // number gets a line naming the table argument and no field.
        if (const auto* p = dynamic_cast<const RecordProblem*>(&error))
            what = QStringLiteral("Campo %1 assente in %2 di %3 !").arg(p->field(), p->table(), file);
        else
            what = QStringLiteral("Campo assente in %1 di %2 !").arg(table, file);
        break;
    case dao::Error::NoCurrentRecord:
        what = QStringLiteral("Tabella %1 di %2 senza record !").arg(table, file);
        break;
    // Every refusal of a value by the database shares one line that names the table, since this
    // line is built without a field name.
    case dao::Error::TypeMismatch:
    case dao::Error::Overflow:
    case dao::Error::FieldTooSmall:
    case dao::Error::ValidationRule:
    case dao::Error::FieldRequired:
    case dao::Error::DuplicateValue:
        what = QStringLiteral("Valore non accettato da %1 di %2 !").arg(table, file);
        break;
    case dao::Error::IoError:
        what = QStringLiteral("Errore del disco o della rete su %1 !").arg(file);
        break;
    default:
        what = QStringLiteral("Errore nell'archivio %1 !").arg(file);
        break;
    }
    QStringList lines{what, consequence(access, locked)};
    // The engine's description, which may contain the file's full path, is added only as a third
    // line, for a generation whose window has more than two lines.
    if (generation.messageLines > 2)
        lines << description;
    return lines;
}

void reportDatabaseProblem(SettingsProgram& program, const dao::Error& error, const QString& file,
                           const QString& table, Access access, QWidget* parent)
{
    showMessage(program, databaseProblemLines(program.generation, error, file, table, access), false, parent);
}

bool runReported(SettingsProgram& program, const dao::DatabaseFile& file, const QString& table, Access access,
                 QWidget* parent, const std::function<void()>& work)
{
    try {
        // Only dao::Error is caught; any other exception from work leaves this function
        // unreported.
        work();
        return true;
    } catch (const dao::Error& e) {
        // A file deleted while a connection was open shows up as some other failure: it is missing.
        const QString name = QFileInfo(file.path).fileName();
        // Existence is checked after the failure: a file that has vanished is reported as
        // FileNotFound with the original description, whatever number the error had. Only the file
        // name, not the path, reaches the message.
        if (!files::fileExists(file.path))
            reportDatabaseProblem(program, dao::Error(dao::Error::FileNotFound, e.description()), name, table,
                                  access, parent);
        else
            reportDatabaseProblem(program, e, name, table, access, parent);
        return false;
    }
}

std::shared_ptr<dao::Database> openSettings(const SettingsProgram& program, bool second)
{
    // The program's wait from the open on: the open itself reads the file, and a file another
    // program holds is waited for no longer there than by the statements after it.
    return (second ? program.secondSettingsFile() : program.settingsFile()).open();
}

// Maps a failed Outcome to an exception. NoRecord becomes a RecordProblem with NoCurrentRecord,
// TableMissing becomes a TableNotFound error, and anything else keeps its error number and SQLite
// code. An ItemNotFound carries the fields joined, e.g. {"A", "B"} gives "A, B". It must only be
// given a failed outcome, since an ok one still reaches the default throw.
void throwOutcome(const settings::Outcome& outcome, const QString& table, const QStringList& fields)
{
    using Kind = settings::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::NoRecord:
        throw RecordProblem(dao::Error::NoCurrentRecord, outcome.text, table);
    case Kind::TableMissing:
        throw dao::Error(dao::Error::TableNotFound, outcome.text);
    default:
        if (outcome.errorNumber == dao::Error::ItemNotFound)
            throw RecordProblem(dao::Error::ItemNotFound, outcome.text, table, fields.join(QStringLiteral(", ")));
        throw dao::Error(outcome.errorNumber, outcome.text, outcome.sqliteCode);
    }
}

namespace {
const QString kConfigurazione = QStringLiteral("Configurazione");
const QString kPostazioni = QStringLiteral("PostazioneUtente");

// Turns ConfigField values into the column names that missingFields is compared against.
QStringList fieldNames(const std::vector<settings::ConfigField>& fields)
{
    QStringList names;
    for (settings::ConfigField f : fields)
        names << settings::configFieldName(f);
    return names;
}
}  // namespace

std::optional<settings::Configurazione> readConfigurazione(SettingsProgram& program,
                                                           const std::vector<settings::ConfigField>& needed,
                                                           QWidget* parent)
{
    std::optional<settings::Configurazione> values;
    QStringList missing;
    // If the read fails, throwOutcome leaves the lambda before values or missing are filled, so
    // one failure is reported once and nullopt is returned.
    runReported(program, program.settingsFile(), kConfigurazione, Access::Reading, parent, [&] {
        const settings::ConfigurazioneRead read = settings::readConfigurazione(*openSettings(program));
        if (!read.ok())
            throwOutcome(read.outcome, kConfigurazione);
        values = read.values;
        // Only fields in needed are checked, compared case-insensitively; a missing field that no
        // caller needs is not reported.
        for (const QString& name : fieldNames(needed))
            if (read.missingFields.contains(name, Qt::CaseInsensitive))
                missing << name;
    });
    // Missing fields are reported after runReported, as a RecordProblem with an empty description,
    // and the values read are still returned.
    if (!missing.isEmpty())
        reportDatabaseProblem(program,
                              RecordProblem(dao::Error::ItemNotFound, QString(), kConfigurazione,
                                            missing.join(QStringLiteral(", "))),
                              QFileInfo(program.settingsFile().path).fileName(), kConfigurazione, Access::Reading,
                              parent);
    return values;
}

bool saveConfigurazione(SettingsProgram& program, const std::vector<std::pair<settings::ConfigField, QVariant>>& values,
                        QWidget* parent)
{
    return runReported(program, program.settingsFile(), kConfigurazione, Access::Saving, parent, [&] {
        const auto db = openSettings(program);
        const settings::Outcome saved = settings::saveConfigFields(*db, values);
        if (saved.ok())
            return;
        QStringList fields;
        // To name the missing fields, the record is read again on the same open database, and each
        // saved field listed among its missingFields is kept.
        if (saved.errorNumber == dao::Error::ItemNotFound) {
            // Name the fields the table lacks among those saved.
            const settings::ConfigurazioneRead read = settings::readConfigurazione(*db);
            for (const auto& [field, value] : values)
                if (read.missingFields.contains(settings::configFieldName(field), Qt::CaseInsensitive))
                    fields << settings::configFieldName(field);
        }
        throwOutcome(saved, kConfigurazione, fields);
    });
}

std::optional<std::vector<settings::Numbering>> readCounterNumbering(SettingsProgram& program, QWidget* parent)
{
    std::optional<std::vector<settings::Numbering>> modes;
    runReported(program, program.settingsFile(), kPostazioni, Access::Reading, parent, [&] {
        // A failed read is turned into its error inside the work, so runReported reports it and
        // modes stays nullopt.
        const settings::CounterNumberingRead read = settings::readCounterNumbering(*openSettings(program), program.generation);
        if (!read.ok())
            throwOutcome(read.outcome, kPostazioni);
        modes = read.modes;
    });
    return modes;
}

bool saveCounterNumbering(SettingsProgram& program, int counter, settings::Numbering mode, QWidget* parent)
{
    return runReported(program, program.settingsFile(), kPostazioni, Access::Saving, parent, [&] {
        const settings::Outcome saved =
            settings::saveCounterNumbering(*openSettings(program), counter, mode, program.generation);
        if (!saved.ok())
            throwOutcome(saved, kPostazioni, {settings::numberingField(counter)});
    });
}

std::optional<QVariantMap> readSettings(SettingsProgram& program, const QString& table, const QStringList& fields,
                                        QWidget* parent, bool second)
{
    // The DatabaseFile is taken once, so the work and the report name the same file.
    const dao::DatabaseFile file = second ? program.secondSettingsFile() : program.settingsFile();
    QVariantMap values;
    if (!runReported(program, file, table, Access::Reading, parent,
                     [&] { values = readFirstRow(file, table, fields); }))
        return std::nullopt;
    return values;
}

bool saveSettings(SettingsProgram& program, const QString& table, const FieldValues& values, QWidget* parent,
                  bool second)
{
    const dao::DatabaseFile file = second ? program.secondSettingsFile() : program.settingsFile();
    // Returns runReported's result: true only when saveFirstRow ran to the end.
    return runReported(program, file, table, Access::Saving, parent,
                       [&] { saveFirstRow(file, table, values); });
}

}  // namespace settings_common
