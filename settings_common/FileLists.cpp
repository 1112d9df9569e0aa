/*
 * Backs the three browsing lists with Qt's file-system classes. DriveList keeps each volume root
 * in an item's data and shows a volume name beside it. DirList rebuilds itself from one path and
 * stores each entry's full path in Qt::UserRole, so opening an entry is just setPath. FileList
 * shows matchingFiles of its folder and pattern. Each list keeps its own rebuilding from emitting
 * the change signal the windows react to, by a flag or by blocking signals, while a user's choice
 * does emit it.
 */
#include "settings_common/FileLists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace settings_common {

namespace {

// Volumes a user keeps files on: the root, the home folder's volume and removable or network
// media; the kernel's own file systems are left out.
bool isUserVolume(const QStorageInfo& v)
{
    // Volumes that are invalid or not ready are never offered.
    if (!v.isValid() || !v.isReady())
        return false;
    const QString root = v.rootPath();
    // Matching either the exact root or a path below it drops "/sys/kernel" but keeps a root such
    // as "/sysroot".
    for (const char* skip : {"/proc", "/sys", "/dev", "/run/user", "/run/lock", "/snap", "/boot"})
        if (root == QLatin1String(skip) || root.startsWith(QLatin1String(skip) + QLatin1Char('/')))
            return false;
    // Only "/run" itself is dropped here, so a mount such as "/run/media/usb" still passes.
    if (root == QLatin1String("/run"))
        return false;
    const QByteArray fs = v.fileSystemType();
    // Kernel and virtual file system types are refused, except when they carry the root.
    for (const char* skip : {"tmpfs", "devtmpfs", "proc", "sysfs", "cgroup", "cgroup2", "overlay", "squashfs",
                             "autofs", "debugfs", "tracefs", "securityfs", "pstore", "bpf", "mqueue",
                             "hugetlbfs", "fusectl", "configfs", "binfmt_misc", "efivarfs", "nsfs"})
        if (fs == skip)
            return root == QLatin1String("/");   // a root on overlay (a container) still counts
    return true;
}

QStringList mountedRoots()
{
    // "/" is always listed first, even if its volume fails isUserVolume. Roots already listed are
    // skipped.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (isUserVolume(v) && !roots.contains(v.rootPath()))
            roots << v.rootPath();
    // Sorting from the second entry keeps "/" at the top.
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

bool lessNoCase(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names equal without regard to case fall back to the case-sensitive order, so "A.jpg" sorts
    // before "a.jpg" and std::sort gets a strict ordering.
    return c != 0 ? c < 0 : a < b;
}

bool lies(const QString& path, const QString& root)
{
    // The root needs its own test, because root + '/' would be "//".
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // "/media/usb/x" lies under "/media/usb", but "/media/usb2" does not.
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QStringList matchingFiles(const QString& folder, const QString& pattern)
{
    // An empty folder returns nothing rather than being handed to QDir, which would read it as the
    // current directory.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // "*.jpg; *.bmp;;" gives the filters "*.jpg" and "*.bmp": the empty parts are dropped and the
    // spaces trimmed.
    QStringList filters = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& f : filters)
        f = f.trimmed();
    dir.setNameFilters(filters);
    // QDir matches name filters without regard to case unless told otherwise.
    dir.setFilter(QDir::Files | QDir::Readable);
    QStringList names = dir.entryList();
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

QString joinFolderFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    // A folder already ending in a separator gets none added: "/" and "a.jpg" give "/a.jpg".
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// ---- DriveList -----------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // The roots are filled before the signal is connected, so the initial selection reports
    // nothing.
    setDrives(mountedRoots());
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!quiet_)
            emit driveChanged(drive());
    });
}

QString DriveList::drive() const
{
    // The item data holds the bare root; the shown text may carry " [name]".
    return currentIndex() < 0 ? QString() : itemData(currentIndex()).toString();
}

QStringList DriveList::drives() const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots << itemData(i).toString();
    return roots;
}

void DriveList::setDrives(const QStringList& roots)
{
    // clear() and addItem() both move the current index. quiet_ keeps those moves from emitting
    // driveChanged.
    quiet_ = true;
    clear();
    for (const QString& r : roots) {
        QString shown = r;
        const QStorageInfo info(r);
        // A label is added only when the volume's name differs from its root, as in "/media/usb
        // [USB]".
        if (info.isValid() && !info.name().isEmpty() && info.name() != r)
            shown += QStringLiteral(" [%1]").arg(info.name());
        addItem(shown, r);
    }
    quiet_ = false;
}

