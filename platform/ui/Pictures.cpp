#include "platform/ui/Pictures.h"

#include "platform/files/TextFile.h"

#include <QBuffer>
#include <QImageReader>

namespace ui {

namespace {

QImage decode(QImageReader& reader, const PictureOptions& options)
{
    // Qt checks its allocation limit for a picture decoded at its own size, but some formats
    // decode at full size first when asked for a scaled one, past that check: the size the
    // picture's header claims is held to the same limit before anything is decoded.
    const QSize claimed = reader.size();
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) << 20;
    if (claimed.isValid() && limitBytes > 0 && qint64(claimed.width()) * claimed.height() * 4 > limitBytes)
        return {};
    reader.setAutoTransform(options.autoTransform);
    if (options.scaledSize.isValid() && !options.scaledSize.isEmpty())
        reader.setScaledSize(options.scaledSize);
    return reader.read();
}

} // namespace

QImage readPicture(const QString& path, const PictureOptions& options)
{
    if (path.isEmpty())
        return {};
    if (path.startsWith(QLatin1Char(':'))) {   // compiled into the program: nothing outside it
        QImageReader reader(path);
        return decode(reader, options);
    }
    files::ReadResult read = files::readFile(path, kPictureMaxBytes);
    if (!read.bytes)
        return {};
    QBuffer buffer(&*read.bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // The format is told by the content, whatever the name's extension says.
    QImageReader reader(&buffer);
    return decode(reader, options);
}

} // namespace ui
