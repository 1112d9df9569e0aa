#pragma once
// What the layout editor of each settings generation has, as data: the editor window and its style
// dialog are written once and read their counters, their element set and the few places where the
// two programs differ from here.
#include "settings_data/Generation.h"

namespace settings_common {

struct EditorDesign {
    const settings::Generation& generation;
    int counters;                  // counters on the screen: Text1(0..4n-1), Command2(0..n-1)
    bool borderless;               // no border and a floating tool panel (generation 3); else a
                                   // fixed dialog with a title bar, pop-up menus and an element panel
    bool toolPanel;                // SSPanel1 with its 22 buttons, its grips; Esc and Delete keys
    bool decorations;              // Image1(1)..Image1(25)
    bool newsBoxes;                // WB2 (TV news), LeNews (news), YT (YouTube)
    const char* weatherControl;    // the weather box's control name: "wb1" or "WB1"
    const char* styleButtons;      // the style dialog's two-button array: "BTN" or "Btn"
    bool leftWithLeadingBlank;     // the style dialog's Label4 shows " 1200" (generation 2) or "1200"
    bool secondSettingsFile;       // the TV-news page comes from the second file's TG table
    bool emptySizeRefused;         // the style dialog refuses an empty height or width and says so
                                   // (generation 2); else an empty field counts as 0
};

// The editor of generation 3 (Quevset3) or generation 2 (Quevset2).
const EditorDesign& editorDesign(const settings::Generation& generation);

inline constexpr int kDecorations = 25;
inline constexpr int kTextsPerCounter = 4;

// Sizes an add button gives the element it brings onto the screen (height x width, twips).
inline constexpr float kNewNumberHeight = 1815, kNewNumberWidth = 2655;
inline constexpr float kNewCounterNameHeight = 735, kNewCounterNameWidth = 7935;
inline constexpr float kNewOperatorHeight = 720, kNewOperatorWidth = 7935;
inline constexpr float kNewStateHeight = 615, kNewStateWidth = 7935;
inline constexpr float kNewPhotoHeight = 1815, kNewPhotoWidth = 1725;
inline constexpr float kNewDecorationHeight = 1305, kNewDecorationWidth = 1905;

// Where the Delete key parks an element: counter texts, photos and decorations at 17000, every
// other element at 18000 (below the largest screen, 16200 twips).
inline constexpr float kParkedCounterTop = 17000;
inline constexpr float kParkedOtherTop = 18000;

// The weather box's fixed size (twips).
inline constexpr float kWeatherWidth = 6760, kWeatherHeight = 5055;

} // namespace settings_common
