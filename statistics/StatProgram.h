#pragma once
// The program-wide values of Quevstat, created by main and handed to every window by reference.
#include "platform/files/Paths.h"
#include "statistics/CallArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace ui { class Dialogs; }

namespace quevstat {

// "Statistica.mdb" and "StampaStat.LST" are opened by their bare names: they lie in the working
// directory, which the program never changes.
inline const QString kDatabaseName = QStringLiteral("Statistica.mdb");
inline const QString kProjectFile = QStringLiteral("StampaStat.LST");
// The title of the message boxes that carry no title of their own.
inline const QString kProgramTitle = QStringLiteral("Quevstat");

// Without TZ the C library looks at /etc/localtime again for every local date it converts: one
// file-system look-up per date, seconds for a list of a million calls. Naming the same zone file
// in TZ makes it read the rules once; the zone stays the machine's. Called first thing in main.
inline void readTimeZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

struct StatProgram {
    QString WorkingDirectory = QDir::currentPath();
    // The folder named by the environment variable "temp" (empty when it is not set): where the
    // report preview proposes to save a PDF.
    QString TempFolder;
    ui::Dialogs* dialogs = nullptr;

    // "Statistica.mdb" in the working directory, matched without regard to case.
    QString databasePath() const { return files::joinPath(WorkingDirectory, QStringLiteral("\\") + kDatabaseName); }
    // What the windows read from and write to "Statistica.mdb".
    CallArchive archive() const { return CallArchive(databasePath()); }
};

} // namespace quevstat
