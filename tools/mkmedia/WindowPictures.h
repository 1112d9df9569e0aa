#pragma once
// The pictures that belong to windows (drawn into them at design, like a form's own picture), built
// into the programs as Qt resources under ":/windows/":
//   console.png    the operator console Form1's picture, 262 x 110 (its client area)
//   imporete.png   the shared-folder dialog ImpoRete's Image1, 233 x 224 (stretched into the box)
//   msgform.png    the message window MsgForm's picture, 558 x 361: light behind the heading, dark
//                  behind the white message lines
//   deskheader.png the reception desk's header picture, 703 x 169
//   icon.png       the programs' icon, 64 x 64
// Everything is computed from fixed values, so every build writes the same files.
#include <QImage>
#include <QString>

namespace windowpictures {

QImage consolePicture();
QImage pathDialogPicture();
QImage messagePicture();
QImage deskHeaderPicture();
QImage programIcon();

// Writes the files above into `outDir` as PNG; false when one cannot be written.
bool writeAll(const QString& outDir);

} // namespace windowpictures
