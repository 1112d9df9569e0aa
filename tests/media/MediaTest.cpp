// The shipped media, made by mkmedia: run it into a temporary folder and check what it wrote. And the
// players' engine: loaded by the first chime, not before; a program without it plays nothing.
#include "platform/media/MediaEngine.h"
#include "platform/media/Mp3Player.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "support/BadFiles.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QSignalSpy>

#include <sqlite3.h>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(testsupport::BadFile)
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {

struct Wav {
    QByteArray riff, wave, fmtId, dataId;
    quint32 riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::vector<qint16> samples;
};

Wav readWav(const QByteArray& b)
{
    Wav w;
    if (b.size() < 44)
        return w;
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    w.riff = b.mid(0, 4);
    w.riffSize = qFromLittleEndian<quint32>(d + 4);
    w.wave = b.mid(8, 4);
    w.fmtId = b.mid(12, 4);
    w.fmtSize = qFromLittleEndian<quint32>(d + 16);
    w.format = qFromLittleEndian<quint16>(d + 20);
    w.channels = qFromLittleEndian<quint16>(d + 22);
    w.rate = qFromLittleEndian<quint32>(d + 24);
    w.byteRate = qFromLittleEndian<quint32>(d + 28);
    w.blockAlign = qFromLittleEndian<quint16>(d + 32);
    w.bits = qFromLittleEndian<quint16>(d + 34);
    w.dataId = b.mid(36, 4);
    w.dataSize = qFromLittleEndian<quint32>(d + 40);
    for (qsizetype i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(qFromLittleEndian<qint16>(d + i));
    return w;
}

// Power of one frequency over a stretch of samples (Goertzel).
double power(const std::vector<qint16>& s, int rate, double from, double to, double frequency)
{
    const double k = 2 * std::cos(2 * M_PI * frequency / rate);
    double a = 0, b = 0;
    for (int i = int(from * rate); i < int(to * rate) && i < int(s.size()); ++i) {
        const double c = s[size_t(i)] + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

double peakOf(const std::vector<qint16>& s, int rate, double from, double to)
{
    int peak = 0;
    for (int i = int(from * rate); i < int(to * rate) && i < int(s.size()); ++i)
        peak = std::max(peak, std::abs(int(s[size_t(i)])));
    return peak / 32768.0;
}

const QString kShare = QStringLiteral(QUEVORA_SHARE);

// True when a library whose file name contains `name` is mapped into this process.
bool mapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(name);
}

// What the program says while chimes play, collected over every chime of the test program.
QStringList chimeMessages;
struct CollectMessages {
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { chimeMessages << message; });
    ~CollectMessages() { qInstallMessageHandler(previous); }
};

// The file of the engine's module mapped into this process ("" when none is).
QString loadedModule()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at >= 0 && line.endsWith("/libquevmedia.so"))
            return QString::fromLocal8Bit(line.mid(at));
    }
    return {};
}

// A short WAV file: 16-bit mono, 8000 Hz, a tenth of a second of a quiet tone.
QByteArray shortChime()
{
    QByteArray pcm;
    for (int i = 0; i < 800; ++i) {
        const qint16 v = qint16(2000 * std::sin(2 * M_PI * 440 * i / 8000.0));
        pcm.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    QByteArray b("RIFF");
    auto u32 = [&](quint32 v) { for (int k = 0; k < 4; ++k) b.append(char((v >> (8 * k)) & 0xff)); };
    auto u16 = [&](quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    u32(quint32(36 + pcm.size()));
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b.append("data");
    u32(quint32(pcm.size()));
    return b + pcm;
}

bool runMkmedia(const QString& out)
{
    QProcess p;
    p.start(QStringLiteral(QUEVORA_MKMEDIA), {out, kShare + QStringLiteral("/QV2.mdb")});
    return p.waitForFinished(testsupport::scaled(120000)) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The rectangles (pixels) of a layout table's rows, in their stored order.
QList<QRectF> layoutRects(const QString& database, int rows)
{
    QList<QRectF> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT \"Top\", \"Left\", Altezza, Larghezza FROM LayoutBase ORDER BY rowid", -1,
                               &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QRectF(sqlite3_column_double(st, 1) / 15, sqlite3_column_double(st, 0) / 15,
                              sqlite3_column_double(st, 3) / 15, sqlite3_column_double(st, 2) / 15);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (out.size() != rows)
        out.clear();
    return out;
}

// The mean grey of the pixels on a vertical or horizontal line.
double meanGrey(const QImage& img, QPointF from, QPointF to)
{
    double sum = 0;
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        const QPointF pt = from + (to - from) * (double(i) / n);
        sum += qGray(img.pixel(qBound(0, qRound(pt.x()), img.width() - 1), qBound(0, qRound(pt.y()), img.height() - 1)));
    }
    return sum / (n + 1);
}

QMap<QString, QByteArray> digests(const QString& root)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m[path.mid(root.size())] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return m;
}

} // namespace

