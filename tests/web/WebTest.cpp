// The browser box: the web engine is not part of a program's start; it is loaded at the first
// navigation, and the box then holds the engine's view; started by root, it shows pages too.
#include "platform/web/BrowserBox.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The child's part of pageUnderRoot: a window shows a page from a file; 0 once the page has
// loaded, 3 when it did not load in time.
int showPage(const QString& file)
{
    QWidget window;
    auto* box = new web::WebBrowserBox(&window);
    box->setGeometry(0, 0, 320, 200);
    window.show();
    box->navigate(QUrl::fromLocalFile(file).toString());
    const auto views = box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (views.size() != 1)
        return 2;
    QSignalSpy loaded(views.first(), SIGNAL(loadFinished(bool)));
    if (!loaded.wait(testsupport::scaled(60000)) || !loaded.first().first().toBool())
        return 3;
    return 0;
}

int showPageChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 64;
    return showPage(QString::fromLocal8Bit(argv[2]));
}

}  // namespace

QUEVORA_TEST_CHILD("--show-page", showPageChild)

class WebTest : public QObject {
    Q_OBJECT
private slots:
    void engineLoadedAtFirstNavigation()
    {
        // A window with a box, shown: no engine yet.
        QWidget window;
        auto* box = new web::WebBrowserBox(&window);
        box->setGeometry(0, 0, 320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!web::WebBrowserBox::engineLoaded());
        QCOMPARE(box->findChildren<QWidget*>().size(), 0);
        box->stop();   // nothing to stop: still no engine
        QVERIFY(!web::WebBrowserBox::engineLoaded());

        box->navigate(QStringLiteral("about:blank"));
        QVERIFY(web::WebBrowserBox::engineLoaded());
        QCOMPARE(box->address(), QStringLiteral("about:blank"));
        const auto views = box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first()->geometry(), box->rect());
        box->resize(200, 100);
        QCOMPARE(views.first()->geometry(), box->rect());
        // A second box shares the loaded engine.
        web::WebBrowserBox second(&window);
        second.navigate(QStringLiteral("about:blank"));
        QCOMPARE(second.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        box->stop();
    }

    // A program started by root without the engine's sandbox switch in its environment shows its
    // first page instead of being ended by the engine.
    void pageUnderRoot()
    {
        if (getuid() != 0 && geteuid() != 0)
            QSKIP("needs the root user");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile page(dir.filePath(QStringLiteral("meteo.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>Meteo</p></body></html>");
        page.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show-page"), page.fileName()});
        QVERIFY(child.waitForFinished(testsupport::scaled(120000)));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
        QVERIFY2(child.exitCode() == 0, output.constData());
        QVERIFY2(!output.contains("--no-sandbox"), output.constData());
    }
};

QUEVORA_TEST(WebTest)
#include "WebTest.moc"
