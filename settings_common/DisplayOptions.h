#pragma once
// The display options that both settings generations set in Configurazione alike: the call time,
// the call pop-up, the screen size and the screen the display opens on. Each read or save opens
// the settings file afresh and reports a database failure in the program's message window.
#include "settings_data/Configurazione.h"

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace settings_common {

struct SettingsProgram;

// The refusal of a call time outside 1..60 seconds.
inline const QString kCallTimeRangeMessage = QStringLiteral("Impostare valore compreso fra 1 e 60");

// The seconds typed for the call time: a whole number from 1 to 60 (blanks around it allowed);
// nullopt for anything else (empty, 0, 61, "-5", "abc", "1.5", "12s").
std::optional<int> callSecondsFromText(const QString& typed);
// The stored call time as its box shows it: "0" for Null, otherwise whole seconds, the fraction
// dropped (10000 shows "10", 1500 shows "1").
QString callSecondsText(const QVariant& storedMilliseconds);

// The call time box's text from the database; nullopt after a reported failure.
std::optional<QString> readCallTimeText(SettingsProgram& program, QWidget* parent);
// Checks the seconds typed and stores them × 1000 in tempochiamata. Out of range: the range
// message, nothing written. False when nothing was stored.
bool saveCallTime(SettingsProgram& program, const QString& typed, QWidget* parent);

// avviso: True / False, or an empty optional for Null; nullopt after a reported failure.
std::optional<std::optional<bool>> readCallPopup(SettingsProgram& program, QWidget* parent);
bool saveCallPopup(SettingsProgram& program, bool show, QWidget* parent);

// The screen size code a record holds: MisuraFormWH 1..3, 0 for Null or any other value.
int screenSizeCode(const settings::Configurazione& stored);
// MisuraFormWH: 1 = 1024x768, 2 = 1366x768, 3 = 1920x1080; 0 for Null or any other value;
// nullopt after a reported failure.
std::optional<int> readScreenSize(SettingsProgram& program, QWidget* parent);
// Stores a code 1..3 (any other code writes nothing and returns false).
bool saveScreenSize(SettingsProgram& program, int code, QWidget* parent);

// MisuraFormLeft for the screen choice: 0 = first screen; the primary screen's width in twips + 20
// = a second screen to its right.
int secondScreenLeft(int primaryWidthPixels);
// True when the stored left edge is the first screen's (exactly 0; Null counts as the second).
std::optional<bool> readOnFirstScreen(SettingsProgram& program, QWidget* parent);
bool saveScreenLeft(SettingsProgram& program, int leftTwips, QWidget* parent);

}  // namespace settings_common
