/*
 * Builds folder paths that test how messages show a path (blanks, accents, apostrophes, quotes,
 * markup, drive letters, shares, lengths near 200 and 260) and a set of database failures raised
 * for real in a temporary folder. Troubles holds the temporary directory, its long folder and the
 * failure list in one function-local static, so databaseTroubles raises the failures on its first
 * call and returns the same list after that. DatabaseTrouble::text moves a failure's message onto
 * another folder by replacing the trouble folder in its text.
 */
#include "support/PathMessages.h"

#include "support/Files.h"
#include "support/GivenTexts.h"
#include "support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

namespace testsupport {

namespace {

// `start`, then folders called `name` and a number while the path with `last` after them stays
// under `length` characters, then `last`: `length` characters or a few more.
QString padded(QString start, const QString& name, int length, const QString& last)
{
    // Example: start "/srv", last "x", length 20, name "ab": folders are added up to
    // "/srv/ab0/ab1/ab2/ab3" (20 characters), as 22 is not below 20, giving
    // "/srv/ab0/ab1/ab2/ab3/x"; an empty name adds none.
    for (int k = 0; !name.isEmpty() && start.size() + 1 + last.size() < length; ++k)
        start += QLatin1Char('/') + name + QString::number(k);
    return start + QLatin1Char('/') + last;
}

// Exactly `length` characters: as padded, the end cut off or drawn out to measure.
QString exactly(const QString& start, const QString& name, int length, const QString& last)
{
    QString path = padded(start, name, length, last);
    // The path falls short only when name is empty and no folders were added; the o's then draw it
    // out.
    while (path.size() < length)
        path += QLatin1Char('o');
    path.truncate(length);
    // A cut ending on a blank would leave a trailing space, so that character becomes 'o'.
    if (path.endsWith(QLatin1Char(' ')))
        path.back() = QLatin1Char('o');
    return path;
}

} // namespace

QList<SiteFolder> siteFolders()
{
    const QString nandu = QStringLiteral("Sede Centrale Ñandù");
    return {
        {QStringLiteral("short"), QStringLiteral("/srv/quevora")},
        {QStringLiteral("blanks and accents, 60"), QStringLiteral("/home/ufficio anagrafe/Archivi città/") + nandu},
        {QStringLiteral("Sede Centrale Ñandù, 200"),
         padded(QStringLiteral("/home/ufficio anagrafe/Quevora programmi"), QStringLiteral("Archivi sede centrale "), 200, nandu)},
        {QStringLiteral("Sede di L'Aquila"), QStringLiteral("/srv/uffici/Sede di L'Aquila")},
        {QStringLiteral("apostrophes, 200"),
         padded(QStringLiteral("/srv/uffici"), QStringLiteral("Sant'Angelo dei Lombardi "), 200, QStringLiteral("Sede di L'Aquila"))},
        {QStringLiteral("a name holding ': "), QStringLiteral("/srv/Archivio 'vecchio': copia/Sede di L'Aquila")},
        {QStringLiteral("a name ending in an apostrophe"), QStringLiteral("/srv/uffici/Sede dell'")},
        {QStringLiteral("double quotes"), QStringLiteral("/srv/Sede \"Centro storico\"/Archivi \"2024\"")},
        {QStringLiteral("blanks, 260"),
         exactly(QStringLiteral("/home/ufficio anagrafe"), QStringLiteral("Archivio sede di Roma "), 260, nandu)},
        {QStringLiteral("one name without a blank, 260"),
         exactly(QStringLiteral("/srv"), QString(), 260, QStringLiteral("ArchivioCentraleDellaSedeDiRoma").repeated(9))},
        {QStringLiteral("the troubles' own folder"), troubleFolder()},
    };
}

QString SiteFolder::file(const QString& name) const
{
    // The separator follows the path's own style, so "C:\Quevora" gets a backslash.
    return path + (writtenTheWindowsWay(path) ? QLatin1Char('\\') : QLatin1Char('/')) + name;
}

QString SiteFolder::lastName() const
{
    // Everything after the last separator; with none, nameStart gives -1 and the whole path is
    // returned.
    return path.mid(nameStart(path) + 1);
}

QList<SiteFolder> markupFolders()
{
    QList<SiteFolder> folders;
    for (const GivenText& t : givenTexts())
        if (!t.text.isEmpty())
            folders.append({QStringLiteral("named ") + t.what, QStringLiteral("/srv/uffici/") + t.text});
    return folders;
}

QList<SiteFolder> windowsFolders()
{
    return {
        {QStringLiteral("a drive, short"), QStringLiteral("C:\\Quevora")},
        {QStringLiteral("a drive, 200"),
         padded(QStringLiteral("C:\\Programmi\\Quevora"), QStringLiteral("Archivi sede centrale "), 200,
                QStringLiteral("Sede Centrale Ñandù"))
             .replace(QLatin1Char('/'), QLatin1Char('\\'))},
        {QStringLiteral("a share"), QStringLiteral("\\\\server\\condivisa\\Sede di L'Aquila")},
    };
}

bool writtenTheWindowsWay(const QString& path)
{
    // Windows style means two leading backslashes, or an ASCII letter, a colon and a backslash;
    // "C:/x" does not count.
    return path.startsWith(QStringLiteral("\\\\"))
        || (path.size() >= 3 && path[0].unicode() < 128 && path[0].isLetter() && path[1] == u':' && path[2] == u'\\');
}

qsizetype nameStart(const QString& path)
{
    const bool windows = writtenTheWindowsWay(path);
    auto separator = [&](QChar c) { return c == u'/' || (windows && c == u'\\'); };
    qsizetype end = path.size();
    // Trailing separators are stepped over, so "/srv/uffici/" gives 4, the slash before "uffici";
    // a lone "/" gives 0.
    while (end > 1 && separator(path[end - 1]))
        --end;
    for (qsizetype at = end - 1; at >= 0; --at)
        if (separator(path[at]))
            return at;
    return -1;
}

QString DatabaseTrouble::text(const QString& folder) const
{
    QString t = error.description();
    // A message that does not hold the database path is returned as it is.
    if (!namesPath)
        return t;
    if (writtenTheWindowsWay(folder))
        return t.replace(troubleFolder() + QLatin1Char('/'), folder + QLatin1Char('\\'));
    return t.replace(troubleFolder(), folder);
}

dao::Error DatabaseTrouble::errorIn(const QString& folder) const
{
    // The number and SQLite code are kept; only the text moves to the new folder.
    return dao::Error(error.number(), text(folder), error.sqliteCode());
}

namespace {

struct Troubles {
    QTemporaryDir dir;
    QString folder;
    QList<DatabaseTrouble> list;
};

// Returns the dao::Error that f throws, or nullopt when it throws nothing; other exceptions pass
// on.
std::optional<dao::Error> failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const dao::Error& e) {
        return e;
    }
    return std::nullopt;
}

