#pragma once

#include <functional>
#include <string>

class Qx3_Main_Window;

// The skeleton of the programs the virtual-display sessions drive: the real program on the
// project named first, and once its start-up has opened the project, `open` shows what the
// session works on (false ends the program with 65; it says why). After a pause that lets
// the window settle, `write` runs every 300 ms to keep the geometry file current for the
// script (false is reported, and the next round tries again). Answers the program's exit
// status.
using Driver_Open = std::function<bool(Qx3_Main_Window& frame)>;
using Driver_Write = std::function<bool(Qx3_Main_Window& frame)>;
int run_window_driver(int argc, char** argv, const Driver_Open& open, const Driver_Write& write);
