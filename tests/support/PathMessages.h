#pragma once
// Messages that name a file by its path, for the windows that show them: the folders a site may
// keep its programs in, and what the database layer says of a settings database in each trouble,
// said by the layer itself.
#include "platform/dao/Dao.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// A folder as a site may name it: blanks, apostrophes (L'Aquila), double quotes, accents, a quote
// followed by a colon inside a name, one long name without a blank, paths of up to 260 characters.
struct SiteFolder {
    QString what;   // how the row is called
    QString path;   // absolute, without a trailing separator

    // The file `name` in the folder, joined as the folder is written ("\\" for a Windows path).
    QString file(const QString& name) const;
    // The folder's last name.
    QString lastName() const;
};
QList<SiteFolder> siteFolders();
// Folders named as a user may name one, holding what Qt would read as markup, an entity or a
// mnemonic ("/srv/uffici/<b>Nord</b>", "/srv/uffici/a<br>b", "/srv/uffici/R&D", ...): one for each
// of givenTexts() but the empty one.
QList<SiteFolder> markupFolders();
// Folders written the Windows way, as a console's path record may give them: a drive ("C:\...",
// short and of 200 characters) and a share ("\\server\...").
QList<SiteFolder> windowsFolders();

// A path written the Windows way: it begins with a drive ("C:\") or a share ("\\server").
bool writtenTheWindowsWay(const QString& path);
// Where the name of a path's file (or last folder) begins: at the separator before it ("/", and
// "\" in a path written the Windows way); a separator ending the path belongs to that name.
qsizetype nameStart(const QString& path);

// A trouble of the settings database and what the database layer says of it.
struct DatabaseTrouble {
    QString what;          // "held", "read-only", "damaged", "not a database" (a text file), "not found",
                           // "a folder", "missing table", "missing field", "damaged table"
    dao::Error error;      // as the layer raised it for the file "QV2.mdb" of troubleFolder()
    QString reason;        // the words that say why, which every window showing it must show whole
    bool namesPath = false;   // the description names the file by its path

    // The description for the file of the same name in `folder`: the layer names a file by the
    // path it was given (joined with "\\" in a folder written the Windows way).
    QString text(const QString& folder) const;
    dao::Error errorIn(const QString& folder) const;
};

// The folder the troubles were made in: a real folder over 200 characters, its names holding
// blanks, an apostrophe and accents (".../Sede di L'Aquila/.../Sede Centrale Ñandù").
QString troubleFolder();
// Every trouble, each made once per test program by the trouble itself on "QV2.mdb" in
// troubleFolder() (another program holding the file waits out the layer's busy timeout).
const QList<DatabaseTrouble>& databaseTroubles();

} // namespace testsupport
