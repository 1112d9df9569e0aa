/*
 * Builds the program-wide values over a ProgramFolder copy, with scripted dialogs and recorded
 * sound, and then starts the window over them. Reading messages back and answering them goes
 * through the shared support helpers.
 */
#include "Quevset3Fixture.h"

#include "support/Messages.h"

#include <QFile>

namespace testsupport {

Quevset3Fixture::Quevset3Fixture()
{
    files.addShipped(QStringLiteral("QV3Logo.png"));
    program.ProgramFolder = files.path();
    program.SingleCopyFolder = files.path();
    program.dialogs = &dialogs;
    program.sound = &sound;
    program.busyTimeoutMs = 150;
}

Quevset3Fixture::~Quevset3Fixture()
{
    // Destroys the window first, in the destructor body, so it goes before the program values and
    // dialogs it was built over.
    window_.reset();
}

void Quevset3Fixture::exec(const QString& sql, const QVariantList& params) const
{
    files.exec(sql, params);
}

quevset3::SplasModule& Quevset3Fixture::start(bool expectLoaded)
{
    window_ = std::make_unique<quevset3::SplasModule>(program);
    window_->primaryScreenWidth = [] { return 1920; };
    // Records each requested web page in openedPages instead of opening it.
    window_->openWebPage = [this](const QUrl& url) { openedPages << url; };
    const bool loaded = window_->Form_Load();
    if (loaded != expectLoaded)
        qWarning("start window loaded: %d", int(loaded));
    return *window_;
}

QList<QStringList> Quevset3Fixture::messages() const
{
    return messageLines(dialogs);
}

void Quevset3Fixture::answerNextMessage(bool confirm)
{
    dialogs.modalResponders.push_back(answerMessage(confirm));
}

}  // namespace testsupport
