#include "shell/Qx_Start_Program.h"

int main(int argc, char** argv) {
    return start_program(argc, argv);
}
