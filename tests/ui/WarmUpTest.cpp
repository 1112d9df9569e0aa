#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/WarmUp.h"
#include "platform/ui/Widgets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>
#include <cstdio>

#include <QIcon>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

int listFontsChild()
{
    int argc = 1;
    char name[] = "test_ui";
    char* argv[] = {name, nullptr};
    ui::WarmUp warmUp;
    QGuiApplication app(argc, argv);
    warmUp.applicationReady();
    ui::registerDesignFonts();
    for (const char* family : {"P052", "Nimbus Roman", "Nimbus Mono PS"}) {
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char*>(nullptr));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                    std::printf("%s\n", reinterpret_cast<const char*>(file));
            }
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    return 0;
}

// "--list-fonts": a program's start, then the font files of the URW families fontconfig lists.
QUEVORA_TEST_CHILD("--list-fonts", [](int argc, char**) { return argc == 2 ? listFontsChild() : 64; })

namespace {
bool writePicture(const QString& path, QColor colour);
QColor colourOf(const QImage& image);
QStringList g_childMessages;
} // namespace

// A program's main held up between its warm-up and its application object, as a loaded machine
// may hold it: the program's thread stays Qt's main thread, and the named picture is decoded only
// once the application object exists (it is changed in between). Prints what went wrong; 0 if nothing.
int warmUpBeforeApplicationChild(const char* picture)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { g_childMessages << text; });
    const QString path = QString::fromLocal8Bit(picture);
    int failures = 0;
    {
        ui::WarmUp warmUp({path});
        ui::waitForFontConfiguration();
        QThread::msleep(400);   // the worker has long been free to go on
        writePicture(path, Qt::yellow);
        int argc = 1;
        char name[] = "test_ui";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        warmUp.applicationReady();
        if (colourOf(ui::warmedPicture(path)) != QColor(Qt::yellow)) {
            std::printf("the picture was decoded before the application object existed\n");
            ++failures;
        }
    }
    for (const QString& message : std::as_const(g_childMessages))
        if (message.contains(QLatin1String("main() thread"))) {
            std::printf("%s\n", qPrintable(message));
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}

// "--warm-up-before-application <picture>": a warm-up made long before the application object.
QUEVORA_TEST_CHILD("--warm-up-before-application",
                   [](int argc, char** argv) { return argc == 3 ? warmUpBeforeApplicationChild(argv[2]) : 64; })

namespace {

bool writePicture(const QString& path, QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

QColor colourOf(const QImage& image)
{
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

} // namespace

class WarmUpTest : public QObject {
    Q_OBJECT
private slots:
    // A named picture is the one decoded by the worker, handed out once; anything else is read when
    // asked for, and so is everything once the warm-up has ended.
    void picturesComeFromTheWorkerOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("header.png"));
        const QString last = dir.filePath(QStringLiteral("icon.png"));
        const QString other = dir.filePath(QStringLiteral("other.png"));
        const QString missing = dir.filePath(QStringLiteral("missing.png"));
        QVERIFY(writePicture(first, Qt::red));
        QVERIFY(writePicture(last, Qt::green));
        QVERIFY(writePicture(other, Qt::blue));
        {
            const ui::WarmUp warmUp({first, missing, last});
            // The worker decodes in the order given: once the last one is there, so is the first.
            QCOMPARE(colourOf(ui::warmedPicture(last)), QColor(Qt::green));
            QVERIFY(writePicture(first, Qt::yellow));
            QCOMPARE(colourOf(ui::warmedPicture(first)), QColor(Qt::red));      // decoded before the change
            QCOMPARE(colourOf(ui::warmedPicture(first)), QColor(Qt::yellow));   // handed out once: read again
            QVERIFY(ui::warmedPicture(missing).isNull());
            QCOMPARE(colourOf(ui::warmedPicture(other)), QColor(Qt::blue));     // never named: read now
        }
        QVERIFY(writePicture(last, Qt::cyan));
        QCOMPARE(colourOf(ui::warmedPicture(last)), QColor(Qt::cyan));
        QCOMPARE(colourOf(ui::warmedPicture(QStringLiteral(":/no/such/picture.png"))), QColor());
    }

