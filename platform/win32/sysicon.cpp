// SPDX-License-Identifier: MIT
// The Win32 side's icons: an XPM image of the resources made into an HICON
// (32 bits with alpha, "None" transparent), once per image.
#include "platform/win32/sysimpl.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace curvata::win32 {
namespace {

// "#RRGGBB" as 0xAARRGGBB with full alpha; "None" (or anything else) clear.
std::uint32_t ColourOf(const char* text) {
  unsigned value = 0;
  if (text[0] == '#' && std::strlen(text) == 7 && std::sscanf(text + 1, "%6x", &value) == 1)
    return 0xFF000000u | value;
  return 0;
}

// Reads the XPM in order (the values line, then the colour lines into a palette, then the pixel
// rows through it) and returns null as soon as the values or a colour line cannot be used.
HICON MakeIcon(std::span<const char* const> xpm) {
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (xpm.empty() || !xpm[0] ||
      std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4)
    return nullptr;
  // The array must hold the values line, the colours and the rows: "32 32 4 1" needs at least 37
  // strings.
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || colours <= 0 || perPixel <= 0 ||
      xpm.size() < static_cast<std::size_t>(1 + colours + height))
    return nullptr;
  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[static_cast<std::size_t>(i)] ? xpm[static_cast<std::size_t>(i)] : "";
    if (line.size() < static_cast<std::size_t>(perPixel)) return nullptr;
    // Searching from the key's last character keeps earlier key characters from matching. In ". c
    // #FF0000" with one character per pixel, the match is at 1 and the colour starts at 4. Without
    // a match the entry is transparent.
    const std::size_t c = line.find(" c ", static_cast<std::size_t>(perPixel) - 1);
    palette[line.substr(0, static_cast<std::size_t>(perPixel))] =
        c == std::string::npos ? 0 : ColourOf(line.c_str() + c + 3);
  }

  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = width;
  header.bV5Height = -height;  // top row first
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  // The masks match the 0xAARRGGBB values from ColourOf, so palette entries are stored unchanged.
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour || !bits) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[static_cast<std::size_t>(1 + colours + y)];
    const std::size_t length = row ? std::strlen(row) : 0;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(x * perPixel);
      std::uint32_t value = 0;
      // A short or null row, or an unknown key, leaves the pixel transparent. At two characters
      // per pixel, x = 3 needs a row of at least 8.
      if (at + static_cast<std::size_t>(perPixel) <= length) {
        const auto found = palette.find(std::string(row + at, static_cast<std::size_t>(perPixel)));
        if (found != palette.end()) value = found->second;
      }
      pixels[y * width + x] = value;
    }
  }
  // The mask is ignored where the colour bitmap has alpha, but must exist.
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace

IconHandle IconOfXpm(std::span<const char* const> xpm) {
  // Keyed by the array's address, not its content, so an array must stay in place and unchanged.
  static std::map<const char* const*, HICON> icons;
  if (xpm.empty()) return nullptr;
  const auto found = icons.find(xpm.data());
  if (found != icons.end()) return found->second;
  HICON icon = MakeIcon(xpm);
  // A null result is kept too: an unreadable image is not parsed again.
  icons[xpm.data()] = icon;
  return icon;
}

}  // namespace curvata::win32
