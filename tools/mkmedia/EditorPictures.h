#pragma once
// The fixed pictures of the layout editors' window, compiled into the settings programs: the
// placeholders that stand for what the display shows in a box (an operator's photo, the slideshow,
// the video, the weather, the TV news, the news line, YouTube) and the tool panel's two grips.
//   foto.png, immagini.png, video.png, meteo.png, tg.png, youtube.png   stretched to their box
//   news.png                   506 x 92, shown at its own size (the news box's 7590 x 1380 twips)
//   grip_pannello.png          the tool panel's title strip, 193 x 28
//   grip_finestra.png          the window's grip, 32 x 32
#include <QString>
#include <QStringList>

namespace editorpictures {

// The file names above, in that order.
QStringList names();
// Writes every picture into `outDir` (created when missing); false when one cannot be written.
bool writeAll(const QString& outDir);

} // namespace editorpictures
