/*
 * Provides whole-file read and write helpers for tests, plus guards that keep a file or folder
 * read-only, or owned by another user, for their lifetime. Each destructor puts the permissions or
 * owner back. When running as root, a guard also removes the permission-override capabilities from
 * the calling thread's effective set, since root would otherwise ignore the permissions. It
 * restores them on destruction only if the drop succeeded. ReadOnlyDatabase and ReadOnlySettings
 * combine these guards according to a test row's name.
 */
#include "support/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// ---- read-only files and folders ----

namespace {
// A header pid of 0 addresses the calling thread. All three capabilities are numbered below 32, so
// only the first data word changes.
bool setDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    // Turning them on restores only bits still in the permitted set.
    if (on)
        data[0].effective |= bits & data[0].permitted;
    else
        data[0].effective &= ~bits;
    return syscall(SYS_capset, &header, data) == 0;
}
}  // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path)
{
    // Mode 0444: no write bit for anyone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::geteuid() == 0)
        droppedOverride_ = setDacOverride(false);
}

ReadOnlyFile::~ReadOnlyFile()
{
    // The destructor sets mode 0644 whatever mode the file had before the guard.
    if (droppedOverride_)
        setDacOverride(true);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path)
{
    // Mode 0555: the folder can be listed and entered, but no entry can be created or removed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                    | QFile::ReadOther | QFile::ExeOther);
    if (::geteuid() == 0)
        droppedOverride_ = setDacOverride(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (droppedOverride_)
        setDacOverride(true);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

bool OtherOwnersFile::possible()
{
    return ::geteuid() == 0;
}

OtherOwnersFile::OtherOwnersFile(const QString& path) : path_(path)
{
    struct stat st{};
    const QByteArray name = QFile::encodeName(path);
    // Fatal unless running as root and the file exists. The stat result keeps the owner and group
    // to hand back.
    if (!possible() || ::stat(name.constData(), &st) != 0)
        qFatal("cannot give %s to another user", name.constData());
    owner_ = st.st_uid;
    group_ = st.st_gid;
    constexpr uid_t kNobody = 65534;
    // Gives the file to uid and gid 65534.
    if (::chown(name.constData(), kNobody, kNobody) != 0)
        qFatal("cannot give %s to another user", name.constData());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Without this, root could still write a file owned by someone else.
    droppedOverride_ = setDacOverride(false);
}

OtherOwnersFile::~OtherOwnersFile()
{
    if (droppedOverride_)
        setDacOverride(true);
    // A failure here is only a warning, since a destructor cannot fail the test.
    if (::chown(QFile::encodeName(path_).constData(), owner_, group_) != 0)
        qWarning("could not give %s back", qPrintable(path_));
}

ReadOnlyDatabase::ReadOnlyDatabase(const QString& database, bool folder)
{
    if (folder)
        folder_ = std::make_unique<ReadOnlyFolder>(QFileInfo(database).absolutePath());
    else
        file_ = std::make_unique<ReadOnlyFile>(database);
}

ReadOnlyDatabase::~ReadOnlyDatabase() = default;

void ReadOnlyDatabase::addRows()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

QStringList ReadOnlySettings::ways()
{
    return {QStringLiteral("read-only file"), QStringLiteral("read-only folder"),
            QStringLiteral("read-only file and folder"), QStringLiteral("another user's file")};
}

bool ReadOnlySettings::possible(const QString& way)
{
    return way != u"another user's file" || OtherOwnersFile::possible();
}

ReadOnlySettings::ReadOnlySettings(const QString& way, const QStringList& databases)
{
    // An unknown way or an empty database list is fatal.
    if (!ways().contains(way) || databases.isEmpty())
        qFatal("no read-only way \"%s\"", qPrintable(way));
    for (const QString& database : databases) {
        // "another user's file" gives each database away. "read-only file" and "read-only file and
        // folder" protect each file, and "read-only folder" protects none of them.
        if (way == u"another user's file")
            owned_.push_back(std::make_unique<OtherOwnersFile>(database));
        else if (way != u"read-only folder")
            files_.push_back(std::make_unique<ReadOnlyFile>(database));
    }
    // Only the first database's folder is protected, for both ways that name a folder.
    if (way.contains(u"folder"))
        folder_ = std::make_unique<ReadOnlyFolder>(QFileInfo(databases.first()).absolutePath());
}

ReadOnlySettings::~ReadOnlySettings() = default;

} // namespace testsupport
