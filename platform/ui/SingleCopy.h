#pragma once
// The test that refuses a second copy of a program on one machine: an exclusive lock (flock) on a
// file in the user's runtime folder. The system lets go of it when the holder ends, however it ends,
// so a crashed copy leaves nothing that counts; taking it writes nothing to the disk.
#include <QString>

namespace ui {

class SingleCopy {
public:
    // key names the program ("Quevshow"); the lock lives in the user's runtime folder, so a copy
    // started by another user of the machine is not counted. The lock a crashed copy left behind does
    // not count.
    explicit SingleCopy(const QString& key, const QString& lockFolder = {});
    ~SingleCopy();
    // True when this is the only running copy (and from now on holds the lock). Calling it again
    // while holding the lock is true.
    bool acquire();
    // Gives the lock up before destruction (the destructor releases it too).
    void release();
    // The lock file, "quevora-<key>.lock" (characters unsafe in file names become "_").
    QString lockPath() const;
    static QString lockFileName(const QString& key);
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;
private:
    QString path_;
    int fd_ = -1;   // the open lock file while the lock is held
};

} // namespace ui
