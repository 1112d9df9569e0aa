#pragma once
// The media side of the playlist windows: a list of drives (on Linux the file system's root, the
// home folder and the mounted volumes), the folders of the current folder and its files that match
// a pattern. Listing is synchronous, so a window and its tests see the lists at once; names are
// matched to the pattern without regard to case ("FOTO.JPG" is a picture).
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace settings_common {

// The files of `folder` matching any of the patterns of `pattern` ("*.wmv;*.avi"), sorted by name
// without regard to case; folders are left out.
QStringList matchingFiles(const QString& folder, const QString& pattern);

// `folder` followed by `name` with exactly one separator between them, also at the root ("/").
QString joinFolderFile(const QString& folder, const QString& name);

// Drive1: the roots a user can browse from.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const { return currentData().toString(); }
    // Chooses the entry whose root holds `folder` (the longest one), without a change signal.
    void showFolder(const QString& folder);
signals:
    void driveChanged(const QString& root);
};

// Dir1: the current folder (first line), its parent ("..") and its sub-folders; a double click or
// Enter opens one.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);
    // Opens the sub-folder named `name` ("..": the parent); false when there is none.
    bool open(const QString& name);
signals:
    void pathChanged(const QString& path);
private:
    QString path_;
};

// File1 (and the playlist chooser File2): the matching files of one folder.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    QString pattern() const { return pattern_; }
    void setPath(const QString& folder);
    QString path() const { return folder_; }
    void refresh();
    QString fileName(int row) const;
    // The full path of the chosen file; "" when none is chosen.
    QString chosenPath() const;
    int indexOf(const QString& name) const;   // without regard to case; -1 when not listed
private:
    QString pattern_;
    QString folder_;
};

}  // namespace settings_common
