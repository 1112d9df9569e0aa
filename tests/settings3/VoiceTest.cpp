// "Prova lettura" of the voice window over the real speech box, with a speech service that does not
// answer: the window comes back from every press, the presses do not pile up, and the message
// window says once that the voice does not answer.
#include "settings_fixtures/SettingsFixture.h"
#include "support/TestMain.h"

#include "settings3/display_content/Boccuccia.h"
#include "support/HangingSpeechEngine.h"
#include "support/WindowThreadWatchdog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace testsupport;
using testsupport::HangingSpeechEngine;

class VoiceTest : public QObject {
    Q_OBJECT
private slots:
    void pressesWithSilentService_data()
    {
        QTest::addColumn<bool>("hangInMaking");
        QTest::addColumn<int>("source");
        // A service that accepts the connection and never answers it; one that answers the
        // connection and then never answers the stop before a reading.
        QTest::newRow("connection, program voice") << true << 0;
        QTest::newRow("stop, system voice") << false << 1;
    }

    void pressesWithSilentService()
    {
        QFETCH(bool, hangInMaking);
        QFETCH(int, source);
        SettingsFixture fx;
        fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"Numero @varnum@\",1,1,0\r\n");
        auto state = std::make_shared<HangingSpeechEngine::State>();
        QPointer<speech::QtSpeechBox> box;
        fx.program.makeSpeechBox = [&](QObject* parent) {
            box = new speech::QtSpeechBox(HangingSpeechEngine::maker(state, hangInMaking), parent);
            box->setAnswerTime(300);
            return box.data();
        };
        const QString notAnswering = speech::problemLines(speech::SpeechProblem::NotAnswering).join(QStringLiteral(" / "));
        {
            quevset3::Boccuccia w(fx.program);
            w.VociPS_Click(source);
            w.show();
            QVERIFY(box);
            testsupport::WindowThreadWatchdog watchdog;
            for (int press = 1; press <= 10; ++press) {
                w.Frase->setPlainText(QStringLiteral("Numero @varnum@ lettura %1").arg(press));
                watchdog.run("Prova lettura " + std::to_string(press), [&] {
                    QTest::mouseClick(w.PushButton1, Qt::LeftButton);
                    QCoreApplication::processEvents();
                });
                QCOMPARE(w.FE1->text(), QStringLiteral("Numero 152 lettura %1").arg(press));
                if (press == 1)   // the service is now waited for, off the window thread
                    QTRY_COMPARE(state->read(&HangingSpeechEngine::State::waiting), 1);
            }
            // Said once, however many presses found the service silent.
            QTRY_VERIFY(fx.messages().contains(notAnswering));
            for (int press = 0; press < 3; ++press)
                watchdog.run("Prova lettura after the message", [&] { QTest::mouseClick(w.PushButton1, Qt::LeftButton); });
            QTest::qWait(2 * box->answerTime());
            QCOMPARE(fx.messages().count(notAnswering), 1);
            QCOMPARE(fx.messages().size(), 1);
            // Still in the first call: the presses made since then wait as one request.
            QCOMPARE(state->read(&HangingSpeechEngine::State::waiting), 1);
            QCOMPARE(state->read(&HangingSpeechEngine::State::engines), 1);

            // The service answers: the engine reads the newest sample only, not every press.
            state->openGate();
            QTRY_VERIFY(!state->read(&HangingSpeechEngine::State::said).isEmpty()
                        && state->read(&HangingSpeechEngine::State::said).last() == QStringLiteral("Numero 152 lettura 10"));
            QVERIFY(state->read(&HangingSpeechEngine::State::said).size() <= 2);
            watchdog.run("Chiudi", [&] { w.ctButton2_Click(0); });
        }
        // The window is gone; the engine is freed on the voice's own thread, never on the window's.
        QTRY_COMPARE(state->read(&HangingSpeechEngine::State::destroyed), 1);
        QVERIFY(!state->read(&HangingSpeechEngine::State::usedOnWindowThread));
    }

    // Closing the window while the service is silent does not wait for it.
    void closeWithSilentService()
    {
        SettingsFixture fx;
        fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"Numero @varnum@\",1,1,0\r\n");
        auto state = std::make_shared<HangingSpeechEngine::State>();
        fx.program.makeSpeechBox = [&](QObject* parent) {
            return new speech::QtSpeechBox(HangingSpeechEngine::maker(state), parent);
        };
        testsupport::WindowThreadWatchdog watchdog;
        auto w = std::make_unique<quevset3::Boccuccia>(fx.program);
        w->show();
        watchdog.run("Prova lettura", [&] { QTest::mouseClick(w->PushButton1, Qt::LeftButton); });
        QTRY_COMPARE(state->read(&HangingSpeechEngine::State::waiting), 1);
        watchdog.run("Chiudi", [&] { QTest::mouseClick(w->ctButton2[0], Qt::LeftButton); });
        watchdog.run("window destroyed", [&] { w.reset(); });
        watchdog.run("events after the window", [&] { QCoreApplication::processEvents(); });
        QCOMPARE(state->read(&HangingSpeechEngine::State::destroyed), 0);   // still held by the service
        state->openGate();
        QTRY_COMPARE(state->read(&HangingSpeechEngine::State::destroyed), 1);
        QVERIFY(!state->read(&HangingSpeechEngine::State::usedOnWindowThread));
    }
};

QUEVORA_TEST(VoiceTest)

#include "VoiceTest.moc"
