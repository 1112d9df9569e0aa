#include "platform/ui/SingleCopy.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

QString lockFolderFor(const QString& given)
{
    QString folder = given;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString SingleCopy::lockFileName(const QString& key)
{
    // Letters, digits and "_.-" stay; anything else becomes "_" (a plain loop: compiling a regular
    // expression would cost the program's start a millisecond).
    QString safe;
    safe.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t u = key.at(i).unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
            || u == '.' || u == '-';
        safe += kept ? QChar(u) : QLatin1Char('_');
        if (QChar::isHighSurrogate(u) && i + 1 < key.size() && key.at(i + 1).isLowSurrogate())
            ++i;   // one character, one "_"
    }
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    return QStringLiteral("quevora-") + safe + QStringLiteral(".lock");
}

SingleCopy::SingleCopy(const QString& key, const QString& lockFolder)
    : path_(QDir(lockFolderFor(lockFolder)).filePath(lockFileName(key)))
{
}

SingleCopy::~SingleCopy()
{
    release();
}

bool SingleCopy::acquire()
{
    if (fd_ >= 0)
        return true;
    const QByteArray path = QFile::encodeName(path_);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;   // another copy holds it (or the folder refuses locks)
        }
        // A holder removes the file as it lets go: the lock counts only on the file the name still
        // stands for, not on one removed meanwhile (then try again on the new one).
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino) {
            // The holder's process number, for a person looking at the folder.
            const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
            if (::ftruncate(fd, 0) == 0)
                (void)!::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void SingleCopy::release()
{
    if (fd_ < 0)
        return;
    ::unlink(QFile::encodeName(path_).constData());   // removed while still held
    ::close(fd_);
    fd_ = -1;
}

QString SingleCopy::lockPath() const
{
    return path_;
}

} // namespace ui
