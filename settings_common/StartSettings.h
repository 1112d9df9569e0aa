#pragma once
// What Quevset3's start window and its settings panels keep in QV3.mdb besides the display options
// of DisplayOptions.h: the values the window shows at load, the automatic start and the use of the
// chime (the one row of Avviso), the numbering option of each counter, the restart after 99 and the
// screen the display opens on. As every store of the settings programs, each read or save opens
// the file afresh and tells a database failure in the program's message window (over `parent`);
// a failed save changes nothing.
#include "settings_data/Configurazione.h"

#include <optional>

class QWidget;

namespace settings_common {

struct SettingsProgram;

// ---- read at load ----

// What the start window shows when it loads: the automatic start box, the screen size option
// (1..3, 0 none) and the two restart-after-99 boxes. Each value keeps its default when it cannot
// be read.
struct StartSettings {
    bool autoStart = false;
    int screenSize = 0;
    bool restartSingle = false;
    bool restartStandard = false;
};

// Avviso.FontBold, then MisuraFormWH, NovantanoveSingle and NovantanoveStandard of Configurazione.
// A file that cannot be opened at all is told once and ends the reading; a missing table, row or
// field costs only its own values.
StartSettings readStartSettings(SettingsProgram& program, QWidget* parent);

// ---- Avviso ----

// FontBold := True (ticked) or False.
bool saveAutoStart(SettingsProgram& program, bool on, QWidget* parent);

// Tipo: 3 = the call chime is used, 1 = not; any other stored value, Null included, shows as not
// used. nullopt after a reported failure.
inline constexpr int kChimeUsedTipo = 3;
inline constexpr int kChimeNotUsedTipo = 1;
std::optional<bool> readChimeUsed(SettingsProgram& program, QWidget* parent);
bool saveChimeUsed(SettingsProgram& program, bool used, QWidget* parent);

// ---- numbering ----

// The numbering panel's option RR1(index): counter index / 2 + 1, single numbering for an even
// index and standard for an odd one. nullopt outside the generation's counters (0 .. 2 x counters - 1).
struct NumberingOption {
    int counter = 0;
    settings::Numbering mode = settings::Numbering::Standard;
};
std::optional<NumberingOption> numberingOption(int index, int counters);

// NovantanoveSingle and NovantanoveStandard in one update of the record.
bool saveRestartAfter99(SettingsProgram& program, bool single, bool standard, QWidget* parent);

// ---- screen position ----

// MisuraFormLeft for the panel's button: 0 "Primo Schermo" (0), 1 "Secondo Schermo" (the primary
// screen's width in twips + 20); nullopt for any other button.
std::optional<int> screenLeftFor(int button, int primaryWidthPixels);

}  // namespace settings_common
