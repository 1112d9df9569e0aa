#pragma once
// The test double of the speech box: records every reading, speaks nothing.
#include "platform/speech/SpeechBox.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace testsupport {

class RecordingSpeechBox final : public speech::SpeechBox {
public:
    explicit RecordingSpeechBox(QObject* parent = nullptr) : SpeechBox(parent) {}
    void speak(const QString& text, speech::VoiceChoice voice) override { readings.emplace_back(text, voice); }
    void stop() override { ++stops; }
    QString problem() const override { return {}; }

    std::vector<std::pair<QString, speech::VoiceChoice>> readings;
    int stops = 0;
};

}  // namespace testsupport