class MediaTest : public QObject {
    Q_OBJECT
    QTemporaryDir out_;

private slots:
    void initTestCase()
    {
        QVERIFY(out_.isValid());
        QVERIFY(runMkmedia(out_.path()));
    }

    // Nothing loads Qt Multimedia before something is played: not making the players, not a
    // chime that cannot be read, not a player that is never opened. The first chime that can be
    // read loads the module, and only the module brings Qt Multimedia in.
    void engineLoadedAtTheFirstChime()
    {
        QVERIFY(!media::engineLoaded());
        QVERIFY(!mapped(QStringLiteral("libquevmedia.so")));
        QVERIFY(!mapped(QStringLiteral("libQt6Multimedia")));
        {
            media::SystemSound sound;
            media::SystemMp3Player music;
            media::PlayerVideoBox video;
            music.setFileName(out_.filePath(QStringLiteral("doorbell2.wav")));
            music.play();
            music.stop();
            QVERIFY(!music.isPlaying());
            video.setVolume(-2000);
            video.play();
            sound.playSync(out_.filePath(QStringLiteral("no such chime.wav")));
            sound.playSync(out_.filePath(QStringLiteral("Sfondi/sfondo_base_1024.jpg")));   // not a WAV file
            QVERIFY(!media::engineLoaded());
            QVERIFY(!mapped(QStringLiteral("libquevmedia.so")));
            QVERIFY(!mapped(QStringLiteral("libQt6Multimedia")));

            {
                const CollectMessages collect;
                sound.playSync(out_.filePath(QStringLiteral("doorbell2.wav")));
            }
            QVERIFY(media::engineLoaded());
            QVERIFY(mapped(QStringLiteral("libquevmedia.so")));
            QVERIFY(mapped(QStringLiteral("libQt6Multimedia")));
        }
        QVERIFY(media::engine::api());   // loaded once, for the program's life
    }

    // With the module loaded: a track that cannot be read fails, through the module's notice; a
    // video box gets its screen, which fills it as it is resized.
    void playersThroughTheModule()
    {
        QVERIFY(media::engineLoaded());
        media::SystemMp3Player music;
        QSignalSpy failed(&music, &media::Mp3Player::playbackFailed);
        QSignalSpy ended(&music, &media::Mp3Player::playbackEnded);
        music.setFileName(out_.filePath(QStringLiteral("no such track.mp3")));
        music.open();
        music.play();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, testsupport::scaled(10000));
        QTest::qWait(200);
        QCOMPARE(failed.size(), 1);   // once, though the player reports both an error and a bad file
        QCOMPARE(ended.size(), 0);
        music.close();

