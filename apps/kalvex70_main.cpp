#include "neutral_text/ui/UI3_Text_Manager_Hooks.h"
#include "shell/Qx_Start_Program.h"

int main(int argc, char** argv) {
    // The frame reaches the text import and export managers through the shell's hooks.
    install_text_manager_hooks();
    return start_program(argc, argv);
}
