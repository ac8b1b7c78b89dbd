/*
 * Runs start_program with a support object that outlives the call.
 */
#include "kalvex/UI3_Specific_Support.h"
#include "shell/Qx_Start_Program.h"

int main(int argc, char** argv) {
    UI3_Specific_Support support;
    return start_program(argc, argv, support);
}
