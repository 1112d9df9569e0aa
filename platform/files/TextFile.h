#pragma once
// Whole-file reads and writes. No file stays open after a call returns.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace files {

// Every reader of this library opens a file safely, whoever put it in the shared folder: without
// blocking (a FIFO never holds the window thread), only a regular file (a folder, a FIFO, a device,
// or a link to one of those, is "not readable now"; a link to a regular file is read), and only up
// to a bound (a larger file is "not readable now" too, and costs no more than the bound to find
// out). A file that is there but cannot be read so is reported once on the standard error, naming
// the file and why, until it reads again: a person must replace it.

// The bounds. Each kind of file has one of its own (records/CallFiles.h for the call files and
// "percorsi.txt"); these are for the rest.
inline constexpr qint64 kDefaultMaxBytes = qint64(1) << 20;   // a record file without a bound of its own
inline constexpr qint64 kListMaxBytes = qint64(8) << 20;      // lists of lines: playlists

// Why a file could not be read.
enum class ReadError {
    None,
    Missing,      // no such file (or folder on the way)
    NotRegular,   // a folder, FIFO, socket or device, or a link to one
    TooLarge,     // larger than the reader's bound
    Failed,       // any other failure (no permission, I/O error)
};

struct ReadResult {
    std::optional<QByteArray> bytes;   // set when error is None
    ReadError error = ReadError::Failed;
};

// The whole content of a regular file of at most `maxBytes` bytes.
ReadResult readFile(const QString& path, qint64 maxBytes = kDefaultMaxBytes);

// For a file that a library opens itself (a video, a music track): whether the path names a regular
// file (or a link to one), found without opening it, so that a FIFO or a device handed on can never
// hold the window. Reported as the readers report.
ReadError checkRegular(const QString& path);

// The same, nullopt for every failure.
std::optional<QByteArray> readAll(const QString& path, qint64 maxBytes = kDefaultMaxBytes);

// Writes the bytes as the file's whole new content, atomically: the bytes go to a temporary file
// beside it, are flushed to disk and the temporary file is renamed over the target, so a reader
// sees the old content or the new one, never an empty or partial file. A replaced file keeps its
// permissions; a new one gets 0666 less the umask. False on any failure (the target is then
// unchanged and no temporary file is left behind). Takes no lock: the exclusive file's writers go
// through updateLocked. A path holding a NUL is refused (it would name another file).
bool writeAtomically(const QString& path, const QByteArray& bytes);

// The lines of a text file in Windows-1252, split at CR LF, LF or CR; a last line without an end
// counts; an empty file has no lines. nullopt when the file cannot be read.
std::optional<QStringList> readAnsiLines(const QString& path, qint64 maxBytes = kListMaxBytes);

// Writes lines in Windows-1252, each ended by CR LF, atomically.
bool writeAnsiLines(const QString& path, const QStringList& lines);

} // namespace files
