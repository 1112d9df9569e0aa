#include "platform/speech/SpeechBox.h"

#include <QLocale>
#include <algorithm>
#include <QTextToSpeech>
#include <QVoice>

namespace speech {

QtSpeechBox::QtSpeechBox(QObject* parent) : SpeechBox(parent) {}

QtSpeechBox::~QtSpeechBox() = default;

bool QtSpeechBox::ensureEngine()
{
    if (tts_)
        return true;
    QStringList engines = QTextToSpeech::availableEngines();
    // speech-dispatcher carries espeak-ng's Italian voice; flite (English only) is the fallback.
    std::stable_sort(engines.begin(), engines.end(), [](const QString& a, const QString& b) {
        auto rank = [](const QString& e) { return e == QLatin1String("speechd") ? 0 : e == QLatin1String("flite") ? 1 : 2; };
        return rank(a) < rank(b);
    });
    QTextToSpeech* fallback = nullptr;
    QString fallbackName;
    for (const QString& engine : engines) {
        auto* t = new QTextToSpeech(engine, this);
        if (t->state() == QTextToSpeech::Error) {
            delete t;
            continue;
        }
        for (const QLocale& l : t->availableLocales()) {
            if (l.language() == QLocale::Italian) {
                t->setLocale(l);
                tts_ = t;
                engineName_ = engine;
                delete fallback;
                problem_.clear();
                return true;
            }
        }
        if (!fallback) {
            fallback = t;
            fallbackName = engine;
        } else {
            delete t;
        }
    }
    if (fallback) {
        tts_ = fallback;
        engineName_ = fallbackName;
        problem_ = QStringLiteral("Voce italiana non installata");
        return true;
    }
    problem_ = QStringLiteral("Nessun motore di sintesi vocale disponibile");
    return false;
}

void QtSpeechBox::speak(const QString& text, VoiceChoice voice)
{
    if (!ensureEngine())
        return;
    tts_->stop();
    const QVector<QVoice> voices = tts_->availableVoices();
    tts_->setPitch(0.0);
    if (voice == VoiceChoice::System) {
        tts_->setLocale(tts_->locale());   // back to the locale's default voice
    } else {
        const QVoice::Gender wanted = voice == VoiceChoice::ProgramFemale ? QVoice::Female : QVoice::Male;
        bool found = false;
        for (const QVoice& v : voices) {
            if (v.gender() == wanted) {
                tts_->setVoice(v);
                found = true;
                break;
            }
        }
        if (!found)
            tts_->setPitch(wanted == QVoice::Female ? 0.4 : -0.3);
    }
    tts_->say(text);
}

void QtSpeechBox::stop()
{
    if (tts_)
        tts_->stop();
}

}  // namespace speech
