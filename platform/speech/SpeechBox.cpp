/*
 * Speaks text through Qt's text-to-speech on a thread of its own and reports problems to the
 * window thread. QtEngine picks an engine with an Italian voice, or else the first engine that
 * works. QtSpeechBox hands each request to a SpeechWorker through Shared, which holds only the
 * newest request, and the worker makes the engine on its own thread at the first reading. Each
 * answer carries its request's sequence number. A timer flags the service as not answering when a
 * request stays unanswered for five seconds, and each kind of problem is reported once through
 * cannotSpeak.
 */
#include "platform/speech/SpeechBox.h"

#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <mutex>
#include <optional>

namespace speech {

// Gives two lines for a message to the user; None gives an empty list.
QStringList problemLines(SpeechProblem problem)
{
    switch (problem) {
    case SpeechProblem::None:
        break;
    case SpeechProblem::NoEngine:
        return {QStringLiteral("Nessun motore di sintesi vocale disponibile !"), QStringLiteral("La lettura di prova non è possibile.")};
    case SpeechProblem::NoItalianVoice:
        return {QStringLiteral("Voce italiana non installata !"), QStringLiteral("La lettura di prova usa un'altra lingua.")};
    case SpeechProblem::NotAnswering:
        return {QStringLiteral("Il servizio di sintesi vocale non risponde !"),
                QStringLiteral("Controllare speech-dispatcher e l'uscita audio.")};
    case SpeechProblem::Failed:
        return {QStringLiteral("Errore del motore di sintesi vocale !"), QStringLiteral("Controllare speech-dispatcher e l'uscita audio.")};
    }
    return {};
}

namespace {

// Gives the one-line form of each problem, returned by QtSpeechBox::problem(); None gives an empty
// string.
QString problemText(SpeechProblem problem)
{
    switch (problem) {
    case SpeechProblem::None:
        break;
    case SpeechProblem::NoEngine:
        return QStringLiteral("Nessun motore di sintesi vocale disponibile");
    case SpeechProblem::NoItalianVoice:
        return QStringLiteral("Voce italiana non installata");
    case SpeechProblem::NotAnswering:
        return QStringLiteral("Il servizio di sintesi vocale non risponde");
    case SpeechProblem::Failed:
        return QStringLiteral("Errore del motore di sintesi vocale");
    }
    return {};
}

class QtEngine final : public SpeechEngine {
public:
    QtEngine()
    {
        QStringList engines = QTextToSpeech::availableEngines();
        // speech-dispatcher carries espeak-ng's Italian voice; flite (English only) is the fallback.
        std::stable_sort(engines.begin(), engines.end(), [](const QString& a, const QString& b) {
            // Ranks are speechd 0, flite 1 and any other engine 2; the stable sort keeps the
            // platform's order within a rank.
            auto rank = [](const QString& e) { return e == QLatin1String("speechd") ? 0 : e == QLatin1String("flite") ? 1 : 2; };
            return rank(a) < rank(b);
        });
        std::unique_ptr<QTextToSpeech> fallback;
        QString fallbackName;
        for (const QString& engine : engines) {
            auto t = std::make_unique<QTextToSpeech>(engine);
            // Engines that fail to start are skipped entirely and are not even kept as the
            // fallback.
            if (t->state() == QTextToSpeech::Error)
                continue;
            const QList<QLocale> locales = t->availableLocales();
            const auto it = std::find_if(locales.begin(), locales.end(), [](const QLocale& l) { return l.language() == QLocale::Italian; });
            // The first engine with any Italian locale wins, and the search stops there.
            if (it != locales.end()) {
                t->setLocale(*it);
                take(std::move(t), engine);
                italian_ = true;
                return;
            }
            // Only the first working engine without Italian is kept. If no engine works, tts_
            // stays empty and problem() reports NoEngine.
            if (!fallback) {
                fallback = std::move(t);
                fallbackName = engine;
            }
        }
        if (fallback)
            take(std::move(fallback), fallbackName);
    }

    void stop() override
    {
        if (tts_)
            tts_->stop();
    }

