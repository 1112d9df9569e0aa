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

namespace {
constexpr uint32_t kLampRed = 0x000000C0;
constexpr uint32_t kLampGreen = 0x0000C000;
} // namespace

void LaMain::Timer3_Timer()
{
    CloseCallPopup();
    const QDateTime t = now();
    Label6[2]->setText(QLocale(QLocale::Italian).toString(t.date(), QStringLiteral("dddd dd MMMM yyyy")));
    Label6[3]->setText(t.time().toString(QStringLiteral("hh:mm")));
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

QString LaMain::callFilePath(const QString& bareName) const
{
    // Bare names are opened in the working directory, as the consoles and the desk write them.
    const QString& dir = program_.WorkingDirectory;
    return dir.isEmpty() ? bareName : dir + QLatin1Char('/') + bareName;
}

std::optional<records::CounterCall> LaMain::readCounterFile(int counter) const
{
    const QString name = records::CounterCallFile::fileName(counter);
    const QString path = callFilePath(name);
    if (auto call = records::CounterCallFile::read(path))
        return call;
    // Not there by this spelling: the file written by another program may differ in case.
    if (QFileInfo::exists(path))
        return std::nullopt;
    const QString other = files::joinPath(program_.WorkingDirectory, QLatin1Char('\\') + name);
    if (other == path)
        return std::nullopt;
    return records::CounterCallFile::read(other);
}

void LaMain::pollCounter(int k, const QString& numberText, int state, bool sharedFile)
{
    QLabel* numberLabel = Label1[4 * (k - 1)];
    // The change test: the number shown and the number read compared as values ("012" is 12);
    // a reset to 0 is a call too. The first poll after the load only fills the labels.
    if (!FirstPoll && files::val(numberLabel->text()) != files::val(numberText)) {
        PlayChime();
        if (CallPopupOn)
            ShowCallPopup(numberText, Label1[4 * (k - 1) + 2]->text(), Label1[4 * (k - 1) + 1]->text());
    }
    numberLabel->setText(numberText);
    desk_.setCounterNumber(k, numberText);

    QLabel* stateLabel = Label1[4 * (k - 1) + 3];
    if (sharedFile) {
        stateLabel->setText(QStringLiteral("In corso..."));
        return;
    }
    switch (state) {
    case 1:
        stateLabel->setText(QStringLiteral("Assente..."));
        desk_.setCounterLamp(k, kLampRed);
        break;
    case 2:
        stateLabel->setText(QStringLiteral("Attendere..."));
        desk_.setCounterLamp(k, kLampRed);
        break;
    case 3:
        stateLabel->setText(QStringLiteral("In corso..."));
        desk_.setCounterLamp(k, kLampGreen);
        break;
    default:
        break;   // no state: the text and the lamp keep what they show
    }
}

void LaMain::PollCounterFiles()
{
    for (int k = 1; k <= 8; ++k) {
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
    const QString path = callFilePath(records::SharedCallFile::kFileName);
    // Held by another program: retried for a short moment, then this tick is skipped, so that a
    // program that keeps the file cannot freeze the display.
    auto r = records::SharedCallFile::readLocked(path, files::LockWait{kSharedFileWaitMs});
    if (r.status == files::LockStatus::Missing) {
        const QString other = files::joinPath(program_.WorkingDirectory,
                                              QLatin1Char('\\') + records::SharedCallFile::kFileName);
        if (other != path)
            r = records::SharedCallFile::readLocked(other, files::LockWait{kSharedFileWaitMs});
    }
    if (r.status != files::LockStatus::Ok || !r.call)
        return;   // missing, held, unreadable or short: nothing changes, FirstPoll keeps its value
    const int k = r.call->counter();
    if (k < 1 || k > 8)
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