void DriveList::selectDriveOf(const QString& path, bool notify)
{
    // The path is made absolute and clean first, so a relative path is judged against the current
    // directory.
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // "/media/usb/pics" lies under "/" (length 1) and "/media/usb" (length 10). The longer
        // root wins.
        if (lies(abs, root) && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    // When no root holds the path, or the right drive is already chosen, nothing changes and no
    // signal is sent, even with notify.
    if (best < 0 || best == currentIndex())
        return;
    // With notify set, quiet_ stays false and setCurrentIndex's change emits driveChanged.
    quiet_ = !notify;
    setCurrentIndex(best);
    quiet_ = false;
}

// ---- DirList -------------------------------------------------------------------------------

DirList::DirList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirList::openItem);
    connect(this, &QListWidget::itemActivated, this, &DirList::openItem);
}

void DirList::openItem(QListWidgetItem* item)
{
    // The full path comes from the item data; the indented text is never parsed.
    if (item)
        setPath(item->data(Qt::UserRole).toString());
}

void DirList::setPath(const QString& folder)
{
    // An empty folder means the current directory.
    const QString abs = QDir::cleanPath(QFileInfo(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath());
    path_ = abs;

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The chain from the root down to the folder, each one step further in.
    QStringList chain;
    // Walks up with cdUp and prepends each step, so "/a/b" gives "/", "/a", "/a/b". The walk stops
    // at the root or when cdUp fails.
    for (QDir d(abs);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // The root is shown as "/", every other entry by its last name only.
        const QString name = p == QLatin1String("/") ? p : QFileInfo(p).fileName();
        // Each entry is indented two spaces per level. The subfolders use the depth past the last
        // ancestor, one level further in.
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    // The current folder, the last of the chain, becomes the current row.
    setCurrentRow(count() - 1);
    QStringList subs = QDir(abs).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    std::sort(subs.begin(), subs.end(), lessNoCase);
    for (const QString& s : subs) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + s, this);
        item->setData(Qt::UserRole, QDir(abs).filePath(s));
    }
    // Emitted on every call, even when the folder is the same as before.
    emit pathChanged(path_);
}

bool DirList::open(const QString& name)
{
    QDir dir(path_);
    // At the root cdUp fails, so ".." returns false.
    if (name == QLatin1String("..")) {
        if (!dir.cdUp())
            return false;
    } else if (!dir.cd(name)) {
        return false;
    }
    setPath(dir.absolutePath());
    return true;
}

QStringList DirList::subfolders() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        const QString p = item(i)->data(Qt::UserRole).toString();
        // Only entries whose parent is the current folder count. For path_ "/a", "/a/b" counts
        // while "/" and "/a" do not.
        if (QFileInfo(p).absolutePath() == path_ && p != path_)
            names << QFileInfo(p).fileName();
    }
    return names;
}

// ---- FileList ------------------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Fires for keyboard moves and for clicks on a different row.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Taking the focus makes the first file the current one: that chooses nothing.
        if (row >= 0 && !takingFocus_)
            emit fileClicked(item(row)->text());
    });
    // A click on the file already chosen chooses it again.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // rowBeforePress_ is taken before the press changes the row. An equal row means
        // currentRowChanged did not fire, so this emit is the only one.
        if (it && row(it) == rowBeforePress_)
            emit fileClicked(it->text());
    });
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::setPath(const QString& folder)
{
    path_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    refresh();
}

void FileList::refresh()
{
    // Blocking signals keeps clearing, refilling and resetting the row from emitting fileClicked.
    // The earlier block state is restored afterwards.
    const bool blocked = blockSignals(true);
    clear();
    addItems(matchingFiles(path_, pattern_));
    // After a re-read no row is current, so chosenPath() is "" until the user chooses again.
    setCurrentRow(-1);
    blockSignals(blocked);
}

void FileList::focusInEvent(QFocusEvent* e)
{
    // The flag lasts only while the base handler runs, the time in which it may set the first row
    // current.
    takingFocus_ = true;
    QListWidget::focusInEvent(e);
    takingFocus_ = false;
}

void FileList::mousePressEvent(QMouseEvent* e)
{
    // Recorded before the base handler moves the current row to the clicked one.
    rowBeforePress_ = currentRow();
    QListWidget::mousePressEvent(e);
}

QString FileList::fileName(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

QString FileList::chosenPath() const
{
    const int r = currentRow();
    // A current row that is not selected counts as nothing chosen.
    if (r < 0 || !item(r) || !item(r)->isSelected())
        return {};
    return joinFolderFile(path_, item(r)->text());
}

int FileList::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList FileList::fileNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << item(i)->text();
    return names;
}

}  // namespace settings_common
