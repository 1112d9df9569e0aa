#include "Quevset3Fixture.h"

#include "support/Messages.h"

#include <QFile>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

Quevset3Fixture::Quevset3Fixture()
{
    files.addShipped(QStringLiteral("QV3Logo.png"));
    program.ProgramFolder = files.path();
    program.SingleCopyFolder = files.path();
    program.dialogs = &dialogs;
    program.sound = &sound;
    program.busyTimeoutMs = 150;
}

Quevset3Fixture::~Quevset3Fixture()
{
    window_.reset();
}

void Quevset3Fixture::exec(const QString& sql, const QVariantList& params) const
{
    files.exec(sql, params);
}

quevset3::SplasModule& Quevset3Fixture::start(bool expectLoaded)
{
    window_ = std::make_unique<quevset3::SplasModule>(program);
    window_->primaryScreenWidth = [] { return 1920; };
    window_->openWebPage = [this](const QUrl& url) { openedPages << url; };
    const bool loaded = window_->Form_Load();
    if (loaded != expectLoaded)
        qWarning("start window loaded: %d", int(loaded));
    return *window_;
}

QList<QStringList> Quevset3Fixture::messages() const
{
    return messageLines(dialogs);
}

void Quevset3Fixture::answerNextMessage(bool confirm)
{
    dialogs.modalResponders.push_back(answerMessage(confirm));
}

// ---- read-only file ----

namespace {
bool setDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    if (on)
        data[0].effective |= bits & data[0].permitted;
    else
        data[0].effective &= ~bits;
    return syscall(SYS_capset, &header, data) == 0;
}
}  // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::geteuid() == 0)
        droppedOverride_ = setDacOverride(false);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (droppedOverride_)
        setDacOverride(true);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace testsupport
