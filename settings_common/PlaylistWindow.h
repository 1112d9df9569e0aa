#pragma once
// The photo and video playlist windows, ImpostaFoto ("Impostazione Foto") and ImpostaVideo
// ("Impostazione Video"): twins told once here, with the values that differ taken from the kind
// (photos or videos) and from the settings generation (QV2.mdb or QV3.mdb, the interval in
// milliseconds or in seconds, the missing-files report of generation 3).
//
// One rule for the playlist extension everywhere: ".qvi" / ".qvv" in any letter case is listed,
// loaded, saved into and may be the default ("X.QVI" is shown and saved back into X.QVI).
#include "records/PlaylistFile.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace settings { enum class PlaylistDefault; }

namespace settings_common {

struct SettingsProgram;
class DriveList;
class DirList;
class FileList;

class PlaylistWindow : public QDialog {
    Q_OBJECT
public:
    PlaylistWindow(SettingsProgram& program, records::PlaylistKind kind, QWidget* parent = nullptr);
    ~PlaylistWindow() override;

    records::PlaylistKind kind() const { return kind_; }

    // Controls (names as designed).
    std::array<QLabel*, 6> Label1{};   // 0 active caption, 1 active path, 2 interval caption (photo), 5 "Disco / Cartelle"
    QLabel* Label2 = nullptr;          // "Files di impostazione presenti"
    QLabel* Label3 = nullptr;          // "Files presenti nella playlist selezionata"
    DriveList* Drive1 = nullptr;
    DirList* Dir1 = nullptr;
    FileList* File1 = nullptr;         // media files of the folder
    FileList* File2 = nullptr;         // playlists of the program folder
    QListWidget* List2 = nullptr;      // the working list
    QLineEdit* Text1 = nullptr;        // photo: the interval
    QLabel* Image1 = nullptr;          // photo (generation 3): the preview
    QPushButton* Command1 = nullptr;   // add one
    QPushButton* Command10 = nullptr;  // add all
    QPushButton* Command2 = nullptr;   // remove
    QPushButton* Command3 = nullptr;   // down
    QPushButton* Command4 = nullptr;   // up
    QPushButton* Command9 = nullptr;   // clear
    QPushButton* Command6 = nullptr;   // save
    QPushButton* SalvaNuovo = nullptr; // save as new
    QPushButton* DeleteButton = nullptr;   // "Elimina .qvi" / "Elimina .qvv" (PushButton1 / PushButton3)
    QPushButton* Command89 = nullptr;  // set as default
    QPushButton* Command5 = nullptr;   // close
    QPushButton* PreviewFolderButton = nullptr;  // video, or generation 2: preview of the browsed file
    QPushButton* PreviewListButton = nullptr;    // video, or generation 2: preview of the chosen entry

    // State.
    QString activePlaylist() const { return active_; }
    QString lastPickedFile() const { return lastPicked_; }
    QStringList entries() const;   // the working list
    // The missing-files list of this window's kind, in the program folder.
    QString missingFilesListPath() const;

    // Handlers and procedures.
    void Form_Load();
    void ListPlaylists();                 // ListPhotoPlaylists / ListVideoPlaylists
    void File2_Click(int row);            // choose a playlist
    void LoadPlaylist();                  // LoadPhotoPlaylist / LoadVideoPlaylist
    void Drive1_Change(const QString& root);
    void Dir1_Change();
    void File1_Click(int row);
    void List2_Click(int row);
    void Command1_Click();
    void Command10_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command9_Click();
    void Command6_Click();
    void SalvaNuovo_Click();
    void Delete_Click();
    void Command89_Click();
    void Command5_Click();
    void PreviewFolder_Click();
    void PreviewList_Click();

    void done(int r) override;

signals:
    // The window is closing, however it is closed (the start window empties its title).
    void closing();

private:
    bool generation3() const;
    QString programFile(const QString& name) const;
    settings::PlaylistDefault defaultKind() const;   // playlistFoto / playlistVideo
    bool isDefaultPlaylist(const QString& path) const;
    void ShowPicture(const QString& path);
    void ChooseEntry(int row);
    void message(const QStringList& lines);

    SettingsProgram& program_;
    records::PlaylistKind kind_;
    QString active_;
    QString lastPicked_;
};

class ImpostaFoto final : public PlaylistWindow {
    Q_OBJECT
public:
    explicit ImpostaFoto(SettingsProgram& program, QWidget* parent = nullptr)
        : PlaylistWindow(program, records::PlaylistKind::Photo, parent) {}
};

class ImpostaVideo final : public PlaylistWindow {
    Q_OBJECT
public:
    explicit ImpostaVideo(SettingsProgram& program, QWidget* parent = nullptr)
        : PlaylistWindow(program, records::PlaylistKind::Video, parent) {}
};

// Loads the window afresh, shows it modally through the dialog facade and destroys it.
// `onClosing` runs when it closes (the start window empties its title there).
void showPlaylistWindow(SettingsProgram& program, records::PlaylistKind kind, QWidget* parent,
                        const std::function<void()>& onClosing = {});

}  // namespace settings_common
