#pragma once
// Message boxes and the standard beep (message_box.cpp). With windows, the
// window layer shows them (platform/window/message_box_window.cpp installs its
// presenters).
//
// Test seam: a responder answers the next boxes without showing them and
// records every box asked for (shown or answered).

#include <string>
#include <vector>

#include "platform/core/messages.h"

// Shows a modal box owned by `owner` (may be nullptr) with `text`, `caption`
// (empty allowed), no icon and the buttons of `type` (MB_OK, MB_YESNO or
// MB_YESNOCANCEL). Returns IDOK, IDYES, IDNO or IDCANCEL; Escape answers Cancel
// (for MB_YESNO: No).
int MessageBox(HWND owner, const char* text, const char* caption, unsigned type);

// The standard beep (type -1: the speaker's plain beep).
void MessageBeep(int type);

struct ShownMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    unsigned type;
};

namespace MessageBoxResponder {
// Queues answers: each following box takes the next answer and is not shown.
void Answer(std::vector<int> results);
// Every box asked for since the last Clear, in order.
const std::vector<ShownMessageBox>& Shown();
// Forgets queued answers and the record.
void Clear();
// Number of beeps since the last Clear.
int Beeps();
} // namespace MessageBoxResponder

// Installed by the window layer: puts a real box on the screen. Without one (no
// window layer running), a box that the responder does not answer is written to
// standard error and answers IDCANCEL (IDNO for MB_YESNO, which has no Cancel).
using MessageBoxPresenter = int (*)(HWND owner, const char* text, const char* caption,
                                    unsigned type);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
using BeepPresenter = void (*)(int type);
void SetBeepPresenter(BeepPresenter presenter);
