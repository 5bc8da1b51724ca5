// SPDX-License-Identifier: MIT
#pragma once
// Handles, message numbers and style bits of the window framework layer.
// The numbers are those the window code and the dialog template are written in.

#include <cstdint>

struct TWindowHandle;  // a native window; opaque outside the layer
struct TIconHandle;    // a loaded icon; opaque outside the layer

using HWND = TWindowHandle*;
using HICON = const TIconHandle*;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using TResult = long;
using TParam1 = std::uintptr_t;
using TParam2 = std::intptr_t;

// Messages
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned BM_GETCHECK = 0x00F0;
constexpr unsigned BM_SETCHECK = 0x00F1;

constexpr TResult BST_UNCHECKED = 0;
constexpr TResult BST_CHECKED = 1;

// Command ids without a control
constexpr unsigned IDOK = 1;
constexpr unsigned IDCANCEL = 2;

// Notification codes
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned EN_SETFOCUS = 0x0100;
constexpr unsigned EN_KILLFOCUS = 0x0200;
constexpr unsigned EN_CHANGE = 0x0300;

// Scroll codes, the notification code of a scroll-bar report
constexpr unsigned SB_LINELEFT = 0;
constexpr unsigned SB_LINERIGHT = 1;
constexpr unsigned SB_PAGELEFT = 2;
constexpr unsigned SB_PAGERIGHT = 3;
constexpr unsigned SB_THUMBPOSITION = 4;
constexpr unsigned SB_THUMBTRACK = 5;
constexpr unsigned SB_LEFT = 6;
constexpr unsigned SB_RIGHT = 7;
constexpr unsigned SB_ENDSCROLL = 8;

// Window styles
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;

// A position or size that the window system chooses
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Dialog styles
constexpr std::uint32_t DS_SETFONT = 0x00000040;
constexpr std::uint32_t DS_MODALFRAME = 0x00000080;

// Button styles (the low four bits are the kind)
constexpr std::uint32_t BS_PUSHBUTTON = 0x00000000;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x00000001;
constexpr std::uint32_t BS_CHECKBOX = 0x00000002;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x00000003;
constexpr std::uint32_t BS_GROUPBOX = 0x00000007;
constexpr std::uint32_t BS_TYPEMASK = 0x0000000F;
constexpr std::uint32_t BS_CENTER = 0x00000300;

// Edit styles
constexpr std::uint32_t ES_LEFT = 0x00000000;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x00000080;

// Scroll-bar styles
constexpr std::uint32_t SBS_HORZ = 0x00000000;
constexpr std::uint32_t SBS_VERT = 0x00000001;

// Show states
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;

// Pen styles
constexpr int PS_SOLID = 0;

// Message-box types and answers
constexpr unsigned MB_OK = 0x00000000;
