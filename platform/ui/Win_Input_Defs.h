#pragma once

#include "platform/ui/Win_Defs.h"

// The numbers of mouse, key and scroll-bar input as the window code reads them; the client
// area of a scrolling window (TClient_Area) delivers them.
// Input messages of a window's client area (TClient_Area delivers them as handler calls).
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_VSCROLL = 0x0115;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;

// Key state of mouse messages and of TClient_Handler calls.
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;
inline constexpr unsigned MK_ALT = 0x0020; // not a Windows key state; Alt rides along here

// Vertical scroll codes (the same numbers as the horizontal ones) and the two bars.
inline constexpr unsigned SB_LINEUP = 0;
inline constexpr unsigned SB_LINEDOWN = 1;
inline constexpr unsigned SB_PAGEUP = 2;
inline constexpr unsigned SB_PAGEDOWN = 3;
inline constexpr unsigned SB_TOP = 6;
inline constexpr unsigned SB_BOTTOM = 7;
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

// Virtual keys of EvKeyDown.
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_DELETE = 0x2E;

// Cursors of the system (the program's own come from resources by their ids).
inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_WAIT = 32514;
