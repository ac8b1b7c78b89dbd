#pragma once

// The system's OEM code page, as the programs ask the window system for it. Here it is a
// setting: the key "OEMCP" of the section "System" of "vorn.ini" names it; without a
// setting, or with one that is no positive number, it is 437.
unsigned GetOEMCP();
