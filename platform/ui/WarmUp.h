#pragma once
// Start-up work that needs neither the window system nor the GUI thread, done on a worker thread
// while the main thread connects to the display: fontconfig reads its configuration and its font
// caches once per process (several milliseconds, paid by the first text otherwise), and the
// pictures of the first window are decoded from their files.
//
// A program makes one WarmUp first thing in main(), before QApplication, and keeps it until it
// returns; the destructor waits for the worker. Code that shows a named picture asks
// ui::warmedPicture() for it: the image the worker decoded when the picture was named, otherwise
// one decoded on the spot, so that windows built without a WarmUp (tests) see no difference.
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace ui {

class WarmUp {
public:
    explicit WarmUp(const QStringList& pictures = {});
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The picture at `path` (a file or a ":/" resource): decoded by the running WarmUp when it was
// named there (waiting for the worker if it is still at it), otherwise read now. A picture is
// handed out once; a second request reads the file again.
QImage warmedPicture(const QString& path);

} // namespace ui
