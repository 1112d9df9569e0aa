#pragma once
// Whole-file reads and writes for the tests' own view of a folder, and files and folders made
// read-only for a while.
#include <QByteArray>
#include <QString>
#include <memory>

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

} // namespace testsupport
