#pragma once
// The YouTube lists of generation 3: table `VideoYT` of QV3.mdb (`Titolo`, `Url`: the embed address
// followed by "&autoplay=1&autohide=1") and the default list, Configurazione.plyt. Titles are unique
// without regard to case, compared exactly, never as a pattern: quotes, brackets, "*", "%" and "_"
// are characters like any other. Failures are raised as dao::Error; a change that fails changes
// nothing.
#include "platform/dao/Dao.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <vector>

namespace settings {

struct YouTubeList {
    QString title;
    QString url;
};

class YouTubeLists {
public:
    // The lists of the database `file`, each read and change waiting as the file says.
    explicit YouTubeLists(dao::DatabaseFile file);

    // Every list, sorted by title. Raises dao::Error.
    std::vector<YouTubeList> read() const;
    // True when a stored title is `title` without regard to case. Raises dao::Error.
    bool titleTaken(const QString& title) const;
    // A new row. Raises dao::Error (DuplicateValue when the title is taken); nothing is added then.
    void add(const QString& title, const QString& url) const;
    // Deletes the list of that title. Raises dao::Error.
    void remove(const QString& title) const;
    // Makes `url` the default list (Configurazione.plyt): NoRecord when Configurazione has no
    // record, DatabaseError with the engine's words when the write fails; nothing written then.
    Outcome setDefault(const QString& url) const;

private:
    dao::DatabaseFile file_;
};

}  // namespace settings
