// SPDX-License-Identifier: MIT
#pragma once
// The exceptions of the window framework layer: an error with its message text.

#include <stdexcept>
#include <string>

class xmsg : public std::exception {
 public:
  explicit xmsg(std::string why) : why_(std::move(why)) {}
  const std::string& why() const noexcept { return why_; }
  const char* what() const noexcept override { return why_.c_str(); }

 private:
  std::string why_;
};

// Raised by the layer itself, e.g. for a dialog template that cannot be found.
class TXOwl : public xmsg {
 public:
  using xmsg::xmsg;
};
