#pragma once

class TEdit;
class TWindow;

// Runs the spelling engine's check over an edit control when automatic checking is on or a
// check of the whole project runs; does nothing otherwise. The description and property
// editors call it when the user saves.
void spell_check_control(TWindow* dialog, TEdit* edit);
