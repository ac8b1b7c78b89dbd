#pragma once

#include <cstdint>

class TEdit;
class TWindow;

// Runs the spelling engine's check over an edit control when automatic checking is on or a
// check of the whole project runs, and answers the engine's result; does nothing and answers
// 0 otherwise. The description and property editors call it when the user saves.
[[nodiscard]] std::int16_t spell_check_control(TWindow* dialog, TEdit* edit);
