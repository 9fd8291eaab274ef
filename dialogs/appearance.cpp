#include "dialogs/appearance.h"

#include <cstdint>

#include "platform/window/application.h"

bool ColorDisplay = false;
HBRUSH DialogBrush = 0;

namespace {

bool cleanUpInstalled = false;

// Runs at program exit, after every window is gone.
void DeleteDialogBrush() {
    if (DialogBrush != 0)
        DeleteObject(DialogBrush);
    DialogBrush = 0;
}

} // namespace

bool IsColorCount(int reportedColors) {
    return static_cast<std::int16_t>(reportedColors) >= 8;
}

void SetUpAppearance() {
    if (!cleanUpInstalled) {
        InstallExitHandler(DeleteDialogBrush);
        cleanUpInstalled = true;
    }

    HDC screen = GetDC(nullptr);
    ColorDisplay = IsColorCount(GetDeviceCaps(screen, NUMCOLORS));
    ReleaseDC(nullptr, screen);

    DeleteDialogBrush(); // a repeated set-up replaces the brush instead of leaking it
    HINSTANCE instance = GetApplication() != nullptr ? GetApplication()->hInstance : GetInstance();
    HBITMAP pattern = LoadBitmap(instance, "MY_BRUSH");
    DialogBrush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own copy of the pattern
}

void AnswerControlColor(TMessage& msg) {
    if (!ColorDisplay)
        return; // the default answer stands: the system's colours
    const HDC dc = static_cast<HDC>(msg.WParam);
    SetBkColor(dc, RGB(192, 192, 192));
    const HBRUSH brush = HIWORD(static_cast<std::uint64_t>(msg.LParam)) == CTLCOLOR_DLG
                             ? DialogBrush
                             : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    msg.Result = static_cast<LRESULT>(static_cast<std::uint16_t>(brush));
}
