// SPDX-License-Identifier: MIT
#pragma once
// Names and control ids of the program's resources, shared by the resource
// table and the window code.

constexpr const char* IDD_DIALOG1 = "IDD_DIALOG1";
constexpr const char* IDI_ICON1 = "IDI_ICON1";

// Row i (0 to 7) of the control panel owns the ids FIRST + i.
constexpr int ID_FUNC_EDIT_FIRST = 101;
constexpr int ID_XSCALE_FIRST = 109;
constexpr int ID_YSCALE_FIRST = 117;
constexpr int ID_ON_FIRST = 125;

constexpr int ID_GROUP_XSCALE = 133;
constexpr int ID_GROUP_YSCALE = 134;
constexpr int ID_GROUP_ON = 135;
constexpr int ID_GROUP_CONTROL = 136;
constexpr int ID_GROUP_FUNCTIONS = 147;

constexpr int ID_REDRAW = 141;
constexpr int ID_BUILD = 142;
constexpr int ID_PLAY = 143;
constexpr int ID_MIC = 144;
constexpr int ID_EXIT = 146;
