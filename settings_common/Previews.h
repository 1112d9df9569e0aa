#pragma once
// The preview windows of the settings programs: one picture (AnteprimaImmagini) or one video
// (AnteprimaVideo). They have no behaviour of their own: the caller fills them and shows them
// modally; closing the video preview ends its playback.
#include <QDialog>
#include <QString>

class QLabel;
namespace media { class VideoBox; }

namespace settings_common {

struct SettingsProgram;

// Loads a picture scaled to `size` (ignoring its proportions, as the designs' stretching boxes
// do); a null pixmap when the file cannot be read as a picture.
QPixmap stretchedPicture(const QString& path, const QSize& size);

class AnteprimaImmagini : public QDialog {
    Q_OBJECT
public:
    explicit AnteprimaImmagini(QWidget* parent = nullptr);
    QLabel* Image1 = nullptr;   // 9615 x 6615 twips, stretches its picture
    // Shows the picture at `path`; false (and an empty box) when it cannot be read.
    bool setPicture(const QString& path);
};

class AnteprimaVideo : public QDialog {
    Q_OBJECT
public:
    explicit AnteprimaVideo(SettingsProgram& program, QWidget* parent = nullptr);
    media::VideoBox* MP1 = nullptr;
    // Gives the player the file and starts it.
    void play(const QString& path);

    void done(int r) override;   // closing ends the playback
};

// Shows the video preview of `path` modally through the program's dialog facade.
void showVideoPreview(SettingsProgram& program, const QString& path, QWidget* parent);
// Shows the picture preview of `path` modally.
void showPicturePreview(SettingsProgram& program, const QString& path, QWidget* parent);

}  // namespace settings_common
