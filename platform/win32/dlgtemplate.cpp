// SPDX-License-Identifier: MIT
// DLGTEMPLATEEX in words: a header, the font, then each item DWORD aligned.
#include "platform/win32/dlgtemplate.h"

#include <strings.h>

namespace curvata::win32 {
namespace {

constexpr std::uint32_t kSetFont = 0x00000040;  // DS_SETFONT
constexpr std::uint16_t kDefaultCharset = 1;

class Words {
 public:
  void Word(std::uint32_t value) { words_.push_back(static_cast<std::uint16_t>(value)); }
  void Dword(std::uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
  // Latin-1 is the first block of UTF-16: each byte widens as it is.
  void Text(const char* text) {
    for (const char* c = text ? text : ""; *c; ++c) Word(static_cast<unsigned char>(*c));
    Word(0);
  }
  void AlignDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<std::uint16_t> Take() { return std::move(words_); }

 private:
  std::vector<std::uint16_t> words_;
};

// The predefined classes go by ordinal (0xFFFF, atom), others by name.
void ClassOf(Words& out, const char* name) {
  static constexpr struct {
    const char* name;
    std::uint16_t atom;
  } kAtoms[] = {{"BUTTON", 0x80},  {"EDIT", 0x81},      {"STATIC", 0x82},
                {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
  for (const auto& known : kAtoms)
    if (name && strcasecmp(name, known.name) == 0) {
      out.Word(0xFFFF);
      out.Word(known.atom);
      return;
    }
  out.Text(name);
}

}  // namespace

std::vector<std::uint16_t> BuildDialogTemplate(const TDialogTemplate& dialog,
                                               std::uint32_t style, std::uint32_t exStyle) {
  Words out;
  out.Word(1);       // dlgVer
  out.Word(0xFFFF);  // signature: the extended template
  out.Dword(0);      // helpID
  out.Dword(exStyle);
  out.Dword(style | kSetFont);
  out.Word(static_cast<std::uint32_t>(dialog.items.size()));
  out.Short(dialog.x);
  out.Short(dialog.y);
  out.Short(dialog.cx);
  out.Short(dialog.cy);
  out.Word(0);  // no menu
  out.Word(0);  // the standard dialog class
  out.Text(dialog.caption);
  out.Word(static_cast<std::uint32_t>(dialog.pointSize > 0 ? dialog.pointSize : 8));
  out.Word(0);  // weight: the face's normal one
  out.Word(kDefaultCharset << 8);  // italic 0, then the charset byte
  out.Text(kDialogFace);
  for (const TDialogItem& item : dialog.items) {
    out.AlignDword();
    out.Dword(0);  // helpID
    out.Dword(item.exStyle);
    out.Dword(item.style);
    out.Short(item.x);
    out.Short(item.y);
    out.Short(item.cx);
    out.Short(item.cy);
    out.Dword(static_cast<std::uint32_t>(item.id));
    ClassOf(out, item.className);
    out.Text(item.text);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace curvata::win32
