// The start every program makes before its first window (platform/ui/ProgramStart.h).
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ProgramStart.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
QStringList g_startMessages;
}

// The child process of the start test: a program's start with the options given on the command
// line ("-" for none), then what it left, one fact a line.
int programStartChild(const char* name, const char* key)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { g_startMessages << text; });
    int argc = 1;
    char program[] = "test_ui";
    char* argv[] = {program, nullptr};
    ui::StartOptions options;
    if (std::strcmp(name, "-") != 0)
        options.applicationName = QString::fromLocal8Bit(name);
    if (std::strcmp(key, "-") != 0)
        options.singleCopyKey = QString::fromLocal8Bit(key);
    int exitCode = 0;
    {
        ui::ProgramStart start(argc, argv, options);
        std::printf("name %s\n", qPrintable(QCoreApplication::applicationName()));
        std::printf("locale %s\n", qPrintable(QLocale().name()));
        std::printf("tahoma %d\n", QFontDatabase::hasFamily(QStringLiteral("Tahoma")));
        std::printf("substitutes %d\n", !QFont::substitutes(ui::fontSubstitutes().front().family).isEmpty());
        std::printf("lock %s\n", start.singleCopy() ? qPrintable(QFileInfo(start.singleCopy()->lockPath()).fileName()) : "none");
        std::printf("lock taken %d\n", start.singleCopy() && start.singleCopy()->acquire());
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        exitCode = start.exec();
    }
    std::printf("exec %d\n", exitCode);
    for (const QString& message : std::as_const(g_startMessages))
        if (message.contains(QLatin1String("main() thread")))
            std::printf("message %s\n", qPrintable(message));
    return 0;
}

// "--program-start <name|-> <key|->": the start test's child, in a process of its own.
QUEVORA_TEST_CHILD("--program-start",
                   [](int argc, char** argv) { return argc == 4 ? programStartChild(argv[2], argv[3]) : 64; })

class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    // The X11 platform is chosen only where nothing else was asked for and an X display is there.
    void preferX11_data()
    {
        QTest::addColumn<QByteArray>("platform");   // "<unset>": not in the environment
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("nothing asked, X display") << QByteArray("<unset>") << QByteArray(":5") << QByteArray("xcb");
        QTest::newRow("empty, X display") << QByteArray("") << QByteArray(":5") << QByteArray("xcb");
        QTest::newRow("wayland asked") << QByteArray("wayland") << QByteArray(":5") << QByteArray("wayland");
        QTest::newRow("offscreen asked") << QByteArray("offscreen") << QByteArray(":5") << QByteArray("offscreen");
        QTest::newRow("no X display") << QByteArray("<unset>") << QByteArray("<unset>") << QByteArray("<unset>");
        QTest::newRow("empty X display") << QByteArray("<unset>") << QByteArray("") << QByteArray("<unset>");
    }
    void preferX11()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        const auto set = [](const char* name, const QByteArray& value) {
            if (value == "<unset>")
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        const auto get = [](const char* name) { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("<unset>"); };
        const QByteArray platformBefore = get("QT_QPA_PLATFORM"), displayBefore = get("DISPLAY");
        set("QT_QPA_PLATFORM", platform);
        set("DISPLAY", display);
        ui::preferX11();
        const QByteArray after = get("QT_QPA_PLATFORM");
        set("QT_QPA_PLATFORM", platformBefore);
        set("DISPLAY", displayBefore);
        QCOMPARE(after, chosen);
    }

    // What a program finds once its start is made: the application object with its name, Italian,
    // the design fonts, its single-copy lock (free to take), an event loop that hands back its exit
    // code, and Qt's main thread its own.
    void startMade_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedLock");
        QTest::newRow("named, one copy") << "Prova" << "Prova 2" << "Prova" << "quevora-Prova_2.lock";
        QTest::newRow("plain") << "-" << "-" << "test_ui" << "none";
    }
    void startMade()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedLock);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--program-start"), name, key});
        QVERIFY(child.waitForFinished(testsupport::scaled(30000)));
        QCOMPARE(child.exitCode(), 0);
        const QStringList said = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QStringList expected{
            QStringLiteral("name ") + expectedName,
            QStringLiteral("locale it_IT"),
            QStringLiteral("tahoma 1"),
            QStringLiteral("substitutes 1"),
            QStringLiteral("lock ") + expectedLock,
            QStringLiteral("lock taken %1").arg(expectedLock != QLatin1String("none")),
            QStringLiteral("exec 7"),
        };
        QCOMPARE(said, expected);
    }
};

QUEVORA_TEST(ProgramStartTest)

#include "ProgramStartTest.moc"
