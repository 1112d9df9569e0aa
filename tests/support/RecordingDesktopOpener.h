#pragma once
// The test double of the desktop opener: records the files a window asked to open.
#include "platform/ui/DesktopOpener.h"

#include <QStringList>

namespace testsupport {

class RecordingDesktopOpener final : public ui::DesktopOpener {
public:
    bool openFile(const QString& path) override { opened << path; return answer; }
    QStringList opened;
    bool answer = true;
};

}  // namespace testsupport
