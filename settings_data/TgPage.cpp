/*
 * Reads and writes the single row of table TG, opening the file anew for each call.
 */
#include "settings_data/TgPage.h"

#include "platform/dao/Dao.h"

namespace settings {

namespace {
const QString kTable = QStringLiteral("TG");
const QString kName = QStringLiteral("NomeTG");
const QString kAddress = QStringLiteral("PercorsoURL");
}  // namespace

std::optional<TgPage> readTgPage(const dao::DatabaseFile& file)
{
    auto rs = file.open()->openRecordset(kTable);
    if (rs->eof())
        return std::nullopt;
    return TgPage{rs->text(kName), rs->text(kAddress)};
}

QString tgPageAddress(const dao::DatabaseFile& file)
{
    try {
        // Every dao::Error is swallowed here and gives "".
        if (const std::optional<TgPage> page = readTgPage(file))
            return page->address;
    } catch (const dao::Error&) {
    }
    return {};
}

void storeTgPage(const dao::DatabaseFile& file, const TgPage& page)
{
    auto rs = file.open()->openRecordset(kTable);
    // An empty table gets a new row, so a store always leaves one row behind.
    if (rs->eof())
        rs->addNew();
    else
        rs->edit();
    rs->setValue(kName, page.name);
    rs->setValue(kAddress, page.address);
    try {
        rs->update();
    } catch (...) {
        // The edit is cancelled before rethrowing, so the recordset does not stay in edit mode.
        rs->cancelUpdate();
        throw;
    }
}

}  // namespace settings
