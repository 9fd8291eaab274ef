// Message boxes and the beep without the screen: the responder answers and records,
// and the window layer's presenter (when installed) puts the real box up.
#include "platform/core/message_box.h"

#include <cstdio>
#include <deque>

namespace {

std::deque<int> g_answers;
std::vector<ShownMessageBox> g_shown;
int g_beeps = 0;
MessageBoxPresenter g_presenter = nullptr;
BeepPresenter g_beepPresenter = nullptr;

constexpr unsigned kButtonsMask = 0x000F;

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, unsigned type) {
    g_shown.push_back({owner, text ? text : "", caption ? caption : "", type});
    if (!g_answers.empty()) {
        int answer = g_answers.front();
        g_answers.pop_front();
        return answer;
    }
    if (g_presenter)
        return g_presenter(owner, text ? text : "", caption ? caption : "", type);
    // No screen to ask on: tell standard error and answer as Escape would.
    if (caption && *caption)
        std::fprintf(stderr, "Horalux: %s: %s\n", caption, text ? text : "");
    else
        std::fprintf(stderr, "Horalux: %s\n", text ? text : "");
    return (type & kButtonsMask) == MB_YESNO ? IDNO : IDCANCEL;
}

void MessageBeep(int type) {
    ++g_beeps;
    if (g_beepPresenter)
        g_beepPresenter(type);
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    g_presenter = presenter;
}

void SetBeepPresenter(BeepPresenter presenter) {
    g_beepPresenter = presenter;
}

namespace MessageBoxResponder {
void Answer(std::vector<int> results) {
    for (int r : results)
        g_answers.push_back(r);
}

const std::vector<ShownMessageBox>& Shown() {
    return g_shown;
}

void Clear() {
    g_answers.clear();
    g_shown.clear();
    g_beeps = 0;
}

int Beeps() {
    return g_beeps;
}
} // namespace MessageBoxResponder
