#pragma once
// A speech engine for QtSpeechBox that behaves like a speech service that does not answer: every
// call waits until the test opens the gate. It records what it was asked, and on which thread.
#include "platform/speech/SpeechBox.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace testsupport {

class HangingSpeechEngine final : public speech::SpeechEngine {
public:
    // What the test and the engine (on the box's thread) share; outlives both.
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        bool open = false;       // calls return at once
        int waiting = 0;         // calls waiting at the gate now
        int engines = 0;         // engines made
        int destroyed = 0;       // engines destroyed
        int stops = 0;
        QStringList said;
        bool usedOnWindowThread = false;
        speech::SpeechProblem problem = speech::SpeechProblem::None;

        void openGate()
        {
            std::lock_guard lock(mutex);
            open = true;
            cv.notify_all();
        }
        template <class T> T read(T State::*member)
        {
            std::lock_guard lock(mutex);
            return this->*member;
        }
    };

    // A maker for QtSpeechBox; with `hangInMaking` the engine's making itself waits (a service that
    // accepts the connection and never answers it).
    static speech::QtSpeechBox::EngineMaker maker(std::shared_ptr<State> state, bool hangInMaking = false)
    {
        return [state, hangInMaking]() -> std::unique_ptr<speech::SpeechEngine> {
            auto e = std::make_unique<HangingSpeechEngine>(state);
            if (hangInMaking)
                e->gate();
            return e;
        };
    }

    explicit HangingSpeechEngine(std::shared_ptr<State> state) : state_(std::move(state))
    {
        std::lock_guard lock(state_->mutex);
        ++state_->engines;
        note();
    }
    ~HangingSpeechEngine() override
    {
        std::lock_guard lock(state_->mutex);
        ++state_->destroyed;
        note();
    }
    void stop() override
    {
        {
            std::lock_guard lock(state_->mutex);
            ++state_->stops;
        }
        gate();
    }
    void say(const QString& text, speech::VoiceChoice) override
    {
        {
            std::lock_guard lock(state_->mutex);
            state_->said << text;
        }
        gate();
    }
    speech::SpeechProblem problem() const override
    {
        std::lock_guard lock(state_->mutex);
        return state_->problem;
    }
    QString name() const override { return QStringLiteral("hanging"); }

    void gate()
    {
        std::unique_lock lock(state_->mutex);
        note();
        ++state_->waiting;
        state_->cv.wait(lock, [this] { return state_->open; });
        --state_->waiting;
    }

private:
    void note()   // under the lock
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            state_->usedOnWindowThread = true;
    }
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
