#pragma once
// Files that a shared folder may collect in place of a picture, a video or a track; with them the
// watchdog (WindowThreadWatchdog.h) that ends the test program when the window thread does not come
// back: a window that opens a FIFO (that nobody else opens) the plain way waits in the kernel for good.
#include "support/WindowThreadWatchdog.h"

#include <QString>
#include <QStringList>

namespace testsupport {

enum class BadFile {
    Fifo,             // a named pipe nobody writes to
    LinkToDevZero,    // a symbolic link to /dev/zero (endless bytes)
    Folder,           // a folder under the picture's name
    HugePng,          // a valid PNG whose header claims 60000 x 60000 pixels
    RandomBytes,      // bytes that are no picture
};

// Every kind, for a data-driven table, and a short name of each for the rows' titles.
QList<BadFile> allBadFiles();
const char* badFileName(BadFile kind);

// Makes `path` (its folder must exist; anything already there is removed) into a bad file of the
// kind. A file that cannot be made fails the running test.
void makeBadFile(const QString& path, BadFile kind);

// The 60000 x 60000 PNG's bytes: signature, a header chunk with the claimed size, one small
// compressed data chunk and the end chunk, every CRC right.
QByteArray hugePngBytes();

} // namespace testsupport
