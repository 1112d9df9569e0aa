#include "platform/ui/SingleCopy.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace ui {

namespace {

QString lockFolderFor(const QString& given)
{
    QString folder = given;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString SingleCopy::lockFileName(const QString& key)
{
    // Letters, digits and "_.-" stay; anything else becomes "_" (a plain loop: compiling a regular
    // expression would cost the program's start a millisecond).
    QString safe;
    safe.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t u = key.at(i).unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
            || u == '.' || u == '-';
        safe += kept ? QChar(u) : QLatin1Char('_');
        if (QChar::isHighSurrogate(u) && i + 1 < key.size() && key.at(i + 1).isLowSurrogate())
            ++i;   // one character, one "_"
    }
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    return QStringLiteral("quevora-") + safe + QStringLiteral(".lock");
}

SingleCopy::SingleCopy(const QString& key, const QString& lockFolder)
    : lock_(std::make_unique<QLockFile>(QDir(lockFolderFor(lockFolder)).filePath(lockFileName(key))))
{
    // A lock never ages out while its holder lives; one whose process has gone is removed by tryLock.
    lock_->setStaleLockTime(0);
}

SingleCopy::~SingleCopy() = default;   // QLockFile releases a held lock when destroyed

bool SingleCopy::acquire()
{
    if (lock_->isLocked())
        return true;
    return lock_->tryLock(0);
}

void SingleCopy::release()
{
    lock_->unlock();
}

QString SingleCopy::lockPath() const
{
    return lock_->fileName();
}

} // namespace ui
