#pragma once
// The key codes the windows' key handlers take, as the system's key events carry them: the
// character code of a key press, the key code of a key down.
namespace ui::keys {

constexpr int Backspace = 8;   // a key press: the character that deletes the one before the cursor
constexpr int Escape = 27;     // a key down or a key press
constexpr int Delete = 46;     // a key down

}  // namespace ui::keys
