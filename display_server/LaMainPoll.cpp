// The display window's call poll: the tick of Timer3, the two polls of the call files, the chime
// and the call pop-up.
#include "display_server/EspandeNumero.h"
#include "display_server/LaMain.h"
#include "display_server/ShowProgram.h"
#include "display_server/Translucency.h"
#include "platform/files/Numbers.h"
#include "platform/files/Paths.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "platform/ui/Twips.h"
#include "records/CallFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

namespace quevshow {

using settings::layout::CounterText;

void LaMain::Timer3_Timer()
{
    CloseCallPopup();
    const QDateTime t = now();
    Label6[2]->setText(QLocale(QLocale::Italian).toString(t.date(), QStringLiteral("dddd dd MMMM yyyy")));
    Label6[3]->setText(t.time().toString(QStringLiteral("hh:mm")));
    // The first poll is the one of the window's first activation; a tick that comes before it
    // (the timers run from the load, and a message at the load lets them tick) does not poll.
    if (activationCount_ == 0)
        return;
    if (program_.SingleNumbering)
        PollSharedFile();
    else
        PollCounterFiles();
}

void LaMain::CloseCallPopup()
{
    if (!popup_)
        return;   // closing a pop-up that is not open does nothing
    popup_->Form_QueryUnload();
    popup_->hide();
    popup_.reset();
}

records::CallFolder LaMain::callFolder() const
{
    // Bare names are opened in the working directory, as the consoles and the desk write them,
    // whatever case the writer gave them.
    return records::CallFolder(program_.WorkingDirectory);
}

std::optional<records::CounterCall> LaMain::readCounterFile(int counter) const
{
    return records::CounterCallFile::read(callFolder().counterFile(counter));
}

void LaMain::pollCounter(int k, const QString& numberText, int state, bool sharedFile)
{
    // The change test: the number shown and the number read compared as values ("012" is 12);
    // a reset to 0 is a call too. The first poll after the load only fills the labels.
    if (!FirstPoll && files::val(counterText(k, CounterText::Number)) != files::val(numberText)) {
        PlayChime();
        if (CallPopupOn)
            ShowCallPopup(numberText, counterText(k, CounterText::OperatorName), counterText(k, CounterText::CounterName));
    }
    showCounterText(k, CounterText::Number, numberText);
    desk_.setCounterNumber(k, numberText);

    if (sharedFile) {
        showCounterText(k, CounterText::State, records::callStateText(int(records::CallState::Serving)));
        return;
    }
    // No state: the text and the lamp keep what they show.
    if (!records::isShownState(state))
        return;
    showCounterText(k, CounterText::State, records::callStateText(state));
    if (const auto lamp = records::lampColour(state, records::LampPainter::DisplayPoll))
        desk_.setCounterLamp(k, *lamp);
}

void LaMain::PollCounterFiles()
{
    for (int k = 1; k <= kCounters; ++k) {
        // A file being rewritten (empty or short) or missing cannot be read now: the counter keeps
        // what it shows until a later poll reads it.
        const auto call = readCounterFile(k);
        if (!call)
            continue;
        pollCounter(k, call->numberText, call->state(), false);
    }
    FirstPoll = false;
}

void LaMain::PollSharedFile()
{
    // Held by another program: retried for a short moment, then this tick is skipped, so that a
    // program that keeps the file cannot freeze the display.
    const auto r = records::SharedCallFile::readLocked(callFolder().sharedFile(), files::LockWait{kSharedFileWaitMs});
    if (r.status != files::LockStatus::Ok || !r.call)
        return;   // missing, held, unreadable or short: nothing changes, FirstPoll keeps its value
    const int k = r.call->counter();
    if (k < 1 || k > kCounters)
        return;   // names no counter of the display: no call
    pollCounter(k, r.call->numberText, 0, true);
    FirstPoll = false;
}

void LaMain::PlayChime()
{
    media::SoundDevice* sound = program_.sound;
    if (!sound) {
        if (!ownSound_)
            ownSound_ = std::make_unique<media::SystemSound>();
        sound = ownSound_.get();
    }
    // Synchronous: the window thread waits for the end of the sound.
    sound->playSync(ChimePath);
}

void LaMain::ShowCallPopup(const QString& number, const QString& operatorName, const QString& counterName)
{
    const EspandeNumero::Design* design = EspandeNumero::designFor(ScreenSizeCode);
    if (!design)
        return;   // a screen size without a pop-up shows nothing
    if (!popup_)
        popup_ = EspandeNumero::create(ScreenSizeCode, *this, program_);
    popup_->move(pos() + QPoint(ui::toPixels(design->offsetLeft), ui::toPixels(design->offsetTop)));
    popup_->Label1[2]->setText(number);
    popup_->Label3[2]->setText(operatorName);
    popup_->Label2[2]->setText(QStringLiteral("Avanti..."));
    popup_->Label4[2]->setText(counterName);
    MakeWindowTranslucent(this, 110);
    MP1->pause();
    popup_->show();
}

} // namespace quevshow
