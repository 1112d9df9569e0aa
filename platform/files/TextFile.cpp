#include "platform/files/TextFile.h"

#include "platform/files/Ansi.h"
#include "platform/files/AtomicReplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include <atomic>
#include <cerrno>
#include <csignal>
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

namespace {

ReadError errorOfErrno(int err)
{
    return err == ENOENT || err == ENOTDIR ? ReadError::Missing : ReadError::Failed;
}

const char* whyText(ReadError error)
{
    switch (error) {
    case ReadError::NotRegular: return "it is not a regular file (a folder, a FIFO, a device or a link to one)";
    case ReadError::TooLarge: return "it is larger than such a file can be";
    default: return "it cannot be read";
    }
}

std::mutex reportedMutex;
std::map<QByteArray, ReadError>& reported()
{
    static std::map<QByteArray, ReadError> paths;
    return paths;
}

} // namespace

ReadError openRegular(const QByteArray& nativePath, int flags, Fd& fd)
{
    fd.reset();
    struct stat st;
    // A folder, FIFO or device named by the path is refused before it is opened: opening a device
    // may have effects of its own.
    if (::stat(nativePath.constData(), &st) != 0)
        return errorOfErrno(errno);
    if (!S_ISREG(st.st_mode))
        return ReadError::NotRegular;
    // The path may be replaced between the look and the open: the open never blocks, and the
    // descriptor is checked again.
    fd.reset(::open(nativePath.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return errorOfErrno(errno);
    if (::fstat(fd.get(), &st) != 0) {
        const int err = errno;
        fd.reset();
        return errorOfErrno(err);
    }
    if (!S_ISREG(st.st_mode)) {
        fd.reset();
        return ReadError::NotRegular;
    }
    return ReadError::None;
}

ReadResult readBounded(int fd, qint64 maxBytes)
{
    ReadResult result;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > maxBytes) {
        result.error = ReadError::TooLarge;
        return result;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(std::max<qint64>(st.st_size, 0), maxBytes)) + 1);
    char buffer[8192];
    for (;;) {
        // One byte past the bound tells a file that grew beyond it while it was read.
        const qint64 room = maxBytes + 1 - bytes.size();
        const ssize_t n = ::read(fd, buffer, size_t(std::min<qint64>(qint64(sizeof buffer), room)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = ReadError::Failed;
            return result;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {
            result.error = ReadError::TooLarge;
            return result;
        }
    }
    result.bytes = std::move(bytes);
    result.error = ReadError::None;
    return result;
}

void reportUnreadable(const QByteArray& nativePath, ReadError error)
{
    if (error == ReadError::Missing || error == ReadError::None)
        return;
    {
        const std::lock_guard<std::mutex> lock(reportedMutex);
        auto [at, fresh] = reported().try_emplace(nativePath, error);
        if (!fresh && at->second == error)
            return;
        at->second = error;
    }
    std::fprintf(stderr, "%s: %s is skipped: %s. Replace it with the right file.\n",
                 qPrintable(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("quevora")
                                                                          : QCoreApplication::applicationName()),
                 nativePath.constData(), whyText(error));
}

void readableAgain(const QByteArray& nativePath)
{
    const std::lock_guard<std::mutex> lock(reportedMutex);
    if (!reported().empty())
        reported().erase(nativePath);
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

// The process id in `name` when it is a temporary name tempNameBeside gives for a file whose name
// is `base` (".base.~PID-SEQUENCE-RANDOM", nothing more, nothing less); 0 otherwise.
pid_t writerOfTemp(const QByteArray& name, const QByteArray& base)
{
    const QByteArray prefix = '.' + base + ".~";
    if (!name.startsWith(prefix))
        return 0;
    const QList<QByteArray> parts = name.mid(prefix.size()).split('-');
    if (parts.size() != 3)
        return 0;
    auto all = [](const QByteArray& p, auto ok) { return !p.isEmpty() && std::all_of(p.begin(), p.end(), ok); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto base36 = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); };
    if (!all(parts[0], digit) || !all(parts[1], digit) || !all(parts[2], base36) || parts[0].size() > 9)
        return 0;
    return pid_t(parts[0].toLong());
}

// A writer killed between creating its temporary file and renaming it leaves that file behind.
// After each successful replace, the leftovers of writers of the same target whose process is gone
// are removed. A temporary of a process that still runs (this one included) may belong to a writer
// at work and is left alone, as is anything not named as the writers name their temporaries. A
// process id names a process of this computer only: a program on another computer that writes into
// the shared folder may have an id that is free here, so a temporary is also left alone while it
// has been written to within kWriterGraceSeconds (a writer holds its temporary for a moment only).
constexpr time_t kWriterGraceSeconds = 60;

void removeDeadWritersTemps(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const pid_t self = ::getpid();
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const pid_t writer = writerOfTemp(name, base);
        if (writer <= 0 || writer == self)
            continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue;   // the writer runs (or runs as another user): its file may be in use
        const QByteArray path = (slash < 0 ? QByteArray() : folder) + name;
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kWriterGraceSeconds)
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
    removeDeadWritersTemps(nativePath);
    return true;
}

} // namespace detail

ReadResult readFile(const QString& path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    detail::Fd fd;
    ReadResult result;
    result.error = detail::openRegular(native, O_RDONLY, fd);
    if (result.error == ReadError::None)
        result = detail::readBounded(fd.get(), maxBytes);
    if (result.error == ReadError::None)
        detail::readableAgain(native);
    else
        detail::reportUnreadable(native, result.error);
    return result;
}

ReadError checkRegular(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    ReadError error = ReadError::None;
    if (::stat(native.constData(), &st) != 0)
        error = detail::errorOfErrno(errno);
    else if (!S_ISREG(st.st_mode))
        error = ReadError::NotRegular;
    if (error == ReadError::None)
        detail::readableAgain(native);
    else
        detail::reportUnreadable(native, error);
    return error;
}

std::optional<QByteArray> readAll(const QString& path, qint64 maxBytes)
{
    return readFile(path, maxBytes).bytes;
}

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    // A NUL would end the name early on its way to the system: another file would be written.
    if (path.contains(QChar(0))) {
        errno = EINVAL;
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    // A file that is replaced keeps its permissions.
    std::optional<mode_t> mode;
    struct stat st;
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return false;
        // Something else in the file's place (a FIFO, a device) is replaced by the new file, but
        // lends it no permissions.
        if (S_ISREG(st.st_mode))
            mode = st.st_mode & 07777;
    }
    return detail::replaceFile(native, bytes, mode);
}

std::optional<QStringList> readAnsiLines(const QString& path, qint64 maxBytes)
{
    const std::optional<QByteArray> bytes = readAll(path, maxBytes);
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
