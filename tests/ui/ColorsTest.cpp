/*
 * Checks the conversion between QColor and colour values that keep red in the low byte and blue in
 * the third. It also covers values with the 0x80000000 bit set, which are read through the
 * application palette. Ordinary values must round-trip both ways. System values are compared
 * against a palette the test installs with one distinct colour per role.
 */
#include "support/TestMain.h"

#include "platform/ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

class ColorsTest : public QObject {
    Q_OBJECT
private slots:
    void ordinaryColours_data()
    {
        QTest::addColumn<quint32>("bgr");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << quint32(0x000000) << QColor(0, 0, 0);
        QTest::newRow("white") << quint32(0xFFFFFF) << QColor(255, 255, 255);
        // Red sits in the low byte: 0x0000FF is red, and 0x123456 below reads as red 0x56, green
        // 0x34 and blue 0x12.
        QTest::newRow("red is the low byte") << quint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("green") << quint32(0x00FF00) << QColor(0, 255, 0);
        QTest::newRow("blue is the high byte") << quint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("mixed") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("yellow") << quint32(0x00FFFF) << QColor(255, 255, 0);
    }
    void ordinaryColours()
    {
        QFETCH(quint32, bgr);
        QFETCH(QColor, colour);
        QCOMPARE(ui::fromBgr(bgr), colour);
        QCOMPARE(ui::toBgr(colour), bgr);
        // None of these values has the 0x80000000 bit, and none may count as a system colour.
        QVERIFY(!ui::isSystemColor(bgr));
    }

    void topByteOfOrdinaryColourIsIgnored()
    {
        // A top byte of 0x0F, without the 0x80 bit, is dropped rather than read as a system value.
        QCOMPARE(ui::fromBgr(0x0F123456u), QColor(0x56, 0x34, 0x12));
        QCOMPARE(ui::toBgr(QColor(0x56, 0x34, 0x12, 0x80)), 0x123456u);   // alpha dropped
    }

    void systemColoursFollowThePalette_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("expected");
        // The palette set in the test below: each role has its own colour.
        QTest::newRow("button face") << quint32(0x8000000F) << QColor(0x10, 0x20, 0x30);
        QTest::newRow("window background") << quint32(0x80000005) << QColor(0x11, 0x21, 0x31);
        QTest::newRow("window text") << quint32(0x80000008) << QColor(0x12, 0x22, 0x32);
        QTest::newRow("button text") << quint32(0x80000012) << QColor(0x13, 0x23, 0x33);
        QTest::newRow("highlight") << quint32(0x8000000D) << QColor(0x14, 0x24, 0x34);
        QTest::newRow("highlighted text") << quint32(0x8000000E) << QColor(0x15, 0x25, 0x35);
        QTest::newRow("menu") << quint32(0x80000004) << QColor(0x16, 0x26, 0x36);
        QTest::newRow("tooltip background") << quint32(0x80000018) << QColor(0x17, 0x27, 0x37);
        // -2147483633 as 32 bits is 0x8000000F, so a value stored as a signed number finds the
        // same role as the first row.
        QTest::newRow("button face as a signed Long") << quint32(qint32(-2147483633)) << QColor(0x10, 0x20, 0x30);
    }
    void systemColoursFollowThePalette()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, expected);
        const QPalette saved = QApplication::palette();
        QPalette p = saved;
        p.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
        p.setColor(QPalette::Base, QColor(0x11, 0x21, 0x31));
        p.setColor(QPalette::Text, QColor(0x12, 0x22, 0x32));
        p.setColor(QPalette::ButtonText, QColor(0x13, 0x23, 0x33));
        p.setColor(QPalette::Highlight, QColor(0x14, 0x24, 0x34));
        p.setColor(QPalette::HighlightedText, QColor(0x15, 0x25, 0x35));
        p.setColor(QPalette::Window, QColor(0x16, 0x26, 0x36));
        p.setColor(QPalette::ToolTipBase, QColor(0x17, 0x27, 0x37));
        // The palette is changed for the whole application, hence the copy saved just before.
        QApplication::setPalette(p);
        const QColor got = ui::fromBgr(value);
        // Restored before any check, so a failing row cannot leave its palette to later rows or
        // tests.
        QApplication::setPalette(saved);
        QVERIFY(ui::isSystemColor(value));
        QCOMPARE(got, expected);
    }

    void defaultSystemColoursAreReadable()
    {
        // With the stock palette, text on its background has real contrast.
        const auto contrast = [](quint32 a, quint32 b) {
            return std::abs(ui::fromBgr(a).lightness() - ui::fromBgr(b).lightness());
        };
        // Lightness runs from 0 to 255; a gap above 100 is demanded for the stock text and
        // background pairs.
        QVERIFY(contrast(ui::kWindowText, ui::kWindowBackground) > 100);
        QVERIFY(contrast(ui::kButtonText, ui::kButtonFace) > 100);
        // Every index from 0 to 0x1E, 31 in all, must give a valid colour.
        for (quint32 index = 0; index <= 0x1E; ++index)
            QVERIFY2(ui::fromBgr(0x80000000u | index).isValid(), qPrintable(QString::number(index)));
        QVERIFY(ui::fromBgr(0x800000FFu).isValid());   // unknown index: still a colour
    }
};

QUEVORA_TEST(ColorsTest)

#include "ColorsTest.moc"
