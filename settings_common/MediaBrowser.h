#pragma once
// Helpers of the windows that browse media files with the drive, folder and file lists of
// FileLists.h (the playlist windows, the call-panel backgrounds).
#include "settings_common/FileLists.h"

#include <QString>

namespace settings_common {

// `folder` followed by `name` with exactly one separator between them, also at the root ("/").
QString joinFolderFile(const QString& folder, const QString& name);

// The name listed at `row`; "" outside the list.
QString fileNameAt(const FileList* list, int row);
// The row of a listed name, found without regard to case; -1 when not listed.
int rowOfName(const FileList* list, const QString& name);
// The full path of the file chosen in the list; "" when none is chosen.
QString chosenPath(const FileList* list);

}  // namespace settings_common
