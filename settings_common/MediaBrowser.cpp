/*
 * Lists what the playlist windows browse: a combo of roots, a list of sub-folders and a list of
 * files that match a pattern, each filled by a direct directory read. The signals carry the new
 * root or folder out to the window. showFolder blocks signals, so moving the combo to match a
 * folder raises no driveChanged. FileList keeps its pattern and its folder apart and lists only on
 * setPath or refresh.
 */
#include "settings_common/MediaBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStorageInfo>

namespace settings_common {

QStringList matchingFiles(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // The pattern is split on ";", empty pieces are dropped and spaces trimmed, so "*.wmv; *.avi;"
    // gives "*.wmv" and "*.avi". With no QDir::CaseSensitive flag set, the filters match
    // regardless of case.
    QStringList filters = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& f : filters)
        f = f.trimmed();
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);   // links to files count as files
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList out;
    for (const QFileInfo& fi : dir.entryInfoList())
        if (!fi.isDir())
            out << fi.fileName();
    return out;
}

QString joinFolderFile(const QString& folder, const QString& name)
{
    // An empty folder gives the bare name. "/" with "a.jpg" gives "/a.jpg", and "/home/u" gives
    // "/home/u/a.jpg".
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// ---- drives ---------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // The file system root and the home folder come first. Then come the ready mounted volumes,
    // skipping kernel, device, runtime, snap and boot mounts and any root already listed.
    QStringList roots{QStringLiteral("/"), QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString r = v.rootPath();
        if (r.startsWith(QLatin1String("/proc")) || r.startsWith(QLatin1String("/sys"))
            || r.startsWith(QLatin1String("/dev")) || r.startsWith(QLatin1String("/run"))
            || r.startsWith(QLatin1String("/snap")) || r.startsWith(QLatin1String("/boot")))
            continue;
        if (!roots.contains(r))
            roots << r;
    }
    for (const QString& r : roots)
        addItem(r, r);
    // activated fires only on the user's choice, so showFolder's setCurrentIndex never emits
    // driveChanged.
    connect(this, &QComboBox::activated, this, [this](int) { emit driveChanged(drive()); });
}

void DriveList::showFolder(const QString& folder)
{
    int best = 0;
    qsizetype bestLen = -1;
    // Both sides end in "/", so the root "/home/u" does not claim "/home/u2". For "/home/u/Pics"
    // with the roots "/" and "/home/u", the longer "/home/u/" wins. With no match, entry 0 is
    // chosen.
    const QString f = QDir::cleanPath(folder) + QLatin1Char('/');
    for (int i = 0; i < count(); ++i) {
        QString r = itemData(i).toString();
        if (!r.endsWith(QLatin1Char('/')))
            r += QLatin1Char('/');
        if (f.startsWith(r) && r.size() > bestLen) {
            best = i;
            bestLen = r.size();
        }
    }
    const QSignalBlocker block(this);
    setCurrentIndex(best);
}

// ---- folders --------------------------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        // Row 0 is the current folder's own line. The other rows carry in UserRole the bare name
        // or "..", without the two-space indent that is shown.
        if (it && row(it) > 0)
            open(it->data(Qt::UserRole).toString());
    });
}

void FolderList::setPath(const QString& path)
{
    path_ = QDir::cleanPath(path);
    clear();
    auto* top = new QListWidgetItem(path_, this);
    // Enabled but not selectable, so the bold header line cannot become the chosen row.
    top->setFlags(Qt::ItemIsEnabled);
    QFont f = font();
    f.setBold(true);
    top->setFont(f);
    QDir dir(path_);
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), this);
        up->setData(Qt::UserRole, QStringLiteral(".."));
    }
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(QStringLiteral("  ") + d, this);
        it->setData(Qt::UserRole, d);
    }
    emit pathChanged(path_);
}

bool FolderList::open(const QString& name)
{
    QDir dir(path_);
    if (name == QLatin1String("..")) {
        if (!dir.cdUp())
            return false;
    } else if (!dir.cd(name)) {
        return false;
    }
    setPath(dir.absolutePath());
    return true;
}

// ---- files ----------------------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::setPath(const QString& folder)
{
    // setPattern does not relist, so a changed pattern shows only after setPath or refresh.
    folder_ = folder;
    refresh();
}

void FileList::refresh()
{
    clear();
    addItems(matchingFiles(folder_, pattern_));
}

QString FileList::fileName(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

QString FileList::chosenPath() const
{
    const int r = currentRow();
    // A current row that is not selected counts as no choice.
    if (r < 0 || !item(r) || !item(r)->isSelected())
        return {};
    return joinFolderFile(folder_, item(r)->text());
}

int FileList::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace settings_common
