#pragma once
// A file opened with an exclusive lock that every cooperating program takes (flock on Linux):
// while one program holds it, no other lock of the file succeeds, for reading or for writing.
#include "platform/files/TextFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace files {

enum class LockStatus {
    Ok,        // done
    Busy,      // another program held the file for the whole wait
    Missing,   // the file does not exist (nothing is created)
    Failed,    // any other failure (not readable, not writable, folder gone)
};

// How long a locked open keeps trying while another program holds the file (it tries again
// every millisecond). waitMs 0 tries once; a negative value retries without limit.
struct LockWait {
    int waitMs = 0;
};

// Opens an existing file with the exclusive lock, reads all of it and closes it. Like every reader
// of this library (TextFile.h) it takes only a regular file of at most `maxBytes` bytes and never
// blocks on the open: anything else is Failed.
LockStatus readLocked(const QString& path, QByteArray& out, LockWait wait = {}, qint64 maxBytes = kDefaultMaxBytes);

// The update of a locked file: opens the existing file with the exclusive lock, reads it, hands
// the bytes to `change`, and, when it returns new bytes, replaces the content while the lock is
// still held; then closes. Nobody else can read or write the file between the read and the write.
// The replacement is atomic (write beside, rename over), so a program killed at any point leaves
// the old content or the new one. Lockers check after locking that the path still names the file
// they locked (a writer may have renamed a new one over it) and lock again if not.
// When `change` returns nullopt nothing is written and the status is Ok.
// The content read is bounded as for readLocked: a larger file, or one that is not a regular file,
// is Failed and nothing is written.
LockStatus updateLocked(const QString& path,
                        const std::function<std::optional<QByteArray>(const QByteArray& current)>& change,
                        LockWait wait = {}, qint64 maxBytes = kDefaultMaxBytes);

} // namespace files
