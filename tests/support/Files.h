#pragma once
// Whole-file reads and writes for the tests' own view of a folder, and files and folders made
// read-only for a while.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace testsupport {

// The file's bytes, or "<unreadable>" when it cannot be opened.
QByteArray bytesOf(const QString& path);
// Replaces the file with `bytes`; a file that cannot be written fails the running test.
void put(const QString& path, const QByteArray& bytes);

// While alive, the file cannot be written: its permissions say read-only and, when the tests run
// as root, the thread gives up its right to override them.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
private:
    QString path_;
    bool droppedOverride_ = false;
};

// While alive, nothing can be created in the folder (its files stay writable): its permissions say
// read-only and, as above, a root thread gives up its right to override them.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
private:
    QString path_;
    bool droppedOverride_ = false;
};

// While alive, the file belongs to another user (nobody), who alone may write it; everyone may read
// it. Only root can give a file away: possible() says whether this run can, and the test is skipped
// where it cannot. The root thread gives up its right to override permissions, as above.
class OtherOwnersFile {
public:
    static bool possible();
    explicit OtherOwnersFile(const QString& path);
    ~OtherOwnersFile();
    OtherOwnersFile(const OtherOwnersFile&) = delete;
    OtherOwnersFile& operator=(const OtherOwnersFile&) = delete;
private:
    QString path_;
    unsigned owner_ = 0, group_ = 0;
    bool droppedOverride_ = false;
};

// While alive, the database file cannot be written, or with `folder` nothing can be created in the
// folder it lies in (its journal): the two ways a settings file is truly read-only.
class ReadOnlyDatabase {
public:
    ReadOnlyDatabase(const QString& database, bool folder);
    // The rows of a test table over both ways: the column "folder", "read-only file" and
    // "read-only folder".
    static void addRows();
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
private:
    std::unique_ptr<ReadOnlyFile> file_;
    std::unique_ptr<ReadOnlyFolder> folder_;
};

// While alive, settings databases are read-only in one of the ways a site makes them so, the way a
// test table's row names: "read-only file" (each file's permissions), "read-only folder" (nothing
// can be created in the first file's folder: no journal), "read-only file and folder", or "another
// user's file" (each file belongs to another user, who alone may write it).
class ReadOnlySettings {
public:
    static QStringList ways();
    // False where this run cannot make it so (another user's file needs root): skip the row.
    static bool possible(const QString& way);
    ReadOnlySettings(const QString& way, const QStringList& databases);
    ~ReadOnlySettings();
    ReadOnlySettings(const ReadOnlySettings&) = delete;
    ReadOnlySettings& operator=(const ReadOnlySettings&) = delete;
private:
    std::vector<std::unique_ptr<ReadOnlyFile>> files_;
    std::vector<std::unique_ptr<OtherOwnersFile>> owned_;
    std::unique_ptr<ReadOnlyFolder> folder_;
};

} // namespace testsupport
