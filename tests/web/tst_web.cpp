// The browser box: the web engine is not part of a program's start; it is loaded at the first
// navigation, and the box then holds the engine's view.
#include "platform/web/BrowserBox.h"

#include <QApplication>
#include <QTest>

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
};

QTEST_MAIN(WebTest)
#include "tst_web.moc"
