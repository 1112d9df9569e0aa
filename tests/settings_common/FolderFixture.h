#pragma once
// A temporary program folder with copies of the shipped settings databases of one generation, the
// program-wide values of a settings program over it, and the scripted dialogs every window uses.
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Dialogs.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class QDialog;
class QWidget;

namespace settingsfixture {

struct ProgramFolder {
    explicit ProgramFolder(const settings::Generation& generation);

    QTemporaryDir dir;
    testsupport::ScriptedDialogs dialogs;
    settings_common::SettingsProgram program;

    QString path(const QString& name) const;           // a file of the folder
    QString database() const { return program.settingsFile(); }
    QString secondDatabase() const { return program.secondSettingsFile(); }
};

// The first column of every row of a query, read with the sqlite3 library itself (not through the
// programs' database layer), as texts; Null reads as "<null>".
QStringList column(const QString& databasePath, const QString& sql, const QVariantList& params = {});
// The first value of a query, or "<none>" without a row.
QString value(const QString& databasePath, const QString& sql, const QVariantList& params = {});
// Runs one statement straight on the file.
void run(const QString& databasePath, const QString& sql, const QVariantList& params = {});

// How many message windows showed `text`, and how many were shown at all.
int msgFormsWith(const testsupport::ScriptedDialogs& dialogs, const QString& text);
int msgForms(const testsupport::ScriptedDialogs& dialogs);
// The objectNames of the modal windows shown, in order.
QStringList modalsShown(const testsupport::ScriptedDialogs& dialogs);

// A responder that presses a message window's "&Conferma" (answer 8).
std::function<void(QDialog*)> confirmMessage();
// Clicks the button named `name` in the window.
void click(QWidget* window, const QString& name);

// Saves a picture of the widget as <QUEVORA_SHOTS_DIR>/<name>.png when that variable is set.
void shot(QWidget* widget, const QString& name);

}  // namespace settingsfixture
