#pragma once
// An option button (a radio button of a group) whose Click runs as the designs expect of an option
// button: at every click on it, also on the option already selected, and whenever it becomes the
// selected option another way (setChecked from code, an accessibility client's Toggle action), once
// for each. A click that selects the option runs Click once, not once for the selection and once
// more for the click. A window that only shows a stored choice ticks the option with the button's
// signals blocked (settings_common::selectOption), and no Click runs.
#include <QRadioButton>

namespace ui {

class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    explicit OptionButton(const QString& text, QWidget* parent = nullptr);

signals:
    void Click();

protected:
    // Every click (mouse, space bar, arrow keys within the group, click(), a press action) selects
    // the option here; its Click then runs from clicked.
    void nextCheckState() override;

private:
    bool clicking_ = false;
};

} // namespace ui