void makeDatabase(const QString& path)
{
    QFile::remove(path);
    SqliteFile db(path, SqliteFile::Open::Fresh);
    db.run(QStringLiteral("CREATE TABLE Utenti(ID INTEGER PRIMARY KEY, nominativo TEXT(50))"));
    db.run(QStringLiteral("CREATE TABLE Radio(nomeradio TEXT(100))"));
    // Fills Utenti with 200 rows, each name repeated three times.
    for (int i = 0; i < 200; ++i)
        db.run(QStringLiteral("INSERT INTO Utenti(nominativo) VALUES (?)"), {QStringLiteral("Operatore %1 ").arg(i).repeated(3)});
}

Troubles& troubles()
{
    // Made once on first use; the temporary directory lives as long as this static.
    static Troubles t = [] {
        Troubles made;
        made.folder = padded(made.dir.path() + QStringLiteral("/Sede di L'Aquila"), QStringLiteral("Archivi sede centrale "), 200,
                             QStringLiteral("Sede Centrale Ñandù"));
        QDir().mkpath(made.folder);
        return made;
    }();
    return t;
}

} // namespace

QString troubleFolder()
{
    return troubles().folder;
}

const QList<DatabaseTrouble>& databaseTroubles()
{
    Troubles& t = troubles();
    // The failures are raised once; later calls return the same list, so every test sees the same
    // errors.
    if (!t.list.isEmpty())
        return t.list;
    const QString path = t.folder + QStringLiteral("/QV2.mdb");
    auto add = [&](const QString& what, const std::optional<dao::Error>& e, const QString& reason) {
        // A step that raises nothing stops the program, so the list always holds every trouble
        // below, in this order.
        if (!e)
            qFatal("the trouble \"%s\" raised no error", qPrintable(what));
        // namesPath records whether the message quotes the database path; only such messages are
        // rewritten by DatabaseTrouble::text.
        t.list.append({what, *e, reason, e->description().contains(path)});
    };

    makeDatabase(path);
    {   // another program holds the file past the busy wait
        SqliteFile other(path);
        // A second connection's exclusive transaction keeps the file locked while open is tried;
        // ROLLBACK frees it before the next step.
        other.run(QStringLiteral("BEGIN EXCLUSIVE"));
        add(QStringLiteral("held"), failure([&] { dao::Database::open(path); }),
            QStringLiteral("il file è bloccato da un altro programma."));
        other.run(QStringLiteral("ROLLBACK"));
    }
    add(QStringLiteral("missing table"),
        failure([&] { dao::Database::open(path)->openRecordset(QStringLiteral("Configurazione")); }),
        QStringLiteral("Impossibile trovare la tabella o la query 'Configurazione'. "
                       "Verificare che esista e che il nome sia stato digitato correttamente."));
    add(QStringLiteral("missing field"),
        failure([&] { dao::Database::open(path)->openRecordset(QStringLiteral("SELECT NumerazioneSingola FROM Utenti")); }),
        QStringLiteral("Impossibile trovare il campo 'NumerazioneSingola'."));
    {   // the file is read, and a write to it refused
        ReadOnlyFile readOnly(path);
        add(QStringLiteral("read-only"),
            failure([&] { dao::Database::open(path)->execute(QStringLiteral("Delete * from [Utenti]")); }),
            QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura."));
    }
    // From here each step works on what the last one left: the table's root page, then page 1,
    // then the content replaced by text.
    overwritePages(path, rootPage(path, QStringLiteral("Utenti")), 1);
    const auto damagedTable = failure([&] { dao::Database::open(path)->openRecordset(QStringLiteral("Utenti")); });
    // The expected reason is whatever the damaged read reported.
    add(QStringLiteral("damaged table"), damagedTable, damagedTable ? damagedTable->description() : QString());
    overwritePages(path, 1, 1);
    add(QStringLiteral("damaged"), failure([&] { dao::Database::open(path); }),
        QStringLiteral("formato di database non riconosciuto."));
    put(path, QByteArray("Non è un database.\r\n").repeated(100));
    add(QStringLiteral("not a database"), failure([&] { dao::Database::open(path); }),
        QStringLiteral("formato di database non riconosciuto."));
    // Removed, made a folder of the same name, then that folder removed, so nothing is left at the
    // path after the last step.
    QFile::remove(path);
    add(QStringLiteral("not found"), failure([&] { dao::Database::open(path); }),
        QStringLiteral("Impossibile trovare il file"));
    QDir().mkpath(path);
    add(QStringLiteral("a folder"), failure([&] { dao::Database::open(path); }),
        QStringLiteral("è una cartella, non un file di database."));
    QDir(path).removeRecursively();
    return t.list;
}

} // namespace testsupport
