#pragma once
// How every program starts, in this order, before it builds its first window:
//  1. the environment: the X11 platform where both X11 and Wayland are offered (the windows are
//     placed at absolute positions). Set before any worker runs: setenv() is not safe while another
//     thread reads the environment, as fontconfig does;
//  2. the warm-up (WarmUp.h): Qt's main thread claimed, fontconfig made ready on a worker, the
//     first window's pictures named;
//  3. the application object (and its name, when the program has one);
//  4. Qt's Italian translations and the Italian default locale, before the warm-up's workers use Qt;
//  5. the warm-up told the application exists: the pictures are decoded, the message bus and the
//     picture-format plugins made ready on workers;
//  6. Qt's built-in icons without the fallback theme's scan, and the design fonts registered;
//  7. its windows kept active through a keyboard grab (GrabFocus.h): a window moved by the window
//     manager is not activated again at the end of the move;
//  8. for a program that runs once per machine, its single-copy lock (not taken yet: the start
//     window takes it).
// It also holds the real dialogs (Dialogs.h) the program's windows are handed.
// A program makes one ProgramStart first thing in main() and keeps it until main returns: its
// windows, made after it, go away before the application does, and the warm-up's workers are
// joined as the application goes away.
#include "platform/ui/Dialogs.h"
#include "platform/ui/SingleCopy.h"
#include "platform/ui/WarmUp.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

struct StartOptions {
    QStringList pictures;    // the first window's pictures, decoded on the warm-up's worker
    QString applicationName; // the application's name, when the program gives it one
    QString singleCopyKey;   // the key of the program's single-copy lock, when it runs once per machine
};

// Where QT_QPA_PLATFORM is not set and an X display is named, sets it to "xcb". Call it before the
// application object exists (ProgramStart does).
void preferX11();

class ProgramStart {
public:
    // argc must outlive the start (main's own).
    ProgramStart(int& argc, char** argv, const StartOptions& options = {});
    ~ProgramStart();

    QApplication& application() { return *app_; }
    Dialogs& dialogs() { return dialogs_; }
    // The lock named by StartOptions::singleCopyKey; nullptr when the program named none.
    SingleCopy* singleCopy() { return singleCopy_ ? &*singleCopy_ : nullptr; }
    // The application's event loop (QApplication::exec()).
    int exec();

    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

private:
    // Made in this order and gone in the other: the application before the warm-up.
    std::optional<WarmUp> warmUp_;
    std::optional<QApplication> app_;
    WidgetDialogs dialogs_;
    std::optional<SingleCopy> singleCopy_;
};

} // namespace ui
