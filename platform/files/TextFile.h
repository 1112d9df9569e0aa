#pragma once
// Whole-file reads and writes. No file stays open after a call returns.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace files {

// The whole content of a file, or nullopt when it cannot be opened or read.
std::optional<QByteArray> readAll(const QString& path);

// Writes the bytes as the file's whole new content, atomically: the bytes go to a temporary file
// beside it, are flushed to disk and the temporary file is renamed over the target, so a reader
// sees the old content or the new one, never an empty or partial file. A replaced file keeps its
// permissions; a new one gets 0666 less the umask. False on any failure (the target is then
// unchanged and no temporary file is left behind). Takes no lock: the exclusive file's writers go
// through updateLocked.
bool writeAtomically(const QString& path, const QByteArray& bytes);

// The lines of a text file in Windows-1252, split at CR LF, LF or CR; a last line without an end
// counts; an empty file has no lines. nullopt when the file cannot be read.
std::optional<QStringList> readAnsiLines(const QString& path);

// Writes lines in Windows-1252, each ended by CR LF, atomically.
bool writeAnsiLines(const QString& path, const QStringList& lines);

} // namespace files
