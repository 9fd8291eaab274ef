#include "session.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/clock_app.h"
#include "app/clock_commands.h"
#include "platform/core/message_box.h"
#include "platform/window/application.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"

namespace {

// Pixels of the line dark enough to be its text (the line itself is light grey).
int InkPixels(const TestSupport::Picture& picture) {
    int ink = 0;
    for (std::uint32_t p : picture.rgb)
        ink += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    return ink;
}

void Report(TClockApp& app) {
    const HWND w = app.MainWindow ? app.MainWindow->HWindow : nullptr;
    if (!w)
        return;
    // The server maps the window and asks for its picture in its own time.
    for (int waited = 0; waited < 15000 && !TestSupport::IsExposed(w); waited += 50)
        TestSupport::ProcessEventsFor(50);
    std::printf("platform %s\n", TestSupport::PlatformName().c_str());
    std::printf("exposed %s\n", TestSupport::IsExposed(w) ? "yes" : "no");
    if (TestSupport::PlatformName() == "xcb") {
        // The class the desktop entry's StartupWMClass names, as the X server has it.
        const std::string command =
            "xprop -id " + std::to_string(TestSupport::NativeWindowId(w)) + " WM_CLASS";
        std::string answer;
        if (FILE* xprop = popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, xprop))
                answer += buffer;
            pclose(xprop);
        }
        std::printf("%s", answer.empty() ? "no WM_CLASS\n" : answer.c_str());
    }
    // Chosen with the mouse: Qt's Wayland input method needs a seat with a
    // keyboard for key events, which a compositor without a screen has not got.
    const HWND list = GetDlgItem(w, kSearchListId);
    const int count = static_cast<int>(SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (TestSupport::ItemText(list, i) == "Albany, NY, New York (518)") {
            TestSupport::ClickItem(list, i);
            break;
        }
    TestSupport::ProcessEventsFor(100);
    const HWND line = GetDlgItem(w, kDisplayLineId);
    std::printf("line %s\n", TestSupport::WindowText(line).c_str());
    std::printf("ink %s\n", InkPixels(TestSupport::Grab(line)) > 20 ? "yes" : "no");
    std::fflush(stdout);
    MessageBoxResponder::Answer({IDNO});
    PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace

int RunClockSession() {
    int status = -1;
    {
        TClockApp app;
        if (app.Status == 0) {
            InitialiseModules();
            TestSupport::RunLater(0, [&app] { Report(app); });
        }
        status = app.Run();
    }
    RunExitHandlers();
    return status;
}
