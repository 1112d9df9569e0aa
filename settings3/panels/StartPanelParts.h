#pragma once
// What the start window's settings panels share: their buttons and captions, and the settings row
// that the call pop-up, automatic start and chime panels store into.
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace quevset3::start_panels {

inline const QString kAvviso = QStringLiteral("Avviso");

inline QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& name, int index = -1)
{
    auto* b = ui::button(parent, name, index, caption);
    return b;
}

inline QLabel* makeCaption(const QString& text, QWidget* parent, const QString& name, int index = -1)
{
    auto* l = ui::label(parent, name, index, text);
    l->setWordWrap(true);
    return l;
}

}  // namespace quevset3::start_panels
