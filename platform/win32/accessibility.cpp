// SPDX-License-Identifier: MIT
// Names for assistive technology, framework side: each control of the
// template that has no label of its own is named after the innermost group
// box around it and its row there ("X Scale, row 3"), as the Qt backend
// names them. Push buttons and group boxes keep their own text.
#include "platform/win32/native.h"

#include "platform/dialogunits.h"

#include <set>

namespace curvata::w32 {
namespace {

bool IsGroup(const TDialogItem& item) {
  return item.className && std::string_view(item.className) == "BUTTON" &&
         (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsPush(const TDialogItem& item) {
  const std::uint32_t kind = item.style & BS_TYPEMASK;
  return item.className && std::string_view(item.className) == "BUTTON" &&
         (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

PixelRect RectOf(const TDialogItem& item) {
  return DialogUnitsToRect(item.x, item.y, item.cx, item.cy);
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The innermost group box whose rectangle holds the item's; -1 when none.
int EnclosingGroup(std::span<const TDialogItem> items, std::size_t index) {
  int innermost = -1;
  const PixelRect rect = RectOf(items[index]);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == index || !IsGroup(items[i]) || !Contains(RectOf(items[i]), rect)) continue;
    if (innermost < 0 || Contains(RectOf(items[static_cast<std::size_t>(innermost)]), RectOf(items[i])))
      innermost = static_cast<int>(i);
  }
  return innermost;
}

}  // namespace

void NameControls(const TDialogTemplate& dialogTemplate, const std::vector<win32::Handle>& controls) {
  const std::span<const TDialogItem> items = dialogTemplate.items;
  std::vector<int> groups(items.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!IsGroup(items[i])) groups[i] = EnclosingGroup(items, i);
  for (std::size_t i = 0; i < items.size() && i < controls.size(); ++i) {
    const int group = groups[i];
    if (IsGroup(items[i]) || IsPush(items[i]) || group < 0) continue;
    const char* title = items[static_cast<std::size_t>(group)].text;
    if (!title || !*title) continue;
    // Rows count distinct tops, not controls.
    std::set<int> tops;
    for (std::size_t k = 0; k < items.size(); ++k)
      if (groups[k] == group) tops.insert(RectOf(items[k]).y);
    const auto row = std::distance(tops.begin(), tops.find(RectOf(items[i]).y)) + 1;
    win32::SetAccessibleName(controls[i], std::string(title) + ", row " + std::to_string(row));
  }
}

}  // namespace curvata::w32
