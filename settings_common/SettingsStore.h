#pragma once
// Reading and saving settings the way every window of a settings program does it: a failure of the
// database (missing, not a database, read-only, held by another program past the busy timeout,
// a table, a row or a field missing, a value it refuses) is told in the program's own message
// window, naming what is wrong, and the program goes on; a failed save changes nothing.
// Configurazione and PostazioneUtente go through settings_data; the other one-row tables (Avviso,
// and in generation 3 TG and BGImages) through SettingsRecord.
#include "settings_common/SettingsRecord.h"
#include "settings_data/Configurazione.h"
#include "settings_data/Outcome.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
namespace settings { struct Generation; }

namespace settings_common {

struct SettingsProgram;

enum class Access { Reading, Saving };

// The message lines (as many as the generation's message window has, at least two) that tell what
// is wrong: the first names the file, table or field and the trouble, the second what it means for
// the user; the larger window of generation 2 also carries the database engine's own words.
// `file` is the database's file name ("QV3.mdb"), `table` the table being worked on.
QStringList databaseProblemLines(const settings::Generation& generation, const dao::Error& error,
                                 const QString& file, const QString& table, Access access);

// Shows those lines through the program's message window.
void reportDatabaseProblem(SettingsProgram& program, const dao::Error& error, const QString& file,
                           const QString& table, Access access, QWidget* parent);

// Raises the dao::Error a failed outcome of settings_data stands for; `fields` names the fields a
// missing field (ItemNotFound) may be.
[[noreturn]] void throwOutcome(const settings::Outcome& outcome, const QString& table, const QStringList& fields = {});

// Runs `work` on the database `file`; a dao::Error it raises is reported as above, naming the file.
// True when it ran to the end.
bool runReported(SettingsProgram& program, const dao::DatabaseFile& file, const QString& table, Access access,
                 QWidget* parent, const std::function<void()>& work);

// The settings file opened now with the program's busy timeout (raises dao::Error).
std::shared_ptr<dao::Database> openSettings(const SettingsProgram& program, bool second = false);

// ---- Configurazione ----

// The record; a field of `needed` that the table lacks is told (and reads as Null). nullopt after
// a reported failure to read the record at all.
std::optional<settings::Configurazione> readConfigurazione(SettingsProgram& program,
                                                           const std::vector<settings::ConfigField>& needed,
                                                           QWidget* parent);
// Saves the fields given in one update of the record; false after a reported failure (nothing changed).
bool saveConfigurazione(SettingsProgram& program, const std::vector<std::pair<settings::ConfigField, QVariant>>& values,
                        QWidget* parent);

// ---- PostazioneUtente (generation 3: numbering per counter) ----

std::optional<std::vector<settings::Numbering>> readCounterNumbering(SettingsProgram& program, QWidget* parent);
bool saveCounterNumbering(SettingsProgram& program, int counter, settings::Numbering mode, QWidget* parent);

// ---- any other one-row table ----

// The first row's fields of a table of the main settings file (`second`: of the second file,
// generation 3's QV3A.mdb); nullopt after a reported failure.
std::optional<QVariantMap> readSettings(SettingsProgram& program, const QString& table, const QStringList& fields,
                                        QWidget* parent, bool second = false);
// Saves the fields given into the first row; false after a reported failure (nothing changed).
bool saveSettings(SettingsProgram& program, const QString& table, const FieldValues& values, QWidget* parent,
                  bool second = false);

}  // namespace settings_common
