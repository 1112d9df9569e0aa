#include "platform/files/TextFile.h"

#include "platform/files/Ansi.h"
#include "platform/files/AtomicReplace.h"

#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace detail {

void Fd::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

bool Fd::close()
{
    if (fd_ < 0)
        return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    // Linux releases the descriptor even when close reports EINTR.
    return rc == 0 || errno == EINTR;
}

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

std::optional<QByteArray> readToEnd(int fd)
{
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

namespace {

// A name beside `target` that no other writer uses: hidden, with the process id and a random part.
QByteArray tempNameBeside(const QByteArray& target)
{
    static std::atomic<quint32> sequence{0};
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    return folder + '.' + base + ".~" + QByteArray::number(qint64(::getpid())) + '-'
        + QByteArray::number(++sequence) + '-'
        + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// A writer killed between creating its temporary file and renaming it leaves that file behind.
// After each successful replace, the leftovers of earlier writers of the same target that are older
// than kStaleTempSeconds are removed; a younger one may still belong to a writer at work.
constexpr time_t kStaleTempSeconds = 600;

void removeStaleTemps(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash + 1);
    const QByteArray prefix = '.' + target.mid(slash + 1) + ".~";
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArray path = (slash < 0 ? QByteArray() : folder) + name;
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kStaleTempSeconds)
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

} // namespace

bool replaceFile(const QByteArray& nativePath, const QByteArray& bytes, std::optional<mode_t> mode)
{
    if (nativePath.isEmpty() || nativePath.endsWith('/')) {
        errno = EISDIR;
        return false;
    }
    QByteArray temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = tempNameBeside(nativePath);
        fd.reset(::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0 && errno != EEXIST)
            return false;
    }
    if (fd.get() < 0)
        return false;

    const bool written = (!mode || ::fchmod(fd.get(), *mode) == 0)
        && writeAll(fd.get(), bytes.constData(), bytes.size())
        && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temp.constData(), nativePath.constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return false;
    }
    removeStaleTemps(nativePath);
    return true;
}

} // namespace detail

std::optional<QByteArray> readAll(const QString& path)
{
    detail::Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    return detail::readToEnd(fd.get());
}

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    // A file that is replaced keeps its permissions.
    std::optional<mode_t> mode;
    struct stat st;
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return false;
        mode = st.st_mode & 07777;
    }
    return detail::replaceFile(native, bytes, mode);
}

std::optional<QStringList> readAnsiLines(const QString& path)
{
    const std::optional<QByteArray> bytes = readAll(path);
    if (!bytes)
        return std::nullopt;
    QStringList lines;
    const QByteArray& b = *bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n')
            continue;
        lines.append(fromAnsi(b.mid(start, i - start)));
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < b.size())
        lines.append(fromAnsi(b.mid(start)));
    return lines;
}

bool writeAnsiLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toAnsi(line) + "\r\n";
    return writeAtomically(path, bytes);
}

} // namespace files
