#pragma once
// The one way a program reads a picture it shows or previews: operator photos, the slideshow,
// backgrounds, decorations, the editor's pictures, the pickers' previews, logos. A picture is a file
// a person puts in the shared folder or names in the settings, and nothing in that file may hold
// the window: it is read like every other such file (files::readFile: a regular file only, or a link
// to one, opened without blocking, up to a bound) and decoded from memory by Qt's image reader,
// whose allocation limit refuses a picture too large to decode. A picture that cannot be read so is
// "cannot be loaded": a null image, as for a missing file.
#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

// No picture a waiting room shows comes near this: an uncompressed 8K picture is about 100 MiB.
inline constexpr qint64 kPictureMaxBytes = qint64(128) << 20;

struct PictureOptions {
    QSize scaledSize;             // when valid and not empty: decoded straight to this size (stretched)
    bool autoTransform = false;   // turned as the picture's own orientation says (camera photos)
};

// The picture at `path`, a file or a ":/" resource of the program (read by Qt directly). Null when
// it cannot be loaded: missing, not a regular file, larger than kPictureMaxBytes, no picture Qt
// reads, or larger when decoded than Qt's allocation limit.
QImage readPicture(const QString& path, const PictureOptions& options = {});

} // namespace ui
