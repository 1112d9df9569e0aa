/*
 * Wraps another SoundDevice so that each chime is first appended as one timestamped line to a log
 * file and then handed to the wrapped device; fromEnvironment builds the wrapper only when the
 * environment names a file.
 */
#include "platform/media/ChimeLog.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace media {

ChimeLog::ChimeLog(std::unique_ptr<SoundDevice> inner, QString logPath)
    : inner_(std::move(inner)), logPath_(std::move(logPath))
{
}

void ChimeLog::playSync(const QString& path)
{
    const QByteArray line = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' '
        + path.toUtf8() + '\n';
    // One write on a descriptor opened for appending: the line lands whole at the end.
    const int fd = ::open(QFile::encodeName(logPath_).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    // A log file that cannot be opened only loses the line; the chime below still plays.
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, line.constData(), size_t(line.size()));
        ::close(fd);
    }
    // With a null inner device the chime is only recorded, and nothing is heard.
    if (inner_)
        inner_->playSync(path);
}

std::unique_ptr<SoundDevice> ChimeLog::fromEnvironment(std::unique_ptr<SoundDevice> inner)
{
    const QString file = qEnvironmentVariable("QUEVORA_CHIME_LOG");
    if (file.isEmpty())
        return nullptr;
    return std::make_unique<ChimeLog>(std::move(inner), file);
}

} // namespace media
