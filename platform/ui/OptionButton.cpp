/*
 * Gives a radio button one Click per click and one per selection made another way.
 */
#include "platform/ui/OptionButton.h"

#include <QScopedValueRollback>

namespace ui {

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    connect(this, &QAbstractButton::clicked, this, &OptionButton::Click);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && !clicking_)
            emit Click();
    });
}

void OptionButton::nextCheckState()
{
    // While the base class checks the button, toggled sees clicking_ set and leaves Click to
    // clicked; the rollback restores it afterwards.
    const QScopedValueRollback<bool> inClick(clicking_, true);
    QRadioButton::nextCheckState();
}

} // namespace ui
