#pragma once
// The one way this library replaces a file's content: a new file beside it, renamed over it.
// Internal to platform/files.
#include "platform/files/TextFile.h"

#include <QByteArray>
#include <optional>
#include <sys/types.h>

namespace files::detail {

// Writes `bytes` to a new file beside `nativePath` (a unique hidden name in the same folder),
// flushes it to disk and renames it over `nativePath`. The new file gets `mode` when given,
// else the permissions a newly created file gets (0666 less the umask). On failure the new
// file is removed, `nativePath` is unchanged, errno tells why, and the result is false. After a
// replace, the temporaries of `nativePath` that writers left when their process ended before the
// rename are removed, once a minute old (never one of a process that still runs).
bool replaceFile(const QByteArray& nativePath, const QByteArray& bytes, std::optional<mode_t> mode);

// An open file descriptor closed when the guard goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1);
    // Closes now and tells whether the close succeeded.
    bool close();

private:
    int fd_;
};

// Writes all bytes, resuming after interruptions. False on failure.
bool writeAll(int fd, const char* data, qsizetype size);

// Opens `nativePath` without blocking and without creating it (`flags`: O_RDONLY or O_RDWR, the
// library adds O_NONBLOCK and O_CLOEXEC), and keeps the descriptor only when it is a regular file.
// A path that names something else is not even opened when that shows before the open.
ReadError openRegular(const QByteArray& nativePath, int flags, Fd& fd);

// Reads an open regular file to its end, at most `maxBytes` bytes: TooLarge beyond that.
ReadResult readBounded(int fd, qint64 maxBytes);

// Reports once on the standard error that `nativePath` could not be read and why, until
// readableAgain is called for it; Missing is never reported (a missing call file is normal).
void reportUnreadable(const QByteArray& nativePath, ReadError error);
void readableAgain(const QByteArray& nativePath);

} // namespace files::detail
