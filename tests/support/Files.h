#pragma once
// Whole-file reads and writes for the tests' own view of a folder.
#include <QByteArray>
#include <QString>

namespace testsupport {

// The file's bytes, or "<unreadable>" when it cannot be opened.
QByteArray bytesOf(const QString& path);
// Replaces the file with `bytes`; a file that cannot be written fails the running test.
void put(const QString& path, const QByteArray& bytes);

} // namespace testsupport
