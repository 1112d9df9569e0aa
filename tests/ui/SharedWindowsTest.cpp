#include "support/Shots.h"
#include "support/TestMain.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "shared_windows/FormUscita.h"
#include "shared_windows/MsgForm.h"

#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {

// Relative luminance of a colour, and the contrast ratio of two luminances (1 to 21).
double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The lowest contrast between a text colour and the pixels of `picture` inside `box`.
double worstContrast(const QImage& picture, const QRect& box, QColor text)
{
    double worst = 21;
    const double t = luminance(text);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            worst = std::min(worst, contrast(t, luminance(picture.pixelColor(x, y))));
    return worst;
}

} // namespace

// The windows that several programs share, as they look.
class SharedWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::registerDesignFonts(); }

    // The generation-2 message window: its picture under every control, light enough behind the
    // dark grey heading and the grey rule, dark enough behind the white lines; the heading and the
    // lines in the fonts of the design (Tahoma 8.25 bold, Tahoma 9.75).
    void messageWindowPicture()
    {
        MsgForm w;
        QVERIFY(w.Picture);
        QVERIFY(!w.Picture->pixmap().isNull());
        QCOMPARE(w.Picture->geometry(), w.rect());
        const QImage picture = w.Picture->pixmap().toImage().scaled(w.size());
        // Under every control: what a click on the heading or a line meets is that control.
        QCOMPARE(w.childAt(w.Label1->geometry().center()), w.Label1);
        QCOMPARE(w.childAt(w.Label2[0]->geometry().center()), w.Label2[0]);

        const QColor heading(0x40, 0x40, 0x40);
        QVERIFY2(worstContrast(picture, w.Label1->geometry(), heading) >= 4.5, "the heading is not readable");
        QVERIFY(worstContrast(picture, w.Line1->geometry(), QColor(0xC0, 0xC0, 0xC0)) >= 1.2);
        for (QLabel* line : w.Label2)
            QVERIFY2(worstContrast(picture, line->geometry(), Qt::white) >= 7, "a message line is not readable");
        for (QPushButton* b : w.PB1)
            QVERIFY(w.rect().contains(b->geometry()));

        const QFontInfo headingFont(w.Label1->font());
        QCOMPARE(headingFont.family(), QStringLiteral("Tahoma"));
        QVERIFY(headingFont.bold());
        QCOMPARE(w.Label1->font().pointSizeF(), 8.25);
        const QFontInfo lineFont(w.Label2[0]->font());
        QCOMPARE(lineFont.family(), QStringLiteral("Tahoma"));
        QVERIFY(!lineFont.bold());
        QCOMPARE(w.Label2[0]->font().pointSizeF(), 9.75);

        w.Label2[0]->setText(QStringLiteral("Percorso impostato correttamente !"));
        w.Label2[1]->setText(QStringLiteral("Riavviare modulo Client Quevora 2 !"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Drawn, the heading shows dark text on a light ground.
        const QImage drawn = w.grab(w.Label1->geometry()).toImage();
        int dark = 0, light = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const int v = qGray(drawn.pixel(x, y));
                dark += v < 100;
                light += v > 180;
            }
        QVERIFY2(dark > 30, "no heading text drawn");
        QVERIFY2(light > drawn.width() * drawn.height() / 2, "the heading has no light ground");
        testsupport::shot(&w, QStringLiteral("msgform"));
    }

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
        FormUscita w(nullptr, shape);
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
        testsupport::shot(&w, QStringLiteral("formuscita-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
};

QUEVORA_TEST(SharedWindowsTest)

#include "SharedWindowsTest.moc"
