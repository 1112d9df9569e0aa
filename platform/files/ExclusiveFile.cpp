#include "platform/files/ExclusiveFile.h"

#include "platform/files/AtomicReplace.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace files {
namespace {

using Clock = std::chrono::steady_clock;

// How long a locker sleeps between two tries while another program holds the file.
constexpr auto kRetryPause = std::chrono::milliseconds(1);

class Deadline {
public:
    explicit Deadline(LockWait wait)
        : unlimited_(wait.waitMs < 0),
          end_(Clock::now() + std::chrono::milliseconds(wait.waitMs < 0 ? 0 : wait.waitMs)) {}
    bool expired() const { return !unlimited_ && Clock::now() >= end_; }

private:
    bool unlimited_;
    Clock::time_point end_;
};

// Opens the file named by `path` and takes the exclusive lock on it, retrying while another
// program holds it. Once locked, checks that the path still names the file locked: a writer that
// held the lock may have renamed a new file over it, and then the new file is locked instead.
LockStatus openLocked(const QByteArray& path, Deadline deadline, detail::Fd& fd)
{
    for (;;) {
        // Opened for writing where allowed: on network file systems that emulate flock with
        // byte-range locks (NFS) an exclusive lock needs a descriptor open for writing. Only a
        // regular file is opened, without blocking (detail::openRegular).
        ReadError opened = detail::openRegular(path, O_RDWR, fd);
        if (opened == ReadError::Failed && (errno == EACCES || errno == EROFS || errno == EPERM))
            opened = detail::openRegular(path, O_RDONLY, fd);
        if (opened != ReadError::None) {
            detail::reportUnreadable(path, opened);
            return opened == ReadError::Missing ? LockStatus::Missing : LockStatus::Failed;
        }

        while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                fd.reset();
                return LockStatus::Failed;
            }
            if (deadline.expired()) {
                fd.reset();
                return LockStatus::Busy;
            }
            std::this_thread::sleep_for(kRetryPause);
        }

        struct stat locked, named;
        if (::fstat(fd.get(), &locked) != 0) {
            fd.reset();
            return LockStatus::Failed;
        }
        if (::stat(path.constData(), &named) != 0) {
            const int err = errno;
            fd.reset();
            if (err == ENOENT)
                return LockStatus::Missing;  // removed while we waited
            return LockStatus::Failed;
        }
        if (locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            return LockStatus::Ok;
        // Replaced while we waited: lock the file that the path names now.
    }
}

// Reads the locked file within its bound; reports a file too large once.
std::optional<QByteArray> readLockedContent(const QByteArray& native, int fd, qint64 maxBytes)
{
    ReadResult read = detail::readBounded(fd, maxBytes);
    if (read.error != ReadError::None) {
        detail::reportUnreadable(native, read.error);
        return std::nullopt;
    }
    detail::readableAgain(native);
    return std::move(read.bytes);
}

} // namespace

LockStatus readLocked(const QString& path, QByteArray& out, LockWait wait, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    detail::Fd fd;
    const LockStatus status = openLocked(native, Deadline(wait), fd);
    if (status != LockStatus::Ok)
        return status;
    std::optional<QByteArray> bytes = readLockedContent(native, fd.get(), maxBytes);
    fd.close();
    if (!bytes)
        return LockStatus::Failed;
    out = std::move(*bytes);
    return LockStatus::Ok;
}

LockStatus updateLocked(const QString& path,
                        const std::function<std::optional<QByteArray>(const QByteArray& current)>& change,
                        LockWait wait, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    detail::Fd fd;
    const LockStatus status = openLocked(native, Deadline(wait), fd);
    if (status != LockStatus::Ok)
        return status;

    const std::optional<QByteArray> current = readLockedContent(native, fd.get(), maxBytes);
    if (!current)
        return LockStatus::Failed;
    const std::optional<QByteArray> next = change(*current);
    if (!next)
        return LockStatus::Ok;

    // Still holding the lock of the file the path names: nobody else can replace it before us.
    struct stat st;
    std::optional<mode_t> mode;
    if (::fstat(fd.get(), &st) == 0)
        mode = st.st_mode & 07777;
    const bool replaced = detail::replaceFile(native, *next, mode);
    fd.close();  // releases the lock; waiting lockers find the new file and lock it
    return replaced ? LockStatus::Ok : LockStatus::Failed;
}

} // namespace files
