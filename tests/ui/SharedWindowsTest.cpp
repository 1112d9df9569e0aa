#include "UiTests.h"

#include "platform/ui/Twips.h"
#include "shared_windows/FormUscita.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The windows that several programs share, as they look.
class SharedWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The exit window has its outer size exactly: the whole of it before a frame is known (no
    // window manager), the frame included once the platform draws one; the picture covers the
    // client area and the buttons stay inside it.
    void exitWindowOuterSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("generation");   // 0: the display server's own
        QTest::newRow("display server") << 5775 << 4695 << 0;
        QTest::newRow("generation-2 settings")
            << settings::kGeneration2.exitWidthTwips << settings::kGeneration2.exitHeightTwips << 2;
        QTest::newRow("generation-3 settings")
            << settings::kGeneration3.exitWidthTwips << settings::kGeneration3.exitHeightTwips << 3;
    }
    void exitWindowOuterSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, generation);
        const FormUscita::Shape shape = generation == 0 ? FormUscita::kDisplayShape
            : FormUscita::settingsShape(generation == 2 ? settings::kGeneration2 : settings::kGeneration3);
        int answer = 7;
        FormUscita w(answer, nullptr, shape);
        const QSize outer(ui::toPixels(width), ui::toPixels(height));
        QCOMPARE(w.size(), outer);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QCOMPARE(w.frameGeometry().size(), outer);
        QVERIFY(w.size() != outer);   // the platform's frame was taken off
        QCOMPARE(w.Picture->geometry(), w.rect());
        QCOMPARE(w.Picture->pixmap().size(), w.size());
        for (QPushButton* b : w.CBT)
            QVERIFY(w.rect().contains(b->geometry()));
    }
};

std::unique_ptr<QObject> makeSharedWindowsTest()
{
    return std::make_unique<SharedWindowsTest>();
}

#include "SharedWindowsTest.moc"
