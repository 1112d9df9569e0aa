#pragma once
// The test double of the speech box: records every reading, speaks nothing.
#include "platform/speech/SpeechBox.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

class RecordingSpeechBox final : public speech::SpeechBox {
public:
    explicit RecordingSpeechBox(QObject* parent = nullptr) : SpeechBox(parent) {}
    void speak(const QString& text, speech::VoiceChoice voice) override
    {
        readings.emplace_back(text, voice);
        if (duringSpeak)
            duringSpeak();   // what other events might do while the engine starts
    }
    void stop() override { ++stops; }
    QString problem() const override { return {}; }

    std::vector<std::pair<QString, speech::VoiceChoice>> readings;
    std::function<void()> duringSpeak;
    int stops = 0;
};

}  // namespace testsupport
