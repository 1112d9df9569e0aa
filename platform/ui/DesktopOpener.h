#pragma once
// Opens a file with the desktop's own program for its kind (a text file in the text viewer), as a
// double click in the file manager does; the window does not wait for it.
#include <QString>

namespace ui {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // False when the desktop has no program for the file, or it could not be started.
    virtual bool openFile(const QString& path) = 0;
};

// QDesktopServices: xdg-open on Linux.
class SystemDesktopOpener final : public DesktopOpener {
public:
    bool openFile(const QString& path) override;
};

}  // namespace ui
