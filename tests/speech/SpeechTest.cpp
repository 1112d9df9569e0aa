// The speech box: readings and stops carried out on its own thread, newer requests replacing the
// ones still waiting, every problem said once, a box destroyed without waiting for its engine.
#include "platform/speech/SpeechBox.h"
#include "support/HangingSpeechEngine.h"
#include "support/WindowThreadWatchdog.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTest>

using speech::QtSpeechBox;
using speech::SpeechProblem;
using speech::VoiceChoice;
using testsupport::HangingSpeechEngine;
using State = HangingSpeechEngine::State;

Q_DECLARE_METATYPE(speech::SpeechProblem)

class SpeechTest : public QObject {
    Q_OBJECT
private slots:
    void readsOnItsOwnThread()
    {
        auto state = std::make_shared<State>();
        state->openGate();
        QtSpeechBox box(HangingSpeechEngine::maker(state));
        box.speak(QStringLiteral("uno"), VoiceChoice::ProgramFemale);
        QTRY_COMPARE(state->read(&State::said), QStringList{QStringLiteral("uno")});
        box.speak(QStringLiteral("due"), VoiceChoice::System);
        QTRY_COMPARE(state->read(&State::said), (QStringList{QStringLiteral("uno"), QStringLiteral("due")}));
        QCOMPARE(state->read(&State::stops), 2);   // each reading cuts the last one short
        box.stop();
        QTRY_COMPARE(state->read(&State::stops), 3);
        QCOMPARE(state->read(&State::engines), 1);
        QCOMPARE(box.engineName(), QStringLiteral("hanging"));
        QVERIFY(!state->read(&State::usedOnWindowThread));
    }

    // A stop before any reading needs no engine: none is made, no thread started.
    void stopBeforeReading()
    {
        auto state = std::make_shared<State>();
        {
            QtSpeechBox box(HangingSpeechEngine::maker(state));
            box.stop();
            QTest::qWait(50);
        }
        QCOMPARE(state->read(&State::engines), 0);
        QCOMPARE(state->read(&State::stops), 0);
    }

    // While the engine is busy, the newest request replaces the waiting one.
    void newestRequestReplacesWaiting_data()
    {
        QTest::addColumn<QStringList>("requests");   // "" is a stop
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<int>("stops");
        QTest::newRow("readings") << QStringList{"a", "b", "c", "d"} << QStringList{"a", "d"} << 2;
        QTest::newRow("stop replaces reading") << QStringList{"a", "b", ""} << QStringList{"a"} << 2;
        QTest::newRow("reading replaces stop") << QStringList{"a", "", "c"} << QStringList{"a", "c"} << 2;
    }

    void newestRequestReplacesWaiting()
    {
        QFETCH(QStringList, requests);
        QFETCH(QStringList, said);
        QFETCH(int, stops);
        auto state = std::make_shared<State>();
        QtSpeechBox box(HangingSpeechEngine::maker(state));
        testsupport::WindowThreadWatchdog watchdog;
        for (const QString& r : requests) {
            watchdog.run("request", [&] {
                if (r.isEmpty())
                    box.stop();
                else
                    box.speak(r, VoiceChoice::ProgramMale);
            });
            QTRY_COMPARE(state->read(&State::waiting), 1);   // the first stop holds the engine
        }
        state->openGate();
        QTRY_COMPARE(state->read(&State::stops), stops);
        QTest::qWait(50);
        QCOMPARE(state->read(&State::said), said);
        QCOMPARE(state->read(&State::stops), stops);
    }

    // Each problem is said once, with its lines, however many readings meet it.
    void problemSaidOnce_data()
    {
        QTest::addColumn<SpeechProblem>("problem");
        QTest::addColumn<bool>("engine");
        QTest::newRow("no engine") << SpeechProblem::NoEngine << false;
        QTest::newRow("no Italian voice") << SpeechProblem::NoItalianVoice << true;
        QTest::newRow("failed") << SpeechProblem::Failed << true;
    }

    void problemSaidOnce()
    {
        QFETCH(SpeechProblem, problem);
        QFETCH(bool, engine);
        auto state = std::make_shared<State>();
        state->problem = problem;
        state->openGate();
        QtSpeechBox::EngineMaker maker = HangingSpeechEngine::maker(state);
        if (!engine)
            maker = [] { return std::unique_ptr<speech::SpeechEngine>(); };
        QtSpeechBox box(maker);
        QSignalSpy said(&box, &speech::SpeechBox::cannotSpeak);
        QCOMPARE(box.problem(), QString());
        for (int i = 0; i < 5; ++i) {
            box.speak(QStringLiteral("prova"), VoiceChoice::System);
            QTest::qWait(30);   // each reading meets the problem anew
        }
        QTRY_COMPARE(said.size(), 1);
        QTest::qWait(100);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toStringList(), speech::problemLines(problem));
        QVERIFY(!box.problem().isEmpty());
        QCOMPARE(state->read(&State::said).isEmpty(), !engine);
    }

    // A service that does not answer is said once, after the answer time, not before.
    void notAnsweringSaidOnce()
    {
        auto state = std::make_shared<State>();
        QtSpeechBox box(HangingSpeechEngine::maker(state, true));
        box.setAnswerTime(200);
        QSignalSpy said(&box, &speech::SpeechBox::cannotSpeak);
        box.speak(QStringLiteral("prova"), VoiceChoice::System);
        QCOMPARE(said.size(), 0);
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toStringList(), speech::problemLines(SpeechProblem::NotAnswering));
        QCOMPARE(box.problem(), QStringLiteral("Il servizio di sintesi vocale non risponde"));
        for (int i = 0; i < 4; ++i) {
            box.speak(QStringLiteral("prova"), VoiceChoice::System);
            QTest::qWait(150);
        }
        QTest::qWait(300);
        QCOMPARE(said.size(), 1);
        state->openGate();
        QTRY_COMPARE(state->read(&State::said).size(), 2);
        QTRY_COMPARE(box.problem(), QString());   // it answers again
    }

    // A service that answers within the answer time is never reported.
    void answeringServiceNotReported()
    {
        auto state = std::make_shared<State>();
        state->openGate();
        QtSpeechBox box(HangingSpeechEngine::maker(state));
        box.setAnswerTime(200);
        QSignalSpy said(&box, &speech::SpeechBox::cannotSpeak);
        for (int i = 0; i < 3; ++i) {
            box.speak(QStringLiteral("prova"), VoiceChoice::System);
            QTRY_COMPARE(state->read(&State::said).size(), i + 1);
        }
        QTest::qWait(400);
        QCOMPARE(said.size(), 0);
    }

    // Destroying the box while its engine is held by the service does not wait; the engine is
    // freed on the box's thread once the service lets it go.
    void destroyedWhileHeld()
    {
        auto state = std::make_shared<State>();
        testsupport::WindowThreadWatchdog watchdog;
        auto box = std::make_unique<QtSpeechBox>(HangingSpeechEngine::maker(state));
        box->speak(QStringLiteral("prova"), VoiceChoice::System);
        QTRY_COMPARE(state->read(&State::waiting), 1);
        box->stop();
        watchdog.run("box destroyed", [&] { box.reset(); });
        QTest::qWait(50);
        QCOMPARE(state->read(&State::destroyed), 0);
        state->openGate();
        QTRY_COMPARE(state->read(&State::destroyed), 1);
        QVERIFY(!state->read(&State::usedOnWindowThread));
    }
};

QUEVORA_TEST(SpeechTest)
QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})

#include "SpeechTest.moc"
