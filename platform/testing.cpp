// SPDX-License-Identifier: MIT
// What the window tests' interface (testing.h) needs of no toolkit: the
// image type and the command tap. Each backend's testing.cpp does the rest.
#include "platform/testing.h"

#include "platform/windowimpl.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace curvata::testing {

Image::Image(int width, int height, std::vector<Rgb> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width < 0 || height < 0 || pixels_.size() != std::size_t(width) * std::size_t(height))
    throw std::invalid_argument("Image: the pixels do not fill the size");
}

Rgb Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("Image::at(" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside " + std::to_string(width_) + " x " +
                            std::to_string(height_));
  return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

CommandTap::CommandTap(Seen seen) : previous_(SetCommandObserver(std::move(seen))) {}

CommandTap::~CommandTap() { SetCommandObserver(std::move(previous_)); }

}  // namespace curvata::testing
