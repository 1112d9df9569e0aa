#pragma once
// The three lists with which a window browses the file system: the drive list (here the roots of
// the mounted volumes, "/" first), the folder list (the current folder's ancestors, then its
// subfolders; a double click or Enter opens one) and the file list (the files of one folder that
// match a pattern such as "*.jpg;*.bmp", without regard to case). Each tells its change by a
// signal, as the windows' Drive1_Change, Dir1_Change and File1_Click handlers expect.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace settings_common {

// The files of `folder` matching any of the patterns of `pattern` ("*.wmv;*.avi"), without regard to
// case, sorted by name without regard to case; folders are left out.
QStringList matchingFiles(const QString& folder, const QString& pattern);

// `folder` followed by `name` with exactly one separator between them, also at the root ("/").
QString joinFolderFile(const QString& folder, const QString& name);

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The chosen drive's root folder ("/" or a mount point), "" when the list is empty.
    QString drive() const;
    // Chooses the drive that holds `path` (the longest root it lies under). Emits driveChanged
    // only when the choice changes and `notify` is set.
    void selectDriveOf(const QString& path, bool notify = false);
    // The same, without a change signal.
    void showFolder(const QString& folder) { selectDriveOf(folder, false); }
    // The roots listed, in order.
    QStringList drives() const;
    // Lists the given roots instead of the mounted volumes (tests, and a site that wants fewer).
    void setDrives(const QStringList& roots);

signals:
    void driveChanged(const QString& root);

private:
    bool quiet_ = false;
};

class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Shows `folder` (made absolute and clean), read afresh, and emits pathChanged. A folder that
    // cannot be read shows its ancestors and no subfolder.
    void setPath(const QString& folder);
    // Opens the subfolder named `name` ("..": the parent); false when there is none.
    bool open(const QString& name);
    // The subfolders listed under the current folder, by name.
    QStringList subfolders() const;

signals:
    void pathChanged(const QString& folder);

private:
    void openItem(QListWidgetItem* item);
    QString path_;
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // "*.jpg;*.bmp": one or more wildcard patterns separated by ";", matched without regard to case.
    void setPattern(const QString& pattern);
    QString pattern() const { return pattern_; }
    void setPath(const QString& folder);
    QString path() const { return path_; }
    // The file names listed, in order.
    QStringList fileNames() const;
    QString fileName(int row) const;
    // The full path of the chosen file; "" when none is chosen.
    QString chosenPath() const;
    // The row of `name`, without regard to case; -1 when it is not listed.
    int indexOf(const QString& name) const;
    // Re-reads the folder.
    void refresh();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // A file was chosen by a click or by the keyboard: its name in the folder.
    void fileClicked(const QString& name);

private:
    QString pattern_ = QStringLiteral("*.*");
    QString path_;
    int rowBeforePress_ = -1;
    bool takingFocus_ = false;
};

}  // namespace settings_common
