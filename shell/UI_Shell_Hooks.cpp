#include "shell/UI_Shell_Hooks.h"

#include "options/Vorn_Settings.h"

UI_Shell_Hooks& ui_shell_hooks() {
    static UI_Shell_Hooks hooks = [] {
        UI_Shell_Hooks made;
        // Every program keeps its last export in the settings file; a failed write only
        // loses the suggestion of the next export's folder.
        made.write_last_export = [](const std::string& path) {
            (void)set_last_export_path(path);
        };
        return made;
    }();
    return hooks;
}
