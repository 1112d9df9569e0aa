#include "support/Shots.h"
#include "support/TestMain.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "shared_windows/FormUscita.h"
#include "shared_windows/MsgForm.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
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

// Greys of the exit picture: below kInk is darker than anything of its light ground (text, the
// door); below kNotGround is not of that ground, the faintest edge of a letter included.
constexpr int kInk = 128;
constexpr int kNotGround = 200;

// The pixels of `picture` inside `box` whose grey is below `grey`.
int pixelsBelow(const QImage& picture, const QRect& box, int grey)
{
    int count = 0;
    const QRect inside = box & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(picture.pixel(x, y)) < grey;
    return count;
}

// The exit window's shape in a row of a table: 0 the display server's own, 2 or 3 the settings
// program of that generation.
FormUscita::Shape exitShape(int generation)
{
    return generation == 0 ? FormUscita::kDisplayShape
                           : FormUscita::settingsShape(generation == 2 ? settings::kGeneration2
                                                                       : settings::kGeneration3);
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
        const FormUscita::Shape shape = exitShape(generation);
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
        // Redrawn for the client area with all its texts.
        QCOMPARE(w.Picture->pixmap().toImage(), exitPicture(w.size(), shape).toImage());
        for (QPushButton* b : w.CBT)
            QVERIFY(w.rect().contains(b->geometry()));
        testsupport::shot(&w, QStringLiteral("formuscita-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // The exit picture of each of the three windows, for the client area without a frame and less
    // the frames window managers draw: the product's name, the part being closed and the question,
    // each whole inside the client area, clear of both buttons, of the door and of the two small
    // pictures at the bottom right; drawn where the layout puts them and nowhere else.
    void exitPictureTexts_data()
    {
        QTest::addColumn<int>("generation");   // 0: the display server's own
        QTest::addColumn<QString>("partName");
        QTest::addColumn<int>("border");   // the frame's width at the sides and at the bottom
        QTest::addColumn<int>("title");    // the frame's height at the top
        struct Frame {
            const char* name;
            int border;
            int title;
        };
        // Frames up to the tallest that still leaves the buttons inside the client area: a taller
        // frame leaves less height than width, and the texts must keep to the height too.
        const Frame frames[] = {{"no frame", 0, 0},       {"thin frame", 1, 20},   {"thick frame", 4, 30},
                                {"40 px title", 4, 40},   {"48 px title", 4, 48},  {"64 px title", 8, 64},
                                {"80 px title", 8, 80},   {"96 px title", 8, 96},  {"128 px title", 8, 128},
                                {"160 px title", 8, 160}};
        for (const Frame& f : frames)
            for (const int generation : {0, 2, 3}) {
                const FormUscita::Shape shape = exitShape(generation);
                const int clientHeight = ui::toPixels(shape.height) - f.title - f.border;
                if (FormUscita::buttonRect(shape, 0).bottom() >= clientHeight)
                    continue;
                const char* window = generation == 0 ? "display server" : generation == 2 ? "generation-2 settings"
                                                                                          : "generation-3 settings";
                QTest::addRow("%s, %s", window, f.name)
                    << generation << (generation == 0 ? "Modulo Server" : "Modulo di Impostazione") << f.border << f.title;
            }
    }
    void exitPictureTexts()
    {
        QFETCH(int, generation);
        QFETCH(QString, partName);
        QFETCH(int, border);
        QFETCH(int, title);
        const FormUscita::Shape shape = exitShape(generation);
        const QSize client(ui::toPixels(shape.width) - 2 * border, ui::toPixels(shape.height) - title - border);
        const QRect area(QPoint(0, 0), client);
        const std::array<QRect, 2> buttons{FormUscita::buttonRect(shape, 0), FormUscita::buttonRect(shape, 1)};
        for (const QRect& b : buttons)
            QVERIFY(area.contains(b));

        const ExitPictureLayout layout = exitPictureLayout(client, shape);
        QStringList texts;
        for (const auto& line : layout.lines)
            texts << line.text;
        QCOMPARE(texts, (QStringList{"Quevora", partName, "Confermi la chiusura ?"}));

        QVERIFY(!layout.door.isEmpty());
        QVERIFY(area.contains(layout.door));
        // The two small pictures keep off the buttons: they are left out (both) only where the client
        // area ends a few pixels below the buttons (a generation-3 window under a tall title).
        const int belowButtons = client.height() - 1 - std::max(buttons[0].bottom(), buttons[1].bottom());
        const bool ornamentsLeftOut = layout.ornaments[0].isEmpty() && layout.ornaments[1].isEmpty();
        QVERIFY2(!ornamentsLeftOut || belowButtons < 10, "the small pictures are left out");
        for (const QRect& o : layout.ornaments) {
            if (ornamentsLeftOut)
                break;
            QVERIFY(!o.isEmpty());
            QVERIFY(area.contains(o));
            // In the bottom right quarter.
            QVERIFY(o.left() > client.width() / 2);
            QVERIFY(o.top() > client.height() / 2);
        }
        std::vector<QRect> others{layout.door, layout.ornaments[0], layout.ornaments[1]};
        for (const QRect& b : buttons) {
            // A clear band around every button.
            others.push_back(b.adjusted(-2, -2, 2, 2));
            QVERIFY(!b.intersects(layout.door));
            for (const QRect& o : layout.ornaments)
                QVERIFY(!b.intersects(o));
        }
        for (const auto& line : layout.lines) {
            const QByteArray what = line.text.toUtf8();
            QVERIFY2(area.contains(line.rect), what);
            const QFontMetrics fm(line.font);
            QVERIFY2(line.rect.width() >= fm.horizontalAdvance(line.text), what);
            QVERIFY2(line.rect.height() >= fm.height(), what);
            QVERIFY2(line.font.pixelSize() >= 7, what);
            for (const QRect& o : others)
                QVERIFY2(!line.rect.intersects(o), what);
        }
        for (size_t i = 1; i < layout.lines.size(); ++i) {
            QVERIFY(layout.lines[i - 1].rect.bottom() < layout.lines[i].rect.top());
            QCOMPARE(layout.lines[i].rect.left(), layout.lines[0].rect.left());
        }
        // The product's name above the rest, the largest.
        QVERIFY(layout.lines[0].font.pixelSize() > layout.lines[1].font.pixelSize());
        QVERIFY(layout.lines[0].font.pixelSize() > layout.lines[2].font.pixelSize());

        const QImage picture = exitPicture(client, shape).toImage();
        QCOMPARE(picture.size(), client);
        for (const auto& line : layout.lines)
            QVERIFY2(pixelsBelow(picture, line.rect, kInk) >= line.rect.height() * 2, line.text.toUtf8());
        QVERIFY(pixelsBelow(picture, layout.door, kInk) > layout.door.width() * layout.door.height() / 10);
        // Nothing of the picture under the buttons or around them.
        for (const QRect& b : buttons)
            QCOMPARE(pixelsBelow(picture, b.adjusted(-2, -2, 2, 2), kNotGround), 0);
        // No ink outside the parts the layout gives.
        int stray = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) >= 128)
                    continue;
                const QPoint at(x, y);
                bool placed = layout.door.contains(at) || layout.ornaments[0].contains(at)
                              || layout.ornaments[1].contains(at);
                for (const auto& line : layout.lines)
                    placed = placed || line.rect.contains(at);
                stray += !placed;
            }
        QCOMPARE(stray, 0);
    }

    // A window whose part is not named still shows the product's name and the question.
    void exitPictureWithoutPart()
    {
        FormUscita::Shape shape = FormUscita::kDisplayShape;
        shape.partName = "";
        const QSize client(ui::toPixels(shape.width), ui::toPixels(shape.height));
        const ExitPictureLayout layout = exitPictureLayout(client, shape);
        QCOMPARE(layout.lines.size(), size_t(2));
        QCOMPARE(layout.lines[0].text, QStringLiteral("Quevora"));
        QCOMPARE(layout.lines[1].text, QStringLiteral("Confermi la chiusura ?"));
        const QImage picture = exitPicture(client, shape).toImage();
        for (const auto& line : layout.lines)
            QVERIFY(pixelsBelow(picture, line.rect, kInk) >= line.rect.height() * 2);
    }

    // The window's picture is the one of its shape, its buttons where the layout keeps clear of
    // them; when the client area changes (a frame taken off) the picture is drawn again for the new
    // size, with every text.
    void exitWindowPictureOnResize_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("display server") << 0;
        QTest::newRow("generation-2 settings") << 2;
        QTest::newRow("generation-3 settings") << 3;
    }
    void exitWindowPictureOnResize()
    {
        QFETCH(int, generation);
        const FormUscita::Shape shape = exitShape(generation);
        FormUscita w(nullptr, shape);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(w.CBT[i]->geometry(), FormUscita::buttonRect(shape, i));
        QCOMPARE(w.Picture->pixmap().toImage(), exitPicture(w.size(), shape).toImage());

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize smaller = w.size().shrunkBy(QMargins(3, 26, 3, 3));
        w.setFixedSize(smaller);
        QCOMPARE(w.Picture->geometry(), w.rect());
        const QImage redrawn = w.Picture->pixmap().toImage();
        QCOMPARE(redrawn.size(), smaller);
        QCOMPARE(redrawn, exitPicture(smaller, shape).toImage());
        const ExitPictureLayout layout = exitPictureLayout(smaller, shape);
        QCOMPARE(layout.lines.size(), size_t(3));
        QCOMPARE(layout.lines[1].text, QString::fromUtf8(shape.partName));
        for (const auto& line : layout.lines)
            QVERIFY2(pixelsBelow(redrawn, line.rect, kInk) >= line.rect.height() * 2, line.text.toUtf8());
    }
};

QUEVORA_TEST(SharedWindowsTest)

#include "SharedWindowsTest.moc"
