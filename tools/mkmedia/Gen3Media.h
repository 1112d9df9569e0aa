#pragma once
// The pictures and sounds of the generation-3 program folder (Quevset3 and its settings databases):
//   QV3DinDon/campanello.wav, tre_toni.wav, gong.wav, carillon.wav   the chimes of DinDon
//   QV3SfondiHD/FH_grigio_8post_.jpg      the editor's background of the base layout, 1920x1080,
//                                         its panels drawn at the base layout's own elements
//   QV3Decorazioni/Cornici/*.gif, Banner/*.gif, Elementi/*.gif   the shipped decorations (stondata.gif
//                                         is the frame of a decoration not yet chosen)
//   QV3Immagini/chiamata_blu_*.jpg, tramonto_*.jpg   call-panel backgrounds, 1024x768, 1366x768, 1920x1080
//   QV3Logo.png                           the start window's logo
// Everything is computed from fixed values and the shipped base layout, so every build writes the
// same files.
#include <QImage>
#include <QString>

namespace gen3media {

// Writes every file above into `outDir`, reading the base layout from the database `qv3Database`.
// False when a file could not be written or the layout could not be read (a message on stderr).
bool writeAll(const QString& outDir, const QString& qv3Database);

// Writes `image` as a GIF89a file: at most 255 colours chosen by median cut, plus one transparent
// colour for the pixels whose alpha is below 128; LZW-compressed. Reads the file back and compares it
// with what it meant to write; false when the file cannot be written or does not read back the same.
bool writeGif(const QImage& image, const QString& path);

} // namespace gen3media
