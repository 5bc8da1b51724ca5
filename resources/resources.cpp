// SPDX-License-Identifier: MIT
// The dialog template of the main window and the program's icon, registered
// by name at start-up as a linked-in resource file.

#include "platform/resource.h"
#include "platform/wintypes.h"
#include "resources/resource_ids.h"

#include <array>

namespace {

#include "resources/icon1.xpm"

// Group boxes leave out WS_TABSTOP, so Tab passes over them. WS_GROUP and WS_TABSTOP share their
// values with WS_MINIMIZEBOX and WS_MAXIMIZEBOX; on a child control they carry the control
// meaning.
constexpr std::uint32_t kGroup = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
// ES_LEFT is zero, as are SBS_HORZ and BS_PUSHBUTTON below: they name the kind for the reader and
// add no bits.
constexpr std::uint32_t kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr std::uint32_t kBar = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ;
constexpr std::uint32_t kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr std::uint32_t kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER;

// Pins the combined bits, so a slip in a style constant stops the build. For kEdit: 0x40000000
// (child) + 0x10000000 (visible) + 0x00800000 (border) + 0x00010000 (tab stop) = 0x50810000.
static_assert(kGroup == 0x50020007 && kEdit == 0x50810000 && kBar == 0x50010000 &&
              kCheck == 0x50010003 && kPush == 0x50010300);

// In creation order, which is also the Tab order.
constexpr std::array<TDialogItem, 42> kDialog1Items{{
    {ID_GROUP_CONTROL, "BUTTON", "Control", 360, 112, 56, 142, kGroup},
    {ID_GROUP_ON, "BUTTON", "On", 324, 112, 30, 142, kGroup},
    {ID_GROUP_YSCALE, "BUTTON", "Y Scale", 242, 112, 76, 142, kGroup},
    {ID_GROUP_XSCALE, "BUTTON", "X Scale", 160, 112, 76, 142, kGroup},
    {ID_GROUP_FUNCTIONS, "BUTTON", "Functions f(x) (0 < x < 640)", 6, 112, 148, 142, kGroup},
    {101, "EDIT", "", 12, 124, 136, 12, kEdit},
    {102, "EDIT", "", 12, 141, 136, 12, kEdit},
    {103, "EDIT", "", 12, 157, 136, 12, kEdit},
    {104, "EDIT", "", 12, 173, 136, 12, kEdit},
    {105, "EDIT", "", 12, 189, 136, 12, kEdit},
    {106, "EDIT", "", 12, 205, 136, 12, kEdit},
    {107, "EDIT", "", 12, 221, 136, 12, kEdit},
    {108, "EDIT", "", 12, 237, 136, 12, kEdit},
    {109, "SCROLLBAR", "ScrollBar1", 166, 124, 64, 10, kBar},
    {110, "SCROLLBAR", "ScrollBar2", 166, 141, 64, 10, kBar},
    {111, "SCROLLBAR", "ScrollBar3", 166, 158, 64, 10, kBar},
    {112, "SCROLLBAR", "ScrollBar4", 166, 174, 64, 10, kBar},
    {113, "SCROLLBAR", "ScrollBar5", 166, 190, 64, 10, kBar},
    {114, "SCROLLBAR", "ScrollBar6", 166, 206, 64, 10, kBar},
    {115, "SCROLLBAR", "ScrollBar7", 166, 222, 64, 10, kBar},
    {116, "SCROLLBAR", "ScrollBar8", 166, 238, 64, 10, kBar},
    {117, "SCROLLBAR", "ScrollBar9", 248, 124, 64, 10, kBar},
    {118, "SCROLLBAR", "ScrollBar10", 248, 141, 64, 10, kBar},
    {119, "SCROLLBAR", "ScrollBar11", 248, 158, 64, 10, kBar},
    {120, "SCROLLBAR", "ScrollBar12", 248, 174, 64, 10, kBar},
    {121, "SCROLLBAR", "ScrollBar13", 248, 190, 64, 10, kBar},
    {122, "SCROLLBAR", "ScrollBar14", 248, 206, 64, 10, kBar},
    {123, "SCROLLBAR", "ScrollBar15", 248, 222, 64, 10, kBar},
    {124, "SCROLLBAR", "ScrollBar16", 248, 238, 64, 10, kBar},
    {125, "BUTTON", "1", 330, 122, 20, 12, kCheck},
    {126, "BUTTON", "2", 330, 139, 20, 12, kCheck},
    {127, "BUTTON", "3", 330, 157, 20, 12, kCheck},
    {128, "BUTTON", "4", 330, 173, 20, 12, kCheck},
    {129, "BUTTON", "5", 330, 189, 20, 12, kCheck},
    {130, "BUTTON", "6", 330, 204, 20, 12, kCheck},
    {131, "BUTTON", "7", 330, 221, 20, 12, kCheck},
    {132, "BUTTON", "8", 330, 237, 20, 12, kCheck},
    {ID_REDRAW, "BUTTON", "Redraw", 366, 124, 44, 12, kPush},
    {ID_BUILD, "BUTTON", "Build", 366, 144, 44, 12, kPush},
    {ID_PLAY, "BUTTON", "Play", 366, 164, 44, 12, kPush},
    {ID_MIC, "BUTTON", "Toggle Mic.", 366, 184, 44, 12, kPush},
    {ID_EXIT, "BUTTON", "Exit", 366, 236, 44, 12, kPush},
}};

// The style has no WS_VISIBLE, unlike the controls' styles. The size is in dialog units: with base
// units of 6 x 13, 422 x 260 comes to 633 x 423 pixels (422 * 6 / 4 = 633; 260 * 13 / 8 = 422.5,
// rounded up).
constexpr TDialogTemplate kDialog1{
    WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_DLGMODALFRAME,
    0, 0, 422, 260,
    "Curvata",
    8,  // points of "MS Sans Serif"; the layer's own sans takes its place
    kDialog1Items,
};
// The style expression is repeated here, not read from kDialog1, so a change of style has to be
// made in both places.
static_assert((WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT) == 0x40C800C0);

const TIconImage kIcon1{icon1_xpm};

// The tables hold addresses, so what they point to needs static storage, as kDialog1 and kIcon1
// have.
const TDialogResource kDialogs[] = {{IDD_DIALOG1, &kDialog1}};
const TIconResource kIcons[] = {{IDI_ICON1, &kIcon1}};

// Constructing this object is what registers the tables; nothing calls it by name. It stays last
// because objects of one source file are initialized in the order they are written. All names here
// are local to the file, so a linker taking it from a static library would drop it unless told to
// keep it.
const TResourceRegistrar kRegistrar{{kDialogs, kIcons}};

}  // namespace
