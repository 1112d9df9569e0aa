#include "settings_common/ContentSettings.h"

#include "platform/dao/DataControl.h"
#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"

namespace settings_common {
namespace {

// The settings record, as every window points its connection at it.
std::unique_ptr<dao::Recordset> openConfigurazione(SettingsProgram& program)
{
    return dao::Database::open(program.settingsFile())->openRecordset(QStringLiteral("Configurazione"));
}

QString readText(SettingsProgram& program, const QString& field)
{
    auto rs = openConfigurazione(program);
    return rs->eof() ? QString() : rs->text(field);
}

void writeText(SettingsProgram& program, const QString& field, const QString& value)
{
    auto rs = openConfigurazione(program);
    if (rs->eof())
        throw dao::Error(dao::Error::NoCurrentRecord,
                         QStringLiteral("La tabella Configurazione è vuota: impostazione non memorizzata."));
    rs->edit();
    rs->setValue(field, value);
    rs->update();
}

}  // namespace

QString LoadScrollingText(SettingsProgram& program)
{
    return readText(program, QStringLiteral("StringaScorrevole"));
}

void StoreScrollingText(SettingsProgram& program, const QString& text)
{
    writeText(program, QStringLiteral("StringaScorrevole"), text);
}

QString LoadMusicFolder(SettingsProgram& program)
{
    return readText(program, QStringLiteral("cartellamp3"));
}

bool StoreMusicFolder(SettingsProgram& program, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    writeText(program, QStringLiteral("cartellamp3"), folder);
    return true;
}

std::optional<QString> PickMusicFolder(SettingsProgram& program, const QString& current, QWidget* parent)
{
    if (!program.dialogs)
        return std::nullopt;
    const QString start = files::folderExists(current) ? current : QString();
    return program.dialogs->browseForFolder(parent, QStringLiteral("Selezionare la cartella"), start);
}

}  // namespace settings_common
