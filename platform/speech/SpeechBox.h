#pragma once
// Text to speech for a window: speak a text and return at once (the reading goes on in the speech
// engine), stop. The voice is the program's female or male voice, or the system's default voice.
#include <QObject>
#include <QString>

class QTextToSpeech;

namespace speech {

enum class VoiceChoice { ProgramFemale, ProgramMale, System };

class SpeechBox : public QObject {
    Q_OBJECT
public:
    explicit SpeechBox(QObject* parent = nullptr) : QObject(parent) {}
    // Starts reading the text and returns at once; a reading still going on is cut short.
    virtual void speak(const QString& text, VoiceChoice voice) = 0;
    virtual void stop() = 0;
    // What the engine said about itself ("" when it works): no engine, no Italian voice.
    virtual QString problem() const = 0;
};

// The real box over Qt TextToSpeech. It takes an engine with an Italian voice (speech-dispatcher
// with espeak-ng first), else the first engine that works (flite). The female and male voices are
// the engine's voices of that gender; an engine whose voices tell no gender reads with its default
// voice, pitched up for the female choice and down for the male one. The system voice is the
// engine's default voice, rate and pitch for the locale. The engine starts at the first reading.
class QtSpeechBox final : public SpeechBox {
    Q_OBJECT
public:
    explicit QtSpeechBox(QObject* parent = nullptr);
    ~QtSpeechBox() override;
    void speak(const QString& text, VoiceChoice voice) override;
    void stop() override;
    QString problem() const override { return problem_; }

    // The engine name chosen ("" before the first reading or when none works).
    QString engineName() const { return engineName_; }

private:
    bool ensureEngine();
    QTextToSpeech* tts_ = nullptr;
    QString engineName_;
    QString problem_;
};

}  // namespace speech
