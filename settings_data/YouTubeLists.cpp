/*
 * Wraps the VideoYT table. Each method opens the file on its own, so no connection is held between
 * calls, and titles reach the database only as bound parameters. The default list is written to
 * Configurazione through saveConfigField.
 */
#include "settings_data/YouTubeLists.h"

#include "platform/dao/Dao.h"
#include "settings_data/Configurazione.h"

namespace settings {

YouTubeLists::YouTubeLists(dao::DatabaseFile file) : file_(std::move(file)) {}

std::vector<YouTubeList> YouTubeLists::read() const
{
    auto rs = file_.open()->openRecordset(QStringLiteral("Select * from [VideoYT] order by[Titolo]"));
    std::vector<YouTubeList> out;
    for (; !rs->eof(); rs->moveNext())
        out.push_back({rs->text(QStringLiteral("Titolo")), rs->text(QStringLiteral("Url"))});
    return out;
}

bool YouTubeLists::titleTaken(const QString& title) const
{
    // An exact comparison without regard to case; the title is a bound value.
    auto rs = file_.open()->openRecordset(QStringLiteral("Select * from [VideoYT] where [Titolo]=?"), {title});
    // Any matching row means the title is taken.
    return !rs->eof();
}

void YouTubeLists::add(const QString& title, const QString& url) const
{
    auto rs = file_.open()->openRecordset(QStringLiteral("VideoYT"));
    rs->addNew();
    rs->setValue(QStringLiteral("Titolo"), title);
    rs->setValue(QStringLiteral("Url"), url);
    rs->update();
}

void YouTubeLists::remove(const QString& title) const
{
    // Deletes every row whose title matches; a title with no row deletes nothing.
    file_.open()->execute(QStringLiteral("Delete * from [VideoYT] where [Titolo]=?"), {title});
}

Outcome YouTubeLists::setDefault(const QString& url) const
{
    return saveConfigField(file_, ConfigField::plyt, url);
}

}  // namespace settings
