// The picture reader every window uses: a picture comes back, anything that is no readable picture
// file comes back null, and nothing a shared folder holds can keep the calling thread waiting.
#include "support/TestMain.h"

#include "platform/ui/Pictures.h"
#include "platform/ui/WarmUp.h"
#include "support/BadFiles.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(testsupport::BadFile)

using testsupport::BadFile;

namespace {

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
