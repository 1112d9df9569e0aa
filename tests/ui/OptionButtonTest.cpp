#include "support/TestMain.h"
#include "support/Ticks.h"

#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QSignalBlocker>
#include <QTest>
#include <QWidget>
#include <array>
#include <memory>

using testsupport::Tick;

namespace {

// Three options one below the other, the middle one selected, each counting its Clicks.
struct Group {
    Group()
    {
        window.resize(300, 200);
        for (int i = 0; i < 3; ++i) {
            auto* b = new ui::OptionButton(QStringLiteral("Opzione %1").arg(i), &window);
            ui::name(b, QStringLiteral("RB1"), i);
            ui::place(b, 300, 300 + 450 * i, 2400, 315);
            QObject::connect(b, &ui::OptionButton::Click, [this, i] { ++clicks[size_t(i)]; });
            options[size_t(i)] = b;
        }
        {
            const QSignalBlocker quiet(options[1]);
            options[1]->setChecked(true);
        }
        window.show();
    }
    QWidget window;
    std::array<ui::OptionButton*, 3> options{};
    std::array<int, 3> clicks{};
};

}  // namespace

// An option button runs its Click once for every click on it, also on the option already selected,
// and once whenever it becomes selected another way; never for the option a selection leaves.
class OptionButtonTest : public QObject {
    Q_OBJECT
private slots:
    void clickOncePerTick_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("option");
        for (Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code})
            for (int option : {0, 2})
                QTest::addRow("%s, option %d", qPrintable(testsupport::tickName(way)), option) << int(way) << option;
    }
    void clickOncePerTick()
    {
        QFETCH(int, way);
        QFETCH(int, option);
        Group g;
        QVERIFY(testsupport::tick(g.options[size_t(option)], Tick(way), g.options[1]));
        QVERIFY(g.options[size_t(option)]->isChecked());
        QVERIFY(!g.options[1]->isChecked());
        std::array<int, 3> expected{};
        expected[size_t(option)] = 1;
        QCOMPARE(g.clicks, expected);
    }

    // A click (or its press action, or click()) on the option already selected runs Click again;
    // ticking it otherwise changes nothing and runs nothing.
    void theSelectedOption_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("clicks");
        QTest::newRow("mouse click") << "mouse" << 1;
        QTest::newRow("space bar") << "space" << 1;
        QTest::newRow("click()") << "click" << 1;
        QTest::newRow("animated click (a Press action)") << "animateClick" << 1;
        QTest::newRow("accessible Toggle") << "toggle action" << 0;
        QTest::newRow("setChecked(true)") << "setChecked" << 0;
        QTest::newRow("toggle()") << "toggle" << 0;
    }
    void theSelectedOption()
    {
        QFETCH(QString, how);
        QFETCH(int, clicks);
        Group g;
        ui::OptionButton* b = g.options[1];
        if (how == u"mouse")
            QVERIFY(testsupport::tick(b, Tick::Mouse));
        else if (how == u"space")
            QVERIFY(testsupport::tick(b, Tick::SpaceBar));
        else if (how == u"click")
            b->click();
        else if (how == u"animateClick") {
            b->animateClick();
            QTRY_VERIFY(!b->isDown());
        } else if (how == u"toggle action")
            QVERIFY(testsupport::tick(b, Tick::AccessibleAction));
        else if (how == u"setChecked")
            b->setChecked(true);
        else
            b->toggle();
        QVERIFY(b->isChecked());
        QCOMPARE(g.clicks, (std::array<int, 3>{0, clicks, 0}));
    }

    // Selected with its signals blocked (a window showing what is stored), or left by a press that
    // was dragged off the option: no Click.
    void noClick()
    {
        Group g;
        {
            const QSignalBlocker quiet(g.options[2]);
            g.options[2]->setChecked(true);
        }
        QVERIFY(g.options[2]->isChecked());
        const QPoint off(g.options[0]->width() + 40, g.options[0]->height() + 40);
        QTest::mousePress(g.options[0], Qt::LeftButton);
        QTest::mouseMove(g.options[0], off);
        QTest::mouseRelease(g.options[0], Qt::LeftButton, {}, off);
        QVERIFY(!g.options[0]->isChecked());
        QCOMPARE(g.clicks, (std::array<int, 3>{0, 0, 0}));
        // Clicks in a row: one Click each.
        QTest::mouseClick(g.options[0], Qt::LeftButton);
        QTest::mouseClick(g.options[0], Qt::LeftButton);
        g.options[2]->setChecked(true);
        QCOMPARE(g.clicks, (std::array<int, 3>{2, 0, 1}));
    }
};

QUEVORA_TEST(OptionButtonTest)

#include "OptionButtonTest.moc"
