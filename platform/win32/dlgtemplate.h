// SPDX-License-Identifier: MIT
#pragma once
// The in-memory dialog template: IDD_DIALOG1 as resources/ holds it, laid
// out as the DLGTEMPLATEEX that CreateDialogIndirectParam reads (style bits,
// dialog units, font, items in creation order). Plain data, no window system.

#include "platform/resource.h"

#include <cstdint>
#include <vector>

namespace curvata::win32 {

// The face Windows maps to its dialog font; the template gives the size.
inline constexpr char kDialogFace[] = "MS Shell Dlg";

// The template in 16-bit words (the buffer is WORD aligned; every item
// starts DWORD aligned from the buffer's start). `style` and `exStyle`
// replace the template's own, so a frame's client can leave out its caption.
std::vector<std::uint16_t> BuildDialogTemplate(const TDialogTemplate& dialogTemplate,
                                               std::uint32_t style, std::uint32_t exStyle);

}  // namespace curvata::win32
