#pragma once
// The TV-news page of the second settings database (QV3A.mdb): its table `TG` has one row, the
// page's name `NomeTG` and its address `PercorsoURL`. The editor's TV-news box and the start
// window's TV-news panel read it here; the panel's save writes it here.
#include <QString>
#include <optional>

namespace dao { struct DatabaseFile; }

namespace settings {

struct TgPage {
    QString name;
    QString address;
};

// The first row of `TG` in `file`; nullopt when the table has no row. Throws dao::Error when the
// file or the table cannot be read.
std::optional<TgPage> readTgPage(const dao::DatabaseFile& file);

// The page's address as the layout editor's TV-news box shows it: the address of the first row,
// empty when the address is Null, the table has no row or the file or the table cannot be read.
QString tgPageAddress(const dao::DatabaseFile& file);

// Writes the first row, or adds the table's one row when a file lost it, so the page is kept.
// Throws dao::Error; nothing is written then.
void storeTgPage(const dao::DatabaseFile& file, const TgPage& page);

}  // namespace settings