    void say(const QString& text, VoiceChoice voice) override
    {
        if (!tts_)
            return;
        // Pitch is reset on every call, so a shift applied for a missing gender does not carry
        // into the next reading.
        tts_->setPitch(0.0);
        if (voice == VoiceChoice::System) {
            tts_->setLocale(tts_->locale());   // back to the locale's default voice
        } else {
            const QVoice::Gender wanted = voice == VoiceChoice::ProgramFemale ? QVoice::Female : QVoice::Male;
            const QList<QVoice> voices = tts_->availableVoices();
            const auto it = std::find_if(voices.begin(), voices.end(), [wanted](const QVoice& v) { return v.gender() == wanted; });
            // The first voice of the wanted gender is used. Without one, the current voice is
            // raised or lowered in pitch instead.
            if (it != voices.end())
                tts_->setVoice(*it);
            else
                tts_->setPitch(wanted == QVoice::Female ? 0.4 : -0.3);
        }
        tts_->say(text);
    }

    SpeechProblem problem() const override
    {
        if (!tts_)
            return SpeechProblem::NoEngine;
        // Failure is checked before language, and failed_ is never cleared, so an engine that errs
        // once reports Failed from then on.
        if (failed_ || tts_->state() == QTextToSpeech::Error)
            return SpeechProblem::Failed;
        return italian_ ? SpeechProblem::None : SpeechProblem::NoItalianVoice;
    }

    QString name() const override { return name_; }

private:
    void take(std::unique_ptr<QTextToSpeech> t, const QString& name)
    {
        tts_ = std::move(t);
        name_ = name;
        // tts_ is the connection's context, so the lambda is disconnected when the engine object
        // is destroyed.
        QObject::connect(tts_.get(), &QTextToSpeech::errorOccurred, tts_.get(), [this] { failed_ = true; });
    }

    std::unique_ptr<QTextToSpeech> tts_;
    QString name_;
    bool italian_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<SpeechEngine> makeQtSpeechEngine()
{
    return std::make_unique<QtEngine>();
}

// What the window thread and the box's thread share. It outlives the box while the box's thread
// still runs.
struct QtSpeechBox::Shared {
    // seq is the value handed_ reached when this request was counted; the worker echoes it back
    // through answered.
    struct Request {
        bool reading = false;   // a reading, else a stop
        QString text;
        VoiceChoice voice = VoiceChoice::System;
        quint64 seq = 0;
    };
    EngineMaker makeEngine;
    std::mutex mutex;
    std::optional<Request> waiting;   // the newest request not yet taken by the engine's thread
    bool posted = false;              // a call to take it is on its way to the engine's thread
    QString engineName;
    SpeechProblem problem = SpeechProblem::None;
};

// Lives on the box's thread: makes the engine and carries out the requests there.
class SpeechWorker final : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(std::shared_ptr<QtSpeechBox::Shared> shared) : shared_(std::move(shared)) {}

