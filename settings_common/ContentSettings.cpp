/*
 * Reads and writes single fields of the Configurazione record, and the TG page of the second
 * settings file. Every database access goes through the shared store helpers, which show a failure
 * and turn it into nullopt or false. StoreTgPage checks its fields before opening the file, and
 * only a successful write updates the program's TgPageAddress.
 */
#include "settings_common/ContentSettings.h"

#include "settings_common/SettingsStore.h"
#include "settings_data/Configurazione.h"
#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "settings_data/TgPage.h"

namespace settings_common {
namespace {

std::optional<settings::Configurazione> readRecord(SettingsProgram& program, settings::ConfigField field,
                                                   QWidget* parent)
{
    return readConfigurazione(program, {field}, parent);
}

bool saveField(SettingsProgram& program, settings::ConfigField field, const QString& value, QWidget* parent)
{
    return saveConfigurazione(program, {{field, value}}, parent);
}

}  // namespace

std::optional<QString> LoadScrollingText(SettingsProgram& program, QWidget* parent)
{
    const auto record = readRecord(program, settings::ConfigField::StringaScorrevole, parent);
    return record ? std::optional<QString>(record->scrollingText()) : std::nullopt;
}

bool StoreScrollingText(SettingsProgram& program, const QString& text, QWidget* parent)
{
    return saveField(program, settings::ConfigField::StringaScorrevole, text, parent);
}

std::optional<QString> LoadMusicFolder(SettingsProgram& program, QWidget* parent)
{
    const auto record = readRecord(program, settings::ConfigField::cartellamp3, parent);
    return record ? std::optional<QString>(record->mp3Folder()) : std::nullopt;
}

bool StoreMusicFolder(SettingsProgram& program, const QString& folder, QWidget* parent)
{
    // An empty folder is refused before the database is touched, so no message appears.
    if (folder.isEmpty())
        return false;
    return saveField(program, settings::ConfigField::cartellamp3, folder, parent);
}

std::optional<QString> PickMusicFolder(SettingsProgram& program, const QString& current, QWidget* parent)
{
    // Without a dialog service there is no picker, and the result is the same as a cancel.
    if (!program.dialogs)
        return std::nullopt;
    // A current folder that does not exist gives the picker no start folder.
    const QString start = files::folderExists(current) ? current : QString();
    return program.dialogs->browseForFolder(parent, QStringLiteral("Selezionare la cartella"), start);
}

namespace {
const QString kTg = QStringLiteral("TG");
}  // namespace

std::optional<settings::TgPage> LoadTgPage(SettingsProgram& program, QWidget* parent)
{
    std::optional<settings::TgPage> page;
    const dao::DatabaseFile file = program.secondSettingsFile();
    // The return value of runReported is not needed here: page stays nullopt both when the read
    // failed and when readTgPage found no row.
    runReported(program, file, kTg, Access::Reading, parent, [&] { page = settings::readTgPage(file); });
    return page;
}

bool StoreTgPage(SettingsProgram& program, const settings::TgPage& page, QWidget* parent)
{
    if (page.name.isEmpty()) {
        showMessage(program, {kTgNameMissing}, false, parent);
        return false;
    }
    if (page.address.isEmpty()) {
        showMessage(program, {kTgAddressMissing}, false, parent);
        return false;
    }
    const dao::DatabaseFile file = program.secondSettingsFile();
    if (!runReported(program, file, kTg, Access::Saving, parent, [&] { settings::storeTgPage(file, page); }))
        return false;
    // Set only after the write succeeded, so a refused write leaves the program's address as it
    // was.
    program.TgPageAddress = page.address;
    return true;
}

}  // namespace settings_common
