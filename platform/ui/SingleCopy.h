#pragma once
// The test that refuses a second copy of a program on one machine.
#include <QString>
#include <memory>

class QLockFile;

namespace ui {

class SingleCopy {
public:
    // key names the program ("Quevshow"); the lock lives in the user's runtime folder, so a copy
    // started by another user of the machine is not counted. A copy that crashed leaves no stale lock.
    explicit SingleCopy(const QString& key, const QString& lockFolder = {});
    ~SingleCopy();
    // True when this is the only running copy (and from now on holds the lock).
    bool acquire();
private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace ui
