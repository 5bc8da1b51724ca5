// SPDX-License-Identifier: MIT
#include "ui/tmainapp.h"

#include "platform/framewindow.h"
#include "resources/resource_ids.h"
#include "ui/tmainwindow.h"

namespace {

// The frame's size at creation; shrink-to-client then fits it around the
// client, so the window on screen is the client's 633 x 423.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 450;
// A title bar with system menu and minimise box, and a border that does not size.
constexpr std::uint32_t kFrameStyle = WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
static_assert(kFrameStyle == 0x004A0000);

}  // namespace

TMainApp::TMainApp(const char* name) : TApplication(name, ::Module, nullptr) {}

TMainApp::~TMainApp() = default;

// The frame owns its client and the application its frame: neither is deleted here.
void TMainApp::InitMainWindow() {
  auto* client = new TMainWindow;
  auto* frame = new TFrameWindow(nullptr, GetName(), client, true, nullptr);
  frame->Attr.W = kFrameWidth;
  frame->Attr.H = kFrameHeight;
  frame->Attr.Style = kFrameStyle;
  frame->SetIcon(this, IDI_ICON1);
  SetMainWindow(frame);
}

// The program's main function, called by the framework's process entry.
// Command-line arguments are accepted and ignored.
int OwlMain(int /*argc*/, char* /*argv*/[]) {
  TMainApp app("Curvata");
  return app.Run();
}