    // Carries out the newest waiting request, if any.
    void takeRequest()
    {
        std::optional<QtSpeechBox::Shared::Request> r;
        {
            std::lock_guard lock(shared_->mutex);
            // Swapping leaves waiting empty, and clearing posted under the same lock makes the
            // next handOver post a fresh call. Several requests handed over before this runs
            // collapse into the newest, which has the highest seq.
            r.swap(shared_->waiting);
            shared_->posted = false;
        }
        if (!r)
            return;
        // The engine is made on this thread, and only for a reading, so a stop before any reading
        // does nothing and reports no problem.
        if (!engine_ && r->reading)
            engine_ = shared_->makeEngine ? shared_->makeEngine() : nullptr;
        if (engine_) {
            // Stopping first means a new reading interrupts the one in progress.
            engine_->stop();
            if (r->reading)
                engine_->say(r->text, r->voice);
        }
        // A reading with no engine counts as NoEngine.
        const SpeechProblem p = engine_ ? engine_->problem() : r->reading ? SpeechProblem::NoEngine : SpeechProblem::None;
        {
            std::lock_guard lock(shared_->mutex);
            if (engine_)
                shared_->engineName = engine_->name();
            shared_->problem = p;
        }
        if (p != SpeechProblem::None)
            emit problemFound(int(p));
        // This is sent for every request taken, with or without a problem, so the box can stop its
        // timer.
        emit answered(r->seq);
    }

signals:
    void answered(quint64 seq);
    void problemFound(int problem);

private:
    std::shared_ptr<QtSpeechBox::Shared> shared_;
    std::unique_ptr<SpeechEngine> engine_;
};

QtSpeechBox::QtSpeechBox(QObject* parent) : QtSpeechBox(&makeQtSpeechEngine, parent) {}

// The timer is single-shot. It fires once, five seconds after its last start, and flags a problem
// only if some request handed over still has no answer.
QtSpeechBox::QtSpeechBox(EngineMaker makeEngine, QObject* parent) : SpeechBox(parent), shared_(std::make_shared<Shared>())
{
    shared_->makeEngine = std::move(makeEngine);
    answerTimer_.setSingleShot(true);
    answerTimer_.setInterval(5000);   // speech-dispatcher started on demand answers well within this
    connect(&answerTimer_, &QTimer::timeout, this, [this] {
        if (answered_ < handed_) {
            notAnswering_ = true;
            report(SpeechProblem::NotAnswering);
        }
    });
}

QtSpeechBox::~QtSpeechBox()
{
    if (!thread_)
        return;
    // The thread ends after the requests already handed over; it frees the engine on its way out
    // and then itself. Nothing here waits for it.
    QThread* thread = thread_;
    // quit is queued on the worker's thread behind any takeRequest already queued, so those still
    // run. The finished connections made in handOver then delete the worker and the thread, and
    // Shared lives on through the worker's shared pointer.
    QMetaObject::invokeMethod(worker_, [thread] { thread->quit(); }, Qt::QueuedConnection);
}

void QtSpeechBox::speak(const QString& text, VoiceChoice voice)
{
    handOver(true, text, voice);
}

void QtSpeechBox::stop()
{
    if (thread_)   // nothing was ever read: nothing to stop
        handOver(false, {}, VoiceChoice::System);
}

QString QtSpeechBox::problem() const
{
    // Not answering takes precedence over what the worker last reported; it clears as soon as any
    // answer arrives.
    if (notAnswering_)
        return problemText(SpeechProblem::NotAnswering);
    std::lock_guard lock(shared_->mutex);
    return problemText(shared_->problem);
}

QString QtSpeechBox::engineName() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->engineName;
}

void QtSpeechBox::handOver(bool reading, const QString& text, VoiceChoice voice)
{
    // The thread and the worker are made at the first request, so a box that never speaks starts
    // no thread.
    if (!thread_) {
        thread_ = new QThread;   // not a child: it may outlive the box while the engine holds it
        thread_->setObjectName(QStringLiteral("Voce"));
        auto* worker = new SpeechWorker(shared_);
        worker->moveToThread(thread_);
        worker_ = worker;
        connect(worker, &SpeechWorker::answered, this, &QtSpeechBox::answered, Qt::QueuedConnection);
        connect(worker, &SpeechWorker::problemFound, this, [this](int p) { report(SpeechProblem(p)); }, Qt::QueuedConnection);
        // The worker (and the engine with it) is destroyed on its own thread as that thread ends.
        connect(thread_, &QThread::finished, worker, &QObject::deleteLater);
        connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
        thread_->start();
    }
    bool post = false;
    {
        std::lock_guard lock(shared_->mutex);
        // A newer request overwrites one not yet taken. A call is posted only when none is already
        // on its way, so at most one takeRequest is queued at a time.
        shared_->waiting = Shared::Request{reading, text, voice, ++handed_};
        post = !shared_->posted;
        shared_->posted = true;
    }
    if (post) {
        auto* worker = static_cast<SpeechWorker*>(worker_);
        QMetaObject::invokeMethod(worker, &SpeechWorker::takeRequest, Qt::QueuedConnection);
    }
    // A running timer is not restarted here, so it counts from the oldest unanswered request or
    // from the last answer.
    if (!answerTimer_.isActive())
        answerTimer_.start();
}

void QtSpeechBox::answered(quint64 seq)
{
    answered_ = std::max(answered_, seq);
    notAnswering_ = false;
    // With 3 requests handed over, an answer for 2 restarts the timer, and an answer for 3 stops
    // it.
    if (answered_ >= handed_)
        answerTimer_.stop();
    else
        answerTimer_.start();   // the engine moves: it has as long again for the newer request
}

void QtSpeechBox::report(SpeechProblem problem)
{
    // Each problem is shown at most once for the life of the box; None is ignored.
    if (problem == SpeechProblem::None || !reported_.insert(problem).second)
        return;
    emit cannotSpeak(problemLines(problem));
}

}  // namespace speech

#include "SpeechBox.moc"
