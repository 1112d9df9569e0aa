#pragma once
// What the start window's settings panels share: the settings row that the call pop-up, automatic
// start and chime panels store into.
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace quevset3::start_panels {

inline const QString kAvviso = QStringLiteral("Avviso");

}  // namespace quevset3::start_panels
