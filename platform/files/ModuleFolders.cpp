/*
 * Gives the folders to search for modules: the environment override alone when it is set,
 * otherwise the program's folder followed by a cleaned path relative to it.
 */
#include "platform/files/ModuleFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace files {

QStringList moduleFolders()
{
    const QString only = qEnvironmentVariable("QUEVORA_MODULE_DIR");
    if (!only.isEmpty())
        return {only};
    // applicationDirPath needs the application object, so without one the list is empty.
    if (!QCoreApplication::instance())
        return {};
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + QStringLiteral("/" QUEVORA_MODULES_FROM_PROGRAMS))};
}

} // namespace files
