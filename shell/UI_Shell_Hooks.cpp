#include "shell/UI_Shell_Hooks.h"

UI_Shell_Hooks& ui_shell_hooks() {
    static UI_Shell_Hooks hooks;
    return hooks;
}
