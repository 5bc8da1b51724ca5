// SPDX-License-Identifier: MIT
// The in-memory DLGTEMPLATEEX: a small template against its words worked
// out by hand from the documented layout, and the main window's template
// read back item by item as CreateDialogIndirectParam would read it.

#include "platform/resource.h"
#include "platform/win32/dlgtemplate.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using curvata::win32::BuildDialogTemplate;
using Words = std::vector<std::uint16_t>;

TEST(DialogTemplate, SmallTemplateHasTheWordsWorkedOutByHand) {
  const TDialogItem items[] = {
      {1, "BUTTON", "OK\xE9", 10, 20, 30, 14, 0x50010001},
      {0x12345, "edit", "", -1, 0, 7, 9, 0x50000000, 0x00000200},
      {7, "Curve", nullptr, 1, 2, 3, 4, 0x50000000},
  };
  const TDialogTemplate dialog{0x80C80000, 0, 5, -3, 100, 50, "Ab", 9, items};
  const Words expected = {
      // Header: version 1, the extended signature, helpID, exStyle, the
      // style with DS_SETFONT, three items, x y cx cy, no menu, the
      // standard class, the caption.
      1, 0xFFFF, 0, 0, 0x0000, 0x0002, 0x0040, 0x80C8, 3, 5, 0xFFFD, 100, 50, 0, 0,
      'A', 'b', 0,
      // Font: 9 points, normal weight, not italic, DEFAULT_CHARSET, the face.
      9, 0, 0x0100, 'M', 'S', ' ', 'S', 'h', 'e', 'l', 'l', ' ', 'D', 'l', 'g', 0,
      // Item 1 (word 34, already DWORD aligned): helpID, exStyle, style,
      // x y cx cy, id, the BUTTON atom, Latin-1 text widened, no data.
      0, 0, 0, 0, 0x0001, 0x5001, 10, 20, 30, 14, 1, 0, 0xFFFF, 0x0080,
      'O', 'K', 0x00E9, 0, 0,
      // Padding to a DWORD, then item 2: the EDIT atom whatever the case,
      // a 32-bit id, a negative x, no text.
      0,
      0, 0, 0x0200, 0, 0, 0x5000, 0xFFFF, 0, 7, 9, 0x2345, 0x0001, 0xFFFF, 0x0081, 0, 0,
      // Item 3: a class of the program's own goes by name.
      0, 0, 0, 0, 0, 0x5000, 1, 2, 3, 4, 7, 0, 'C', 'u', 'r', 'v', 'e', 0, 0, 0,
  };
  EXPECT_EQ(BuildDialogTemplate(dialog, dialog.style, 0x00020000), expected);
}

// Reads the words as the system does; every read fails the test when it
// runs past the end.
class Reader {
 public:
  explicit Reader(const Words& words) : words_(words) {}
  std::uint16_t Word() {
    EXPECT_LT(at_, words_.size()) << "read past the template's end";
    return at_ < words_.size() ? words_[at_++] : 0;
  }
  std::uint32_t Dword() {
    const std::uint32_t low = Word();
    return low | std::uint32_t{Word()} << 16;
  }
  int Short() { return static_cast<std::int16_t>(Word()); }
  std::string Text() {
    std::string text;
    for (std::uint16_t c = Word(); c != 0; c = Word()) {
      EXPECT_LT(c, 0x100u) << "beyond Latin-1";
      text += static_cast<char>(c);
    }
    return text;
  }
  // A class: an ordinal's atom as "#n", else its name.
  std::string ClassName() {
    if (at_ < words_.size() && words_[at_] == 0xFFFF) {
      Word();
      std::string ordinal = "#";  // appended: "#" + ... trips GCC 12's -Wrestrict
      ordinal += std::to_string(Word());
      return ordinal;
    }
    return Text();
  }
  std::size_t At() const { return at_; }
  bool AtEnd() const { return at_ == words_.size(); }
  void AlignDword() {
    if (at_ % 2) {
      EXPECT_EQ(Word(), 0u) << "padding";
    }
  }

 private:
  const Words& words_;
  std::size_t at_ = 0;
};

TEST(DialogTemplate, MainWindowTemplateReadsBackItemByItem) {
  const TDialogTemplate* dialog = curvata::FindDialogResource(IDD_DIALOG1);
  ASSERT_NE(dialog, nullptr);
  const std::uint32_t style = 0x40C000C0;  // a client without its caption
  const Words words = BuildDialogTemplate(*dialog, style, dialog->exStyle);
  Reader in(words);
  EXPECT_EQ(in.Word(), 1u);
  EXPECT_EQ(in.Word(), 0xFFFFu);
  EXPECT_EQ(in.Dword(), 0u);
  EXPECT_EQ(in.Dword(), dialog->exStyle);
  EXPECT_EQ(in.Dword(), style | 0x40u) << "DS_SETFONT, for the font below";
  ASSERT_EQ(in.Word(), dialog->items.size());
  EXPECT_EQ(in.Short(), dialog->x);
  EXPECT_EQ(in.Short(), dialog->y);
  EXPECT_EQ(in.Short(), dialog->cx);
  EXPECT_EQ(in.Short(), dialog->cy);
  EXPECT_EQ(in.Word(), 0u);
  EXPECT_EQ(in.Word(), 0u);
  EXPECT_EQ(in.Text(), dialog->caption);
  EXPECT_EQ(in.Word(), unsigned(dialog->pointSize));
  EXPECT_EQ(in.Word(), 0u);
  EXPECT_EQ(in.Word(), 0x0100u);
  EXPECT_EQ(in.Text(), "MS Shell Dlg");
  const std::string atoms[][2] = {{"BUTTON", "#128"}, {"EDIT", "#129"}, {"SCROLLBAR", "#132"}};
  for (const TDialogItem& item : dialog->items) {
    SCOPED_TRACE(item.id);
    in.AlignDword();
    EXPECT_EQ(in.At() % 2, 0u);
    EXPECT_EQ(in.Dword(), 0u);
    EXPECT_EQ(in.Dword(), item.exStyle);
    EXPECT_EQ(in.Dword(), item.style);
    EXPECT_EQ(in.Short(), item.x);
    EXPECT_EQ(in.Short(), item.y);
    EXPECT_EQ(in.Short(), item.cx);
    EXPECT_EQ(in.Short(), item.cy);
    EXPECT_EQ(in.Dword(), std::uint32_t(item.id));
    std::string atom = "?";
    for (const auto& known : atoms)
      if (known[0] == item.className) atom = known[1];
    EXPECT_EQ(in.ClassName(), atom) << item.className;
    EXPECT_EQ(in.Text(), item.text);
    EXPECT_EQ(in.Word(), 0u) << "creation data";
  }
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
