/*
 * Reads the user options afresh on each call, so a changed setting already decides the next
 * spelling check of a control.
 */
#include "shell/Spell_Check_Control.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/spell/Ssce.h"

std::int16_t spell_check_control(TWindow* dialog, TEdit* edit) {
    const UI3_User_Options& options = user_options();
    if (!options.auto_spell_check && !options.spell_check_running) {
        return 0;
    }
    return SSCE_CheckCtrlDlg(dialog, edit, 0);
}
