#pragma once
// Start-up work that needs neither the window system nor the GUI thread, done on a worker thread
// while the main thread connects to the display: fontconfig reads its configuration and its font
// caches once per process (several milliseconds, paid by the first text otherwise), and, once the
// application object exists, the pictures of the first window are decoded from their files.
//
// Until the application object exists the workers keep away from Qt: the first thread that asks Qt
// for its thread records becomes Qt's main thread, and QCoreApplication's constructor resets the
// plugin paths without a lock. So the constructor makes the calling thread Qt's main thread before
// any worker starts, and the worker leaves the pictures until applicationReady().
//
// A program makes one WarmUp first thing in main(), before QApplication, tells it applicationReady()
// once the application object exists, and keeps it until it returns; the workers are waited for as
// the application object goes away (and by the destructor). Code that shows a named picture asks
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

    // The application object exists: the pictures are decoded and two more workers start. Call it
    // once the program's default locale is set (QLocale::setDefault() is not safe while another
    // thread uses Qt: the picture worker reads resources, which look at the default locale).
    // One of those connects to the desktop's message bus: Qt asks for it at the first text a window sets (for the accessibility tools) and waits
    // for it there; where no bus runs yet, making one (a new process) costs tens of milliseconds,
    // which then overlap the building of the first window instead of stopping it. The other loads
    // Qt's picture-format plugins, which the first standard icon (a menu bar's, a calendar's
    // arrows) would otherwise load on the spot.
    void applicationReady();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Without a desktop's icon theme Qt falls back to "hicolor", which holds programs' own icons and
// none of the action icons the standard widgets ask for (a calendar's arrows, a file list's folders,
// a message's sign): the first such request reads that theme's index and scans its folders, several
// milliseconds at a window's start, only to take Qt's built-in icon in the end. Call after the
// application is made: with only that fallback theme, icon themes are looked for in the program's
// own resources only, so the built-in icons are taken at once. A theme the desktop names is kept,
// with every folder it may be in.
void skipFallbackIconTheme();

// Waits until the running WarmUp has made the font configuration the process's own (at once when
// there is none, or it is done). ui::registerDesignFonts() calls it before Qt first asks fontconfig.
void waitForFontConfiguration();

// The folder of the running program's file, known before the application object exists (where
// QCoreApplication::applicationDirPath() will say the same).
QString programFolder();

// The picture at `path` (a file or a ":/" resource): decoded by the running WarmUp when it was
// named there (waiting for the worker if it is still at it), otherwise read now (also before
// applicationReady(), when the worker has not started on the pictures); both read by
// ui::readPicture (Pictures.h). A picture is
// handed out once; a second request reads the file again.
QImage warmedPicture(const QString& path);

} // namespace ui
