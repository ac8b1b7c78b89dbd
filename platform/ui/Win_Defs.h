#pragma once

#include <cstdint>

// Integer results, styles, notifications and message numbers as the window code above
// reads them. They keep their numeric values so the code reads as its design says.

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Dialog and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDHELP = 9;

// Message-box styles: button set in the low nibble, icon in the next.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;
inline constexpr unsigned MB_APPLMODAL = 0x0;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Control notifications (the high word of a command message).
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned EN_SETFOCUS = 0x100;
inline constexpr unsigned EN_KILLFOCUS = 0x200;
inline constexpr unsigned EN_CHANGE = 0x300;
inline constexpr unsigned LBN_SELCHANGE = 1;
inline constexpr unsigned LBN_DBLCLK = 2;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned CBN_DBLCLK = 2;
inline constexpr unsigned CBN_EDITCHANGE = 5;

inline constexpr int LB_ERR = -1;
inline constexpr int CB_ERR = -1;

// Window messages the programs send or post.
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_USER = 0x0400;
// WM_USER + 124: a window or dialog changed the project; the frame refreshes its status bar.
inline constexpr unsigned WM_STATUS_REFRESH = 0x047C;
// WM_USER + 125: Enter pressed in the active window; an answer of 1 consumes the key.
inline constexpr unsigned WM_ENTER_KEY = 0x047D;

// The Help command id the F1 key sends to the active window.
inline constexpr unsigned CM_HELP = 231;

// Show states.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_RESTORE = 9;

// Clipboard formats.
inline constexpr unsigned CF_TEXT = 1;
inline constexpr unsigned CF_METAFILEPICT = 3;
inline constexpr unsigned CF_DSPTEXT = 0x81;
