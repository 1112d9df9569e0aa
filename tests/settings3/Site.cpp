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
    return qEnvironmentVariable("QUEVORA_BUILD_DIR") + QStringLiteral("/share");
}

Snapshot snapshot(const QString& databasePath)
{
    Snapshot s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        s.insert(QStringLiteral("<file>"), QStringLiteral("<unreadable>"));
        return s;
    }
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables) {
        const QByteArray sql = QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                const QString key = QStringLiteral("%1#%2.%3").arg(table).arg(rowid).arg(
                    QString::fromUtf8(sqlite3_column_name(st, c)));
                QString value;
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: value = QStringLiteral("null"); break;
                case SQLITE_INTEGER: value = QStringLiteral("int:%1").arg(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: {
                    const double d = sqlite3_column_double(st, c);
                    value = QStringLiteral("real:%1").arg(d, 0, 'g', 17);
                    break;
                }
                case SQLITE_TEXT:
                    value = QStringLiteral("text:")
                            + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                sqlite3_column_bytes(st, c));
                    break;
                default:
                    value = QStringLiteral("blob:")
                            + QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                                             sqlite3_column_bytes(st, c))
                                                      .toHex());
                }
                s.insert(key, value);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return s;
}

QMap<QString, QString> changes(const Snapshot& before, const Snapshot& after)
{
    QMap<QString, QString> diff;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            diff.insert(it.key(), it.value());
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            diff.insert(it.key(), QStringLiteral("<gone>"));
    return diff;
}

QString stored(const QString& databasePath, const QString& table, const QString& column, int row)
{
    const Snapshot s = snapshot(databasePath);
    const QString prefix = table + QLatin1Char('#');
    // Rows in rowid order.
    QMap<qint64, QString> byRow;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QString rest = it.key().mid(prefix.size());
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (rest.mid(dot + 1).compare(column, Qt::CaseInsensitive) == 0)
            byRow.insert(rest.left(dot).toLongLong(), it.value());
    }
    if (row < 0 || row >= byRow.size())
        return QStringLiteral("<no row>");
    return std::next(byRow.begin(), row).value();
}

Site::Site()
{
    const QString share = shareFolder();
    for (const char* name : {"QV3.mdb", "QV3A.mdb", "QV3Logo.png"}) {
        const QString from = share + QLatin1Char('/') + QLatin1String(name);
        const QString to = dir_.filePath(QLatin1String(name));
        if (QFile::exists(from)) {
            QFile::copy(from, to);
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
        if (shown.kind != QLatin1String("modal") || shown.windowName != QLatin1String("MsgForm"))
            continue;
        QStringList lines = shown.texts;
        lines.removeAll(QString::fromUtf8(program.generation.messageHeading));
        lines.removeAll(QStringLiteral("C&hiudi"));
        lines.removeAll(QStringLiteral(" &Conferma"));
        lines.removeAll(QString());
        list << lines;
    }
    return list;
}

void Site::answerNextMessage(bool confirm)
{
    dialogs.modalResponders.push_back([confirm](QDialog* w) {
        const QString name = confirm ? QStringLiteral("PB1(1)") : QStringLiteral("PB1(0)");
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

}  // namespace site
