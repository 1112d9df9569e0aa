#pragma once
// Text to speech for a window: speak a text and return at once (the reading goes on in the speech
// engine), stop. The voice is the program's female or male voice, or the system's default voice.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

class QThread;

namespace speech {

enum class VoiceChoice { ProgramFemale, ProgramMale, System };

// Why a box cannot read aloud, or reads in another language than Italian.
enum class SpeechProblem {
    None,
    NoEngine,         // no speech engine works on this computer
    NoItalianVoice,   // an engine works, but with no Italian voice
    NotAnswering,     // the speech service has not answered a reading or a stop for a while
    Failed,           // the engine reported an error while reading
};

// The lines the message window shows for a problem (empty for None).
QStringList problemLines(SpeechProblem problem);

class SpeechBox : public QObject {
    Q_OBJECT
public:
    explicit SpeechBox(QObject* parent = nullptr) : QObject(parent) {}
    // Starts reading the text and returns at once; a reading still going on is cut short.
    virtual void speak(const QString& text, VoiceChoice voice) = 0;
    virtual void stop() = 0;
    // What the engine said about itself ("" when it works): no engine, no Italian voice, no answer.
    virtual QString problem() const = 0;

signals:
    // The box cannot read aloud (or not in Italian); sent once for each kind of problem, on the
    // window thread, with the lines for the program's message window.
    void cannotSpeak(const QStringList& lines);
};

// What reads aloud behind QtSpeechBox. It is made, used and destroyed on the box's own thread
// only, so a call that waits for a speech service that does not answer holds that thread, never
// the window's.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Cuts short what is being read.
    virtual void stop() = 0;
    virtual void say(const QString& text, VoiceChoice voice) = 0;
    // What is wrong now (None when the engine reads in Italian).
    virtual SpeechProblem problem() const = 0;
    // The engine's name ("" when none works).
    virtual QString name() const = 0;
};

// The engine over Qt TextToSpeech. It takes an engine with an Italian voice (speech-dispatcher
// with espeak-ng first), else the first engine that works (flite). The female and male voices are
// the engine's voices of that gender; an engine whose voices tell no gender reads with its default
// voice, pitched up for the female choice and down for the male one. The system voice is the
// engine's default voice, rate and pitch for the locale.
std::unique_ptr<SpeechEngine> makeQtSpeechEngine();

// The real box. The engine is made at the first reading, on a thread of the box's own, and every
// reading and stop is carried out there: speak() and stop() only hand the request over and return.
// While the engine is busy with one request, a newer one replaces any that still waits (a reading
// replaces a waiting reading or stop, a stop a waiting reading), so presses never pile up. When
// the engine has not answered a request within answerTime(), or when it has no engine, no Italian
// voice or fails, the box says so once (cannotSpeak). Destroying the box never waits for the
// engine: its thread ends, and frees the engine, when the engine gives it back.
class QtSpeechBox final : public SpeechBox {
    Q_OBJECT
public:
    using EngineMaker = std::function<std::unique_ptr<SpeechEngine>()>;
    explicit QtSpeechBox(QObject* parent = nullptr);
    // A box over another engine (tests).
    explicit QtSpeechBox(EngineMaker makeEngine, QObject* parent = nullptr);
    ~QtSpeechBox() override;
    void speak(const QString& text, VoiceChoice voice) override;
    void stop() override;
    QString problem() const override;

    // The engine name chosen ("" before the first reading or when none works).
    QString engineName() const;

    // How long the engine may take over a request before the box says that it does not answer.
    int answerTime() const { return answerTimer_.interval(); }
    void setAnswerTime(int ms) { answerTimer_.setInterval(ms); }

    struct Shared;

private:
    void handOver(bool reading, const QString& text, VoiceChoice voice);
    void answered(quint64 seq);
    void report(SpeechProblem problem);

    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
    QObject* worker_ = nullptr;
    QTimer answerTimer_;
    quint64 handed_ = 0;     // the last request handed over
    quint64 answered_ = 0;   // the last request the engine has answered
    bool notAnswering_ = false;   // no answer within answerTime() (until the next answer)
    std::set<SpeechProblem> reported_;
};

}  // namespace speech