        media::PlayerVideoBox video;
        video.resize(80, 60);
        video.show();
        QVERIFY(video.findChildren<QWidget*>().isEmpty());   // nothing before the first file
        video.setFile(out_.filePath(QStringLiteral("no such video.mp4")));
        QCOMPARE(video.file(), out_.filePath(QStringLiteral("no such video.mp4")));
        const QList<QWidget*> screens = video.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(screens.size(), 1);
        QCOMPARE(screens[0]->geometry(), QRect(0, 0, 80, 60));
        video.resize(120, 90);
        QCOMPARE(screens[0]->geometry(), QRect(0, 0, 120, 90));
        video.setFile(out_.filePath(QStringLiteral("another.mp4")));
        QCOMPARE(video.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);   // one screen for good
    }

    // A FIFO, a link to a device or a folder named as a track or a video is never handed to the
    // player, which would open it itself: the call comes back at once, the track fails as a bad one
    // does, the video box keeps the file's name and plays nothing.
    void nonRegularFilesNeverReachThePlayer_data()
    {
        QTest::addColumn<testsupport::BadFile>("kind");
        for (const auto kind : {testsupport::BadFile::Fifo, testsupport::BadFile::LinkToDevZero, testsupport::BadFile::Folder})
            QTest::newRow(testsupport::badFileName(kind)) << kind;
    }
    void nonRegularFilesNeverReachThePlayer()
    {
        QFETCH(testsupport::BadFile, kind);
        QVERIFY(media::engineLoaded());
        QTemporaryDir dir;
        const QString track = dir.filePath(QStringLiteral("brano.mp3"));
        const QString video = dir.filePath(QStringLiteral("filmato.mp4"));
        testsupport::makeBadFile(track, kind);
        testsupport::makeBadFile(video, kind);

        media::SystemMp3Player music;
        QSignalSpy failed(&music, &media::Mp3Player::playbackFailed);
        music.setFileName(track);
        {
            const testsupport::Watchdog watchdog(QStringLiteral("the music player opening a %1").arg(testsupport::badFileName(kind)));
            music.open();
            music.play();
        }
        QVERIFY(!music.isPlaying());
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(music.fileName(), track);

        media::PlayerVideoBox box;
        QSignalSpy ended(&box, &media::VideoBox::playbackEnded);
        box.resize(64, 48);
        box.show();
        {
            const testsupport::Watchdog watchdog(QStringLiteral("the video box given a %1").arg(testsupport::badFileName(kind)));
            box.setFile(video);
            box.play();
            QTest::qWait(300);   // the player's own work, had it been given the file
        }
        QCOMPARE(box.file(), video);
        QCOMPARE(ended.size(), 0);
    }

    void chimeHeader()
    {
        QFile f(out_.filePath(QStringLiteral("doorbell2.wav")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const Wav w = readWav(bytes);
        QCOMPARE(w.riff, QByteArray("RIFF"));
        QCOMPARE(w.wave, QByteArray("WAVE"));
        QCOMPARE(w.fmtId, QByteArray("fmt "));
        QCOMPARE(w.dataId, QByteArray("data"));
        QCOMPARE(w.riffSize, quint32(bytes.size() - 8));
        QCOMPARE(w.fmtSize, 16u);
        QCOMPARE(w.format, quint16(1));      // PCM
        QCOMPARE(w.channels, quint16(1));
        QVERIFY(w.rate == 22050 || w.rate == 44100);
        QCOMPARE(w.bits, quint16(16));
        QCOMPARE(w.blockAlign, quint16(2));
        QCOMPARE(w.byteRate, w.rate * 2);
        QCOMPARE(w.dataSize, quint32(bytes.size() - 44));
    }

    // A machine without a sound device: the chime returns at once, and the program says so in one
    // line the first time, not at every call (nor in the sound system's own words).
    // (The first chime of this program was played by engineLoadedAtTheFirstChime.)
    void chimeWithoutASoundDevice()
    {
        media::SystemSound sound;
        {
            const CollectMessages collect;
            for (int call = 0; call < 3; ++call)
                sound.playSync(out_.filePath(QStringLiteral("doorbell2.wav")));
        }
        const QStringList& messages = chimeMessages;
        QVERIFY(media::engineLoaded());
        QLibrary module(loadedModule());   // the one the chime loaded
        QVERIFY(!module.fileName().isEmpty());
        const auto hasOutput = reinterpret_cast<quevmedia_has_output_fn>(module.resolve("quevmedia_has_output"));
        QVERIFY2(hasOutput, qPrintable(module.errorString()));
        if (hasOutput())
            QSKIP("this machine has a sound device");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QLatin1String("no sound device: the chime is not heard")), qPrintable(messages[0]));
    }

    void chimeSound()
    {
        QFile f(out_.filePath(QStringLiteral("doorbell2.wav")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Wav w = readWav(f.readAll());
        const int rate = int(w.rate);
        QVERIFY(rate > 0);
        const double seconds = double(w.samples.size()) / rate;
        QVERIFY2(seconds >= 1.5 && seconds <= 2.0, qPrintable(QString::number(seconds)));

        const double peak = peakOf(w.samples, rate, 0, seconds);
        QVERIFY2(peak >= 0.5 && peak < 0.98, qPrintable(QString::number(peak)));   // loud, never clipped
        QVERIFY(std::abs(int(w.samples.front())) < 200);                         // soft attack
        QVERIFY(peakOf(w.samples, rate, seconds - 0.01, seconds) < 0.01);          // ends in silence

        // First the higher tone (E5), then the lower one (C5).
        const double e5 = 659.25, c5 = 523.25;
        QVERIFY(power(w.samples, rate, 0.05, 0.45, e5) > 10 * power(w.samples, rate, 0.05, 0.45, c5));
        QVERIFY(power(w.samples, rate, 0.85, 1.25, c5) > 3 * power(w.samples, rate, 0.85, 1.25, e5));
        // Each tone decays: its second half is quieter than its onset.
        QVERIFY(peakOf(w.samples, rate, 0.0, 0.1) > 2 * peakOf(w.samples, rate, 1.4, 1.5));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background 1920") << "Sfondi/sfondo_base_1920.jpg" << QSize(1920, 1080);
        QTest::newRow("background 1366") << "Sfondi/sfondo_base_1366.jpg" << QSize(1366, 768);
        QTest::newRow("background 1024") << "Sfondi/sfondo_base_1024.jpg" << QSize(1024, 768);
        for (int i = 1; i <= 6; ++i) {
            const QString f = QStringLiteral("Demo/Foto/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QTest::newRow(qPrintable(f)) << f << QSize(1024, 768);
        }
        for (int i = 1; i <= 8; ++i) {
            const QString f = QStringLiteral("Demo/Operatori/operatore%1.jpg").arg(i);
            QTest::newRow(qPrintable(f)) << f << QSize(240, 300);
        }
    }
    void pictures()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFile raw(out_.filePath(file));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(raw.read(3).startsWith("\xFF\xD8\xFF"));   // a JPEG, whatever the name says
        QImage img(out_.filePath(file));
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), size);
        // A picture, not a flat colour: the tones spread.
        int lo = 255, hi = 0;
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 7) {
                const int g = qGray(img.pixel(x, y));
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        QVERIFY2(hi - lo > 40, qPrintable(QStringLiteral("%1..%2").arg(lo).arg(hi)));
    }

    void backgroundsCarryWhiteText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("1920") << "Sfondi/sfondo_base_1920.jpg";
        QTest::newRow("1366") << "Sfondi/sfondo_base_1366.jpg";
        QTest::newRow("1024") << "Sfondi/sfondo_base_1024.jpg";
    }
    void backgroundsCarryWhiteText()
    {
        QFETCH(QString, file);
        const QImage img(out_.filePath(file));
        QVERIFY(!img.isNull());
        // Mid-dark everywhere: no spot bright enough to swallow white text.
        double sum = 0;
        int n = 0, brightest = 0;
        for (int y = 0; y < img.height(); y += 5)
            for (int x = 0; x < img.width(); x += 5) {
                const int g = qGray(img.pixel(x, y));
                sum += g;
                ++n;
                brightest = std::max(brightest, g);
            }
        const double mean = sum / n;
        QVERIFY2(mean > 15 && mean < 110, qPrintable(QString::number(mean)));
        QVERIFY2(brightest < 160, qPrintable(QString::number(brightest)));
    }

    // The panels of each background lie where the base layout's elements are: a light frame line
    // around each counter row and around the slideshow, darker just outside it. The smaller
    // screens get the layout scaled.
    void backgroundLinesUpWithTheLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920") << "Sfondi/sfondo_base_1920.jpg" << QSize(1920, 1080);
        QTest::newRow("1366") << "Sfondi/sfondo_base_1366.jpg" << QSize(1366, 768);
        QTest::newRow("1024") << "Sfondi/sfondo_base_1024.jpg" << QSize(1024, 768);
    }
    void backgroundLinesUpWithTheLayout()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QList<QRectF> rows = layoutRects(kShare + QStringLiteral("/QV2.mdb"), 50);
        QCOMPARE(rows.size(), 50);
        const QImage img(out_.filePath(file));
        QCOMPARE(img.size(), size);
        const double sx = size.width() / 1920.0, sy = size.height() / 1080.0;
        auto scaled = [&](const QRectF& r) {
            return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
        };
        auto framed = [&](const QRectF& frame, const QString& what) {
            const QRectF f = scaled(frame);
            const double inset = 0.25 * f.height();
            const QPointF up(0, inset), down(0, -inset);
            const double gap = std::max(4.0, 6 * sx);
            // The line, within a pixel of where the layout puts the edge.
            auto line = [&](QPointF a, QPointF b) {
                double best = 0;
                for (double dx : {-1.0, 0.0, 1.0})
                    best = std::max(best, meanGrey(img, a + QPointF(dx, 0), b + QPointF(dx, 0)));
                return best;
            };
            const double leftLine = line(f.topLeft() + up, f.bottomLeft() + down);
            const double leftOut = meanGrey(img, f.topLeft() + up - QPointF(gap, 0), f.bottomLeft() + down - QPointF(gap, 0));
            const double rightLine = line(f.topRight() + up, f.bottomRight() + down);
            const double rightOut = meanGrey(img, f.topRight() + up + QPointF(gap, 0), f.bottomRight() + down + QPointF(gap, 0));
            QVERIFY2(leftLine > leftOut + 8, qPrintable(QStringLiteral("%1, left edge: %2 against %3").arg(what).arg(leftLine).arg(leftOut)));
            QVERIFY2(rightLine > rightOut + 8, qPrintable(QStringLiteral("%1, right edge: %2 against %3").arg(what).arg(rightLine).arg(rightOut)));
        };
        for (int k = 0; k < 8; ++k) {
            QRectF all = rows[32 + k];
            for (int j = 0; j < 4; ++j)
                all = all.united(rows[4 * k + j]);
            framed(all.adjusted(-4, -4, 4, 4), QStringLiteral("counter %1").arg(k + 1));
        }
        framed(rows[44].adjusted(-6, -6, 6, 6), QStringLiteral("slideshow"));
    }

    // The slideshow pictures have the shape of the slideshow boxes of both generations' base
    // layouts: shown there, nothing is stretched.
    void slidesHaveTheSlideshowBoxShape_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("rows");
        QTest::newRow("generation 2") << "QV2.mdb" << 50;
        QTest::newRow("generation 3") << "QV3.mdb" << 88;
    }
    void slidesHaveTheSlideshowBoxShape()
    {
        QFETCH(QString, database);
        QFETCH(int, rows);
        const QList<QRectF> layout = layoutRects(kShare + QLatin1Char('/') + database, rows);
        QCOMPARE(layout.size(), rows);
        const QSizeF box = layout[44].size();
        for (int i = 1; i <= 6; ++i) {
            const QSize slide = QImage(out_.filePath(QStringLiteral("Demo/Foto/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0')))).size();
            QVERIFY(!slide.isEmpty());
            QCOMPARE(qRound(1000.0 * slide.width() / slide.height()), qRound(1000.0 * box.width() / box.height()));
        }
    }

    void sameFilesOnEveryRun()
    {
        QTemporaryDir again;
        QVERIFY(again.isValid());
        QVERIFY(runMkmedia(again.path()));
        const QMap<QString, QByteArray> first = digests(out_.path());
        QCOMPARE(first.size(), 18);
        QCOMPARE(digests(again.path()), first);
    }

    // A program whose engine module cannot be loaded: run in a program of its own (the module is
    // loaded once per program), which looks for it in an empty folder only.
    void withoutTheModule()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUEVORA_MEDIA_MODULE_DIR"), empty.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--without-module")});
        QVERIFY(p.waitForFinished(testsupport::scaled(60000)));
        const QString output = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("Start testing of WithoutModuleTest")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String(", 0 failed,")), qPrintable(output));
    }

    void refusesWithoutAFolder()
    {
        QProcess p;
        p.start(QStringLiteral(QUEVORA_MKMEDIA), {});
        QVERIFY(p.waitForFinished(testsupport::scaled(30000)));
        QVERIFY(p.exitCode() != 0);
    }
};

