// SPDX-License-Identifier: MIT
// The table behind the Qt backend's handles.
#include "platform/qt/handles.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <unordered_map>

namespace curvata::qt {
namespace {

constexpr char kHandleProperty[] = "curvata.handle";

// QPointer clears itself when Qt deletes the widget; `window` is a plain pointer that nothing here
// resets, so the handle must be unregistered before that object dies.
struct Entry {
  QPointer<QWidget> widget;
  TWindow* window;
};

struct Table {
  std::unordered_map<std::uintptr_t, Entry> entries;
  // Counts up from 0 in steps of 16, so the first handles are 16 and 32 and none equals the null
  // handle.
  std::uintptr_t last = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

std::uintptr_t Key(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// An entry whose widget is gone counts as absent but stays in the table until UnregisterHandle
// erases it.
const Entry* Find(HWND handle) {
  if (!handle) return nullptr;
  auto& entries = TheTable().entries;
  auto it = entries.find(Key(handle));
  if (it == entries.end() || !it->second.widget) return nullptr;
  return &it->second;
}

}  // namespace

// `widget` must not be null; `window` may be, and WindowOf then returns null for a live handle.
HWND RegisterHandle(QWidget* widget, TWindow* window) {
  Table& table = TheTable();
  // Spaced like aligned pointers; the value is never dereferenced.
  table.last += 16;
  table.entries[table.last] = Entry{widget, window};
  widget->setProperty(kHandleProperty, QVariant::fromValue<qulonglong>(table.last));
  return reinterpret_cast<HWND>(table.last);
}

void UnregisterHandle(HWND handle) {
  if (!handle) return;
  auto& entries = TheTable().entries;
  auto it = entries.find(Key(handle));
  if (it == entries.end()) return;
  if (it->second.widget) it->second.widget->setProperty(kHandleProperty, QVariant());
  entries.erase(it);
}

QWidget* WidgetOf(HWND handle) {
  const Entry* entry = Find(handle);
  return entry ? entry->widget.data() : nullptr;
}

TWindow* WindowOf(HWND handle) {
  const Entry* entry = Find(handle);
  return entry ? entry->window : nullptr;
}

// Reads the value RegisterHandle stored on the widget, then checks it against the table.
HWND HandleOf(const QWidget* widget) {
  if (!widget) return nullptr;
  const QVariant value = widget->property(kHandleProperty);
  if (!value.isValid()) return nullptr;
  HWND handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value.toULongLong()));
  return Find(handle) ? handle : nullptr;
}

}  // namespace curvata::qt
