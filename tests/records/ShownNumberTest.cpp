// The number a console or the desk shows, and the steps they take from it: which line each step
// writes, and why a step writes nothing.
#include "records/ShownNumber.h"
#include "support/TestMain.h"

#include <QTest>

using records::CallState;
using records::CounterStep;
using records::ShownNumber;
using records::StepRefusal;

namespace {

// The line a step writes, or why it writes none.
QByteArray outcome(const CounterStep& step)
{
    // Each refusal becomes a fixed text, so one expected column can hold either the bytes a step
    // writes or the reason it writes none. A refusal outside the four listed falls through to "?",
    // which matches no row.
    switch (step.refusal) {
    case StepRefusal::None:
        return step.line.line();
    case StepRefusal::NothingToDo:
        return "nothing";
    case StepRefusal::ShownOutOfRange:
        return "shown out of range";
    case StepRefusal::AtLargest:
        return "at the largest";
    }
    return "?";
}

} // namespace

class ShownNumberTest : public QObject {
    Q_OBJECT

private slots:
    // The rows expect next to write the shown value plus 1 with state 3 and previous the value
    // minus 1 with state 3. Waiting writes the value with 2 and NoState with 0. Each line ends in
    // CR LF.
    void steps_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QByteArray>("pause");
        QTest::addColumn<QByteArray>("noState");
        // At 0 and at 1, previous is refused as nothing to do. In these rows it writes only from 2
        // upward, as 2 writes 1.
        QTest::newRow("0") << "0" << QByteArray("1,3\r\n") << QByteArray("nothing") << QByteArray("0,2\r\n")
                           << QByteArray("0,0\r\n");
        QTest::newRow("1: no previous") << "1" << QByteArray("2,3\r\n") << QByteArray("nothing")
                                        << QByteArray("1,2\r\n") << QByteArray("1,0\r\n");
        QTest::newRow("2: previous is 1") << "2" << QByteArray("3,3\r\n") << QByteArray("1,3\r\n")
                                          << QByteArray("2,2\r\n") << QByteArray("2,0\r\n");
        // The leading zeros are dropped from the line: "007" is read as 7, so next writes 8 and
        // previous writes 6.
        QTest::newRow("007 as read") << "007" << QByteArray("8,3\r\n") << QByteArray("6,3\r\n") << QByteArray("7,2\r\n")
                                     << QByteArray("7,0\r\n");
        // Text that is no number, and empty text, step as 0 would.
        QTest::newRow("design text counts as 0") << "Label1" << QByteArray("1,3\r\n") << QByteArray("nothing")
                                                 << QByteArray("0,2\r\n") << QByteArray("0,0\r\n");
        QTest::newRow("empty counts as 0") << "" << QByteArray("1,3\r\n") << QByteArray("nothing")
                                           << QByteArray("0,2\r\n") << QByteArray("0,0\r\n");
        QTest::newRow("largest - 1") << "2147483646" << QByteArray("2147483647,3\r\n") << QByteArray("2147483645,3\r\n")
                                     << QByteArray("2147483646,2\r\n") << QByteArray("2147483646,0\r\n");
        // At 2147483647, the largest int32, next is refused, while previous and both states still
        // write.
        QTest::newRow("largest") << "2147483647" << QByteArray("at the largest") << QByteArray("2147483646,3\r\n")
                                 << QByteArray("2147483647,2\r\n") << QByteArray("2147483647,0\r\n");
        // One past the largest int32 has no value, so every step is refused as out of range.
        QTest::newRow("past a Long") << "2147483648" << QByteArray("shown out of range")
                                     << QByteArray("shown out of range") << QByteArray("shown out of range")
                                     << QByteArray("shown out of range");
        QTest::newRow("far past a Long") << "99999999999" << QByteArray("shown out of range")
                                         << QByteArray("shown out of range") << QByteArray("shown out of range")
                                         << QByteArray("shown out of range");
    }
    void steps()
    {
        QFETCH(QString, shown);
        QFETCH(QByteArray, next);
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, pause);
        QFETCH(QByteArray, noState);
        // The steps are called on a const object, so none of them can change what is shown.
        const ShownNumber n(shown);
        QCOMPARE(outcome(n.next()), next);
        QCOMPARE(outcome(n.previous()), previous);
        QCOMPARE(outcome(n.withState(CallState::Waiting)), pause);
        QCOMPARE(outcome(n.withState(CallState::NoState)), noState);
        // reset needs no shown number and writes 0 with state 1 in every row.
        QCOMPARE(outcome(ShownNumber::reset()), QByteArray("0,1\r\n"));
        // A step says what to write; what is shown changes only when the window shows it.
        QCOMPARE(n.text(), shown);
    }

    // The text shown: as read or typed, or the digits of a number written.
    void showing()
    {
        ShownNumber n;
        // A default-built number shows "0" and has the value 0.
        QCOMPARE(n.text(), QStringLiteral("0"));
        QCOMPARE(n.value(), std::optional<int32_t>(0));
        n.show(QStringLiteral("007"));
        QCOMPARE(n.text(), QStringLiteral("007"));
        QCOMPARE(n.value(), std::optional<int32_t>(7));
        // Showing a number shows its plain digits: next from 7 gives 8, shown as "8" with no
        // leading zeros.
        n.show(n.next().line.number());
        QCOMPARE(n.text(), QStringLiteral("8"));
        n.show(2147483647);
        QCOMPARE(n.text(), QStringLiteral("2147483647"));
        QCOMPARE(n.value(), std::optional<int32_t>(2147483647));
        // Text past int32 is still shown as given, but value() is empty.
        n.show(QStringLiteral("2147483648"));
        QCOMPARE(n.value(), std::nullopt);
        QCOMPARE(n.text(), QStringLiteral("2147483648"));
    }
};

QUEVORA_TEST(ShownNumberTest)
#include "ShownNumberTest.moc"
