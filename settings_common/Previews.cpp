/*
 * Builds the two modal preview dialogs and the functions that show them. showPicturePreview loads
 * the picture stretched to the label's size. showVideoPreview gives the file to the video box and
 * starts it before the modal run, and the dialog's done() pauses it when the window closes. Both
 * windows are run through the program's dialog facade, and each takes its fixed size from its one
 * child.
 */
#include "settings_common/Previews.h"

#include "settings_common/SettingsProgram.h"
#include "platform/media/VideoBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/Pictures.h"

#include <QLabel>
#include <QPixmap>

namespace settings_common {

QPixmap stretchedPicture(const QString& path, const QSize& size)
{
    QImage img = ui::readPicture(path);
    if (img.isNull())
        return {};
    // An invalid or empty size, such as 0 x 0, leaves the picture at its own size rather than
    // scaling it to nothing.
    if (size.isValid() && !size.isEmpty())
        img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(img);
}

AnteprimaImmagini::AnteprimaImmagini(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AnteprimaImmagini"));
    setWindowTitle(QStringLiteral("Anteprima Immagini"));
    setModal(true);
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {0, 0, 9615, 6615});
    // Set after the label is placed, because the window takes its size from the label.
    setFixedSize(Image1->size());
}

bool AnteprimaImmagini::setPicture(const QString& path)
{
    const QPixmap pm = stretchedPicture(path, Image1->size());
    Image1->setPixmap(pm);
    if (pm.isNull())
        Image1->clear();
    return !pm.isNull();
}

AnteprimaVideo::AnteprimaVideo(SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AnteprimaVideo"));
    setWindowTitle(QStringLiteral("Anteprima Video"));
    setModal(true);
    // The program's maker lets tests give a recording double. Without a maker, the real player box
    // is built with this dialog as its parent.
    MP1 = program.makeVideoBox ? program.makeVideoBox(this) : new media::PlayerVideoBox(this);
    ui::name(MP1, QStringLiteral("MP1"));
    ui::place(MP1, 0, 0, 9600, 7200);
    setFixedSize(MP1->size());
}

void AnteprimaVideo::play(const QString& path)
{
    MP1->setFile(path);
    MP1->play();
}

void AnteprimaVideo::done(int r)
{
    // Paused before the base class closes the dialog, so playback stops however the window is
    // closed, the close button included.
    MP1->pause();
    QDialog::done(r);
}

void showVideoPreview(SettingsProgram& program, const QString& path, QWidget* parent)
{
    AnteprimaVideo w(program, parent);
    // Playback starts before the modal run, so the video is already playing when the window
    // appears.
    w.play(path);
    program.dialogs->execModal(&w);
}

void showPicturePreview(SettingsProgram& program, const QString& path, QWidget* parent)
{
    AnteprimaImmagini w(parent);
    w.setPicture(path);
    program.dialogs->execModal(&w);
}

}  // namespace settings_common
