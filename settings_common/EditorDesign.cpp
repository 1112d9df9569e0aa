/*
 * Holds one EditorDesign for each generation and picks it by generation number: 3 gets the
 * borderless design, and any other number gets the generation 2 one.
 */
#include "settings_common/EditorDesign.h"

namespace settings_common {

namespace {
// The fields follow the declaration order: generation, counters, the four feature flags, the
// control names, then the three differences of the style dialog.
const EditorDesign kDesign3{settings::kGeneration3, settings::kGeneration3.counters, true, true, true, true,
                            "wb1", "BTN", false, true, false};
const EditorDesign kDesign2{settings::kGeneration2, settings::kGeneration2.counters, false, false, false, false,
                            "WB1", "Btn", true, false, true};
} // namespace

const EditorDesign& editorDesign(const settings::Generation& generation)
{
    return generation.number == 3 ? kDesign3 : kDesign2;
}

} // namespace settings_common
