#include "settings_data/TgPage.h"

#include "platform/dao/Dao.h"

namespace settings {

namespace {
const QString kTable = QStringLiteral("TG");
const QString kName = QStringLiteral("NomeTG");
const QString kAddress = QStringLiteral("PercorsoURL");
}  // namespace

std::optional<TgPage> readTgPage(const QString& file)
{
    auto rs = dao::Database::open(file)->openRecordset(kTable);
    if (rs->eof())
        return std::nullopt;
    return TgPage{rs->text(kName), rs->text(kAddress)};
}

QString tgPageAddress(const QString& file)
{
    try {
        if (const std::optional<TgPage> page = readTgPage(file))
            return page->address;
    } catch (const dao::Error&) {
    }
    return {};
}

void storeTgPage(const QString& file, const TgPage& page)
{
    auto rs = dao::Database::open(file)->openRecordset(kTable);
    if (rs->eof())
        rs->addNew();
    else
        rs->edit();
    rs->setValue(kName, page.name);
    rs->setValue(kAddress, page.address);
    try {
        rs->update();
    } catch (...) {
        rs->cancelUpdate();
        throw;
    }
}

}  // namespace settings