// Run by MediaTest::withoutTheModule in a program of its own whose engine module cannot be found.
class WithoutModuleTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString chime_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        chime_ = dir_.filePath(QStringLiteral("chime.wav"));
        QFile f(chime_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(shortChime()) > 0);
    }

    // The chime is silent and returns at once; the program says once that the module is missing
    // and once that the chime is not heard, whatever the number of chimes.
    void chimeIsSilent()
    {
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; });
        media::SystemSound sound;
        QElapsedTimer t;
        t.start();
        for (int call = 0; call < 3; ++call)
            sound.playSync(chime_);
        const qint64 took = t.elapsed();
        qInstallMessageHandler(previous);
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));
        QCOMPARE(sound.lastBlockedMs(), qint64(0));
        QVERIFY(!media::engineLoaded());
        QVERIFY(!media::engine::api());
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[0].contains(QLatin1String("libquevmedia.so")), qPrintable(messages[0]));
        QVERIFY2(messages[1].contains(QLatin1String("no sound device: the chime is not heard")), qPrintable(messages[1]));
    }

    // A track opened fails, after the call that opened it, once per opening; no file, no failure.
    void trackFails()
    {
        media::SystemMp3Player music;
        QSignalSpy failed(&music, &media::Mp3Player::playbackFailed);
        QSignalSpy ended(&music, &media::Mp3Player::playbackEnded);
        music.open();   // no file name
        music.setFileName(chime_);
        music.open();
        QCOMPARE(failed.size(), 0);
        QTRY_COMPARE(failed.size(), 1);
        music.play();
        QVERIFY(!music.isPlaying());
        music.open();
        QTRY_COMPARE(failed.size(), 2);
        QTest::qWait(50);
        QCOMPARE(failed.size(), 2);
        QCOMPARE(ended.size(), 0);
        music.close();
        QCOMPARE(music.fileName(), chime_);
    }

    // The video box keeps its file and stays black.
    void videoStaysBlack()
    {
        media::PlayerVideoBox box;
        QSignalSpy ended(&box, &media::VideoBox::playbackEnded);
        box.resize(64, 48);
        box.setVolume(-20000);
        box.setFile(chime_);
        box.play();
        box.pause();
        box.show();
        QCOMPARE(box.file(), chime_);
        QCOMPARE(box.volume(), -10000);
        QVERIFY(box.findChildren<QWidget*>().isEmpty());
        const QImage shot = box.grab().toImage();
        QCOMPARE(shot.size(), QSize(64, 48));
        for (const QPoint pt : {QPoint(0, 0), QPoint(32, 24), QPoint(63, 47)})
            QCOMPARE(QColor(shot.pixel(pt)), QColor(Qt::black));
        // Every pixel is painted black: drawn over red, no red is left (a box that painted nothing
        // would show whatever the screen held there before).
        QImage painted(box.size(), QImage::Format_RGB32);
        painted.fill(Qt::red);
        box.render(&painted);
        int notBlack = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                notBlack += painted.pixel(x, y) != qRgb(0, 0, 0);
        QCOMPARE(notBlack, 0);
        QTest::qWait(50);
        QCOMPARE(ended.size(), 0);
    }
};

// "--without-module": WithoutModuleTest alone, in the program MediaTest::withoutTheModule starts with
// QUEVORA_MEDIA_MODULE_DIR naming an empty folder.
int withoutModuleChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    WithoutModuleTest t;
    QStringList arguments = app.arguments();
    arguments.removeAt(1);
    return QTest::qExec(&t, arguments);
}

QUEVORA_TEST(MediaTest)
QUEVORA_TEST_CHILD("--without-module", withoutModuleChild)

#include "MediaTest.moc"
