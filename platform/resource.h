// SPDX-License-Identifier: MIT
#pragma once
// The program's resources as typed data: dialog templates and icons, each
// identified by name. A resource file registers its table once at start-up.

#include <cstdint>
#include <span>

// One control of a dialog template; rectangle in dialog units.
struct TDialogItem {
  int id;
  const char* className;  // "BUTTON", "EDIT" or "SCROLLBAR"
  const char* text;
  int x, y, cx, cy;
  std::uint32_t style;
  std::uint32_t exStyle = 0;
};

struct TDialogTemplate {
  std::uint32_t style;
  std::uint32_t exStyle;
  int x, y, cx, cy;  // dialog units
  const char* caption;
  int pointSize;  // of the layer's own sans font
  std::span<const TDialogItem> items;  // in creation (and Tab) order
};

// An icon in XPM form, one string per line of the XPM array.
struct TIconImage {
  std::span<const char* const> xpm;
};

struct TDialogResource {
  const char* name;
  const TDialogTemplate* dialog;
};

struct TIconResource {
  const char* name;
  const TIconImage* icon;
};

struct TResourceTable {
  std::span<const TDialogResource> dialogs;
  std::span<const TIconResource> icons;
};

// Adds a table to the process's resources. Later tables win over earlier ones
// for the same name.
void RegisterResources(const TResourceTable& table);

// Registers a table from a static object, as a linked-in resource file does.
struct TResourceRegistrar {
  explicit TResourceRegistrar(const TResourceTable& table) { RegisterResources(table); }
};

namespace curvata {

// The resource of that name in every table registered so far, the latest
// registration first; null when there is none.
const TDialogTemplate* FindDialogResource(const char* name);
const TIconImage* FindIconResource(const char* name);

}  // namespace curvata