    // A warm-up whose pictures are never asked for ends cleanly, and one made after it serves its own.
    void unusedWarmUpEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        const QString marker = dir.filePath(QStringLiteral("m.png"));
        QVERIFY(writePicture(path, Qt::magenta));
        QVERIFY(writePicture(marker, Qt::white));
        { const ui::WarmUp unused({path}); }
        const ui::WarmUp again({path, marker});
        QCOMPARE(colourOf(ui::warmedPicture(marker)), QColor(Qt::white));
        QVERIFY(writePicture(path, Qt::black));
        QCOMPARE(colourOf(ui::warmedPicture(path)), QColor(Qt::magenta));
    }

    // The program's thread stays Qt's main thread, and no picture is decoded (Qt's plugin paths
    // looked up) before the application object exists, however long main is held up before it.
    void nothingOfQtBeforeTheApplication()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.png"));
        QVERIFY(writePicture(path, Qt::red));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--warm-up-before-application"), path});
        QVERIFY(child.waitForFinished(testsupport::scaled(30000)));
        const QByteArray said = child.readAllStandardOutput();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said.constData());
    }

    // With only the bare fallback theme, no folder of the file system is searched for icon themes;
    // a desktop's theme keeps every folder.
    void fallbackIconTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("foldersKept");
        QTest::newRow("fallback only") << "hicolor" << false;
        QTest::newRow("desktop theme") << "Adwaita" << true;
    }
    void fallbackIconTheme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, foldersKept);
        const QString themeBefore = QIcon::themeName();
        const QStringList pathsBefore = QIcon::themeSearchPaths();
        const QStringList given{QStringLiteral("/usr/share/icons"), QStringLiteral(":/icons")};
        QIcon::setThemeSearchPaths(given);
        QIcon::setThemeName(theme);
        ui::skipFallbackIconTheme();
        const QStringList after = QIcon::themeSearchPaths();
        const QString themeAfter = QIcon::themeName();
        QIcon::setThemeName(themeBefore);
        QIcon::setThemeSearchPaths(pathsBefore);
        QCOMPARE(themeAfter, theme);
        QCOMPARE(after, foldersKept ? given : QStringList{QStringLiteral(":/icons")});
    }

    // Known before the application object exists, and the folder that object names afterwards.
    void programFolderBeforeTheApplication()
    {
        QCOMPARE(ui::programFolder(), QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
    }

    // A program's fonts come from its warm-up's configuration: the URW families in their OpenType
    // files only (their Type 1 twins load slower).
    void fontsWithoutTypeOneTwins()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--list-fonts")});
        QVERIFY(child.waitForFinished(testsupport::scaled(30000)));
        QCOMPARE(child.exitCode(), 0);
        const QStringList files = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(!files.isEmpty(), "the URW fonts are installed by the project (fonts-urw-base35)");
        for (const QString& file : files)
            QVERIFY2(!file.contains(QLatin1String("/type1/urw-base35/")), qPrintable(file));
        QVERIFY(files.filter(QStringLiteral(".otf")).size() == files.size());
    }

    // A picture given for the first show is drawn then, once; a label already shown gets it at once.
    void pictureDrawnAtFirstShow()
    {
        QWidget panel;
        panel.resize(100, 100);
        auto* label = ui::label(&panel, QStringLiteral("Picture"));
        label->setGeometry(10, 10, 40, 30);
        int drawn = 0;
        auto draw = [&drawn, label] {
            ++drawn;
            QPixmap pm(label->size());
            pm.fill(Qt::red);
            return pm;
        };
        ui::setPixmapWhenShown(label, draw);
        QCoreApplication::processEvents();
        QCOMPARE(drawn, 0);
        QVERIFY(label->pixmap().isNull());
        panel.show();
        QCOMPARE(drawn, 1);
        QCOMPARE(label->pixmap().size(), QSize(40, 30));
        panel.hide();
        panel.show();
        QCoreApplication::processEvents();
        QCOMPARE(drawn, 1);

        auto* shown = ui::label(&panel, QStringLiteral("Shown"));
        shown->show();
        ui::setPixmapWhenShown(shown, draw);
        QCOMPARE(drawn, 2);
        QVERIFY(!shown->pixmap().isNull());
    }
};

QUEVORA_TEST(WarmUpTest)

#include "WarmUpTest.moc"
