/*
 * Copies the build's shipped files into a temporary Quevset3 program folder, points the
 * program-wide values at it with scripted dialogs and recorded sound, and starts the window over
 * it. Messages are read back from the dialog record and answered by clicking MsgForm's buttons.
 * ReadOnlyFile makes a file read-only for a scope, and as root also drops the capabilities that
 * would write past the permission bits. Both are restored on destruction.
 */
#include "Site.h"

#include "support/SqliteFile.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace site {

QString shareFolder()
{
    // If QUEVORA_BUILD_DIR is unset, this yields "/share".
    return qEnvironmentVariable("QUEVORA_BUILD_DIR") + QStringLiteral("/share");
}

Site::Site()
{
    const QString share = shareFolder();
    for (const char* name : {"QV3.mdb", "QV3A.mdb", "QV3Logo.png"}) {
        const QString from = share + QLatin1Char('/') + QLatin1String(name);
        const QString to = dir_.filePath(QLatin1String(name));
        // A missing shipped file is skipped here; only a missing QV3.mdb stops the run, below.
        if (QFile::exists(from)) {
            QFile::copy(from, to);
            // Owner write is set explicitly so the copy is writable whatever the source's mode.
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    if (!QFile::exists(database()))
        qFatal("no shipped QV3.mdb in %s", qPrintable(share));
    program.ProgramFolder = dir_.path();
    program.SingleCopyFolder = dir_.path();
    program.dialogs = &dialogs;
    program.sound = &sound;
    program.busyTimeoutMs = 150;
}

Site::~Site()
{
    window_.reset();
}

QString Site::database() const
{
    return dir_.filePath(QStringLiteral("QV3.mdb"));
}

void Site::exec(const QString& sql, const QVariantList& params) const
{
    // Each call opens QV3.mdb afresh through SqliteFile.
    testsupport::SqliteFile(database()).run(sql, params);
}

quevset3::SplasModule& Site::start(bool expectLoaded)
{
    window_ = std::make_unique<quevset3::SplasModule>(program);
    window_->primaryScreenWidth = [] { return 1920; };
    window_->openWebPage = [this](const QUrl& url) { openedPages << url; };
    const bool loaded = window_->Form_Load();
    if (loaded != expectLoaded)
        qWarning("start window loaded: %d", int(loaded));
    return *window_;
}

QList<QStringList> Site::messages() const
{
    QList<QStringList> list;
    for (const auto& shown : dialogs.shown) {
        // Only modal MsgForm windows count; every other dialog is ignored.
        if (shown.kind != QLatin1String("modal") || shown.windowName != QLatin1String("MsgForm"))
            continue;
        QStringList lines = shown.texts;
        lines.removeAll(QString::fromUtf8(program.generation.messageHeading));
        lines.removeAll(QStringLiteral("C&hiudi"));
        lines.removeAll(QStringLiteral("&Conferma"));
        lines.removeAll(QString());
        list << lines;
    }
    return list;
}

void Site::answerNextMessage(bool confirm)
{
    dialogs.modalResponders.push_back([confirm](QDialog* w) {
        const QString name = confirm ? QStringLiteral("PB1(1)") : QStringLiteral("PB1(0)");
        // If the named button is missing, nothing is clicked and this responder leaves the message
        // unanswered.
        if (auto* b = w->findChild<QAbstractButton*>(name))
            QTest::mouseClick(b, Qt::LeftButton);
    });
}

// ---- read-only file ----

namespace {
bool setDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // All three capabilities are numbered below 32, so they live in data[0]. Raising them is
    // limited to what is permitted.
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
    // Owner write comes back after the capabilities, giving the same mode the site gave its
    // copies.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace site
