// The picture reader every window uses: a picture comes back, anything that is no readable picture
// file comes back null, and nothing a shared folder holds can keep the calling thread waiting.
#include "support/TestMain.h"

#include "platform/ui/Pictures.h"
#include "platform/ui/WarmUp.h"
#include "support/BadFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(testsupport::BadFile)

using testsupport::BadFile;

namespace {

// The reader's bound as the README promises it, written out here: the reader's own constant would
// move with a fault in it.
constexpr qint64 kBound = qint64(128) << 20;

bool writePng(const QString& path, QColor colour, QSize size = {8, 6}, const char* format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    // Pictures are read whatever their name's extension, through a link, and scaled when asked.
    void picturesRead()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("photo.png"));
        const QString misnamed = dir.filePath(QStringLiteral("photo.jpg"));
        const QString bmp = dir.filePath(QStringLiteral("PHOTO.BMP"));
        const QString link = dir.filePath(QStringLiteral("link.png"));
        QVERIFY(writePng(png, Qt::red));
        QVERIFY(writePng(misnamed, Qt::green));
        QVERIFY(writePng(bmp, Qt::blue, {8, 6}, "BMP"));
        QVERIFY(QFile::link(png, link));

        QCOMPARE(ui::readPicture(png).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(ui::readPicture(misnamed).pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(ui::readPicture(bmp).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(ui::readPicture(link).pixelColor(0, 0), QColor(Qt::red));
        ui::PictureOptions scaled;
        scaled.scaledSize = QSize(40, 10);
        QCOMPARE(ui::readPicture(png, scaled).size(), QSize(40, 10));
        QCOMPARE(ui::readPicture(png, ui::PictureOptions{QSize(), true}).size(), QSize(8, 6));
        QVERIFY(ui::readPicture(QString()).isNull());
        QVERIFY(ui::readPicture(dir.filePath(QStringLiteral("missing.png"))).isNull());
        QVERIFY(!ui::readPicture(QStringLiteral(":/windows/msgform.png")).isNull());   // a program's own
        QVERIFY(ui::readPicture(QStringLiteral(":/no/such.png")).isNull());
    }

    // Each bad file is "cannot be loaded", at once.
    void badFilesRefused_data()
    {
        QTest::addColumn<BadFile>("kind");
        for (const BadFile kind : testsupport::allBadFiles())
            QTest::newRow(testsupport::badFileName(kind)) << kind;
    }
    void badFilesRefused()
    {
        QFETCH(BadFile, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.png"));
        testsupport::makeBadFile(path, kind);
        ui::PictureOptions scaled;
        scaled.scaledSize = QSize(64, 48);
        const testsupport::Watchdog watchdog(QStringLiteral("ui::readPicture of a %1").arg(testsupport::badFileName(kind)));
        QVERIFY(ui::readPicture(path).isNull());
        QVERIFY(ui::readPicture(path, scaled).isNull());
    }

    // Qt's allocation limit holds for a picture asked for at a smaller size too (some formats decode
    // at full size first): shown with a limit lowered below a real picture's size.
    void allocationLimitHoldsForScaledReads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.png"));
        QVERIFY(writePng(path, Qt::red, {1024, 1024}));   // 4 MiB decoded
        ui::PictureOptions scaled;
        scaled.scaledSize = QSize(64, 64);
        QVERIFY(!ui::readPicture(path, scaled).isNull());
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(2);
        const QImage whole = ui::readPicture(path);
        const QImage small = ui::readPicture(path, scaled);
        QImageReader::setAllocationLimit(limit);
        QVERIFY(whole.isNull());
        QVERIFY(small.isNull());
    }

    // Real pictures well past a megabyte are read whole, up to the bound itself: a photo straight
    // from a camera, or an uncompressed picture, is several megabytes; only a file past the bound is
    // refused. The far corner shows the whole file was decoded, not its first part.
    void largePicturesRead_data()
    {
        QTest::addColumn<QSize>("size");        // an uncompressed BMP, 3 bytes a pixel
        QTest::addColumn<qint64>("fileSize");   // 0: as written; else padded (sparse) to this size
        QTest::newRow("just over 1 MiB") << QSize(640, 560) << qint64(0);
        QTest::newRow("about 24 MiB") << QSize(3000, 2800) << qint64(0);
        QTest::newRow("exactly the bound, 128 MiB") << QSize(64, 48) << kBound;
    }
    void largePicturesRead()
    {
        QFETCH(QSize, size);
        QFETCH(qint64, fileSize);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.bmp"));
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::red);
        const QPoint corner(size.width() - 1, size.height() - 1);
        image.setPixelColor(corner, Qt::blue);
        QVERIFY(image.save(path, "BMP"));
        if (fileSize > 0)
            QVERIFY(::truncate(QFile::encodeName(path).constData(), fileSize) == 0);
        const qint64 bytes = QFileInfo(path).size();
        QVERIFY2(bytes > (qint64(1) << 20) && bytes <= kBound, qPrintable(QString::number(bytes)));

        const QImage read = ui::readPicture(path);
        QCOMPARE(read.size(), size);
        QCOMPARE(read.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(read.pixelColor(corner), QColor(Qt::blue));
        ui::PictureOptions scaled;
        scaled.scaledSize = QSize(32, 24);
        QCOMPARE(ui::readPicture(path, scaled).size(), QSize(32, 24));
    }

    // A regular file beyond the bound is refused without being read (a sparse file: no disk used).
    void largerThanBound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.bmp"));
        QVERIFY(writePng(path, Qt::red, {8, 6}, "BMP"));
        QVERIFY(::truncate(QFile::encodeName(path).constData(), ui::kPictureMaxBytes + 1) == 0);
        const testsupport::Watchdog watchdog(QStringLiteral("ui::readPicture of a sparse file beyond the bound"));
        QVERIFY(ui::readPicture(path).isNull());
    }

    // The start-up worker reads through the same reader: a FIFO named as a start picture neither
    // holds the worker (whose end the program waits for) nor the window thread that asks for it.
    void warmUpRefusesFifo()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("QV3Logo.png"));
        testsupport::makeBadFile(fifo, BadFile::Fifo);
        const testsupport::Watchdog watchdog(QStringLiteral("a warm-up naming a FIFO"));
        {
            const ui::WarmUp warmUp({fifo});
            QVERIFY(ui::warmedPicture(fifo).isNull());
        }
        QVERIFY(ui::warmedPicture(fifo).isNull());
    }
};

QUEVORA_TEST(PicturesTest)

#include "PicturesTest.moc"
