#pragma once
// The radio preview of both settings programs: a window with one browser box that plays the
// station of the current row of the radio list until the window closes.
#include "settings_common/SettingsProgram.h"

#include <QDialog>

namespace web { class BrowserBox; }

namespace settings_common {

class NamedList;

class AnteprimaRadio : public QDialog {
    Q_OBJECT
public:
    explicit AnteprimaRadio(SettingsProgram& program, QWidget* parent = nullptr);
    web::BrowserBox* WB1 = nullptr;

    void done(int result) override;
};

// Plays the current station of `radios` in a fresh AnteprimaRadio shown modally; an empty list does
// nothing. Returns the address opened ("" when nothing was opened).
QString PreviewRadioStream(SettingsProgram& program, NamedList& radios, QWidget* parent = nullptr);

}  // namespace settings_common
