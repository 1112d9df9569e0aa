#pragma once
// File names as the programs build them: a folder followed by a name that begins with "\".
#include <QString>

namespace files {

// Joins a folder and a name written the system's way ("\QV2.mdb", "\QV3decorazioni\Cornici\x.gif"):
// backslashes become the platform separator, and each component is matched without regard to
// case against what exists on disk, so "\qv2.mdb" finds "QV2.mdb". Components that do not exist
// keep the spelling given. An empty folder leaves the name relative to the working directory.
QString joinPath(const QString& folder, const QString& name);

// The existing entry of `path` found without regard to case, component by component,
// or `path` unchanged when none exists.
QString resolveCase(const QString& path);

// True when the path names an existing file that is not a folder.
bool fileExists(const QString& path);

// True when the path names an existing folder.
bool folderExists(const QString& path);

} // namespace files
