#pragma once
// A settings panel of Quevset3's start window: a box of the work area's size that waits below the
// client area until its command places it (the start window builds it the first time its command
// shows it). The panel holds its controls, what it reads when it is shown (Open) and its saves,
// which go through the widget-free stores of settings_common.
#include "settings_common/StartWindow.h"

#include <QGroupBox>

class QLabel;

namespace ui { struct TwipsRect; }
namespace settings_common { struct SettingsProgram; }

namespace quevset3 {

using settings_common::SettingsProgram;
// Selects option `index` of a group (-1: none), without running any click handler.
using settings_common::selectOption;

class StartPanel : public QGroupBox {
    Q_OBJECT
public:
    // The panel's size and the places the start window puts it, in twips.
    static constexpr double kWidth = 5535;
    static constexpr double kHeight = 4815;
    static constexpr double kLeft = 2880;
    static constexpr double kShownTop = 1200;
    static constexpr double kParkedTop = 12000;

    // What the panel reads when its command shows it (nothing by default).
    virtual void Open() {}

signals:
    // A click on the panel's caption Label1(index), a member of the start window's Label1 group:
    // the start window opens the maker's web page.
    void captionClicked(int index);

protected:
    // Named `name`(index) (index -1: the bare name), with the heading given, placed at the parked place.
    StartPanel(SettingsProgram& program, const QString& name, int index, const QString& heading, QWidget* parent);
    // The panel's caption Label1(index), word-wrapped, whose click is told by captionClicked.
    QLabel* makeCaption(int index, const QString& text, const ui::TwipsRect& at);
    bool eventFilter(QObject* watched, QEvent* e) override;

    SettingsProgram& program_;

private:
    QLabel* caption_ = nullptr;
    int captionIndex_ = -1;
};

}  // namespace quevset3
