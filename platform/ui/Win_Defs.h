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
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_HSCROLL = 0x0114;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
// WM_USER + 124: a window or dialog changed the project; the frame refreshes its status bar.
inline constexpr unsigned WM_STATUS_REFRESH = 0x047C;
// WM_USER + 125: Enter pressed in the active window; an answer of 1 consumes the key.
inline constexpr unsigned WM_ENTER_KEY = 0x047D;

// The Help command id the F1 key sends to the active window.
inline constexpr unsigned CM_HELP = 231;

// Scroll codes: the low word of a WM_HSCROLL's wparam; the high word carries the thumb
// position with SB_THUMBPOSITION and SB_THUMBTRACK. lparam is the scroll bar's control id.
inline constexpr unsigned SB_LINELEFT = 0;
inline constexpr unsigned SB_LINERIGHT = 1;
inline constexpr unsigned SB_PAGELEFT = 2;
inline constexpr unsigned SB_PAGERIGHT = 3;
inline constexpr unsigned SB_THUMBPOSITION = 4;
inline constexpr unsigned SB_THUMBTRACK = 5;
inline constexpr unsigned SB_LEFT = 6;
inline constexpr unsigned SB_RIGHT = 7;
inline constexpr unsigned SB_ENDSCROLL = 8;

// Mouse messages: wparam holds the key state, lparam the point in client coordinates (x in
// the low word, y in the high word, each a signed 16-bit value).
inline constexpr unsigned MK_LBUTTON = 0x0001;

constexpr WPARAM make_wparam(unsigned low, unsigned high) {
    return static_cast<WPARAM>((low & 0xFFFFU) | ((high & 0xFFFFU) << 16));
}
constexpr LPARAM make_lparam(int low, int high) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(
        (static_cast<unsigned>(low) & 0xFFFFU) | ((static_cast<unsigned>(high) & 0xFFFFU) << 16)));
}
constexpr unsigned loword(std::uintptr_t value) {
    return static_cast<unsigned>(value & 0xFFFFU);
}
constexpr unsigned hiword(std::uintptr_t value) {
    return static_cast<unsigned>((value >> 16) & 0xFFFFU);
}
// The signed x and y of a mouse message's lparam.
constexpr int x_of_lparam(LPARAM value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
constexpr int y_of_lparam(LPARAM value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

// System metrics the window code asks for. The stand-in answers fixed values, so pictures
// that depend on them come out the same on every desktop.
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int kSystemIconSize = 32;
inline constexpr int kSystemBorderWidth = 1;

// 0 for an index the stand-in does not know.
constexpr int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return kSystemIconSize;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kSystemBorderWidth;
    default:
        return 0;
    }
}

// Show states.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_RESTORE = 9;

// Clipboard formats.
inline constexpr unsigned CF_TEXT = 1;
inline constexpr unsigned CF_BITMAP = 2; // the bytes of a BMP file
inline constexpr unsigned CF_METAFILEPICT = 3;
inline constexpr unsigned CF_DSPTEXT = 0x81;
