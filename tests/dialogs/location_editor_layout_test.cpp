// The location editor as it stands on the screen: the code label, which is
// wider than its template gives it so that its text fits the dialog font,
// stays inside the dialog, meets no other control and shows its text on one line.

#include <algorithm>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/location_editor.h"
#include "resources/dialog_template.h"
#include "tests/support/rects.h"

namespace {

// Text ink: dark on the light backgrounds of both looks.
bool IsInk(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
}

using LocationEditorLayoutTest = DialogTest;

TEST_F(LocationEditorLayoutTest, CodeLabelFitsBesideItsNeighbours) {
    const DialogTemplate* t = FindDialogTemplate("CUSTOMCITYDLG");
    ASSERT_NE(t, nullptr);
    Run(new TLocationEditor(&Parent(), Parent()), [&](HWND d) {
        TestSupport::ProcessEvents();
        RECT client{};
        GetClientRect(d, &client);
        const RECT label = WindowRectInClient(d, GetDlgItem(d, kEditorCodeLabelId));
        SCOPED_TRACE("label " + Describe(label));
        EXPECT_GE(label.left, 0);
        EXPECT_GE(label.top, 0);
        EXPECT_LE(label.right, client.right);
        EXPECT_LE(label.bottom, client.bottom);
        const int height = label.bottom - label.top;
        int bandBottom = label.bottom + height; // the second line, short of any control below
        for (int i = 0; i < t->controlCount; ++i) {
            const int id = t->controls[i].id;
            if (id == kEditorCodeLabelId || id == -1)
                continue;
            const RECT other = WindowRectInClient(d, GetDlgItem(d, id));
            EXPECT_FALSE(Overlap(label, other)) << "meets control " << id << " " << Describe(other);
            if (other.left < label.right && label.left < other.right && other.top >= label.bottom)
                bandBottom = std::min(bandBottom, static_cast<int>(other.top));
        }
        ASSERT_GT(bandBottom, label.bottom + height / 2);

        // The text fits on the label's one line: given room for a second line,
        // the label shows nothing there (a static wraps the words that do not
        // fit, and the template's height would cut them off).
        MoveWindow(GetDlgItem(d, kEditorCodeLabelId), label.left, label.top,
                   label.right - label.left, 2 * height, true);
        TestSupport::ProcessEvents();
        const TestSupport::Picture picture = TestSupport::Grab(d);
        int firstLine = 0, secondLine = 0;
        for (int y = label.top; y < bandBottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                if (IsInk(picture.At(x, y)))
                    ++(y < label.bottom ? firstLine : secondLine);
        EXPECT_GT(firstLine, 0) << "the label shows no text";
        EXPECT_EQ(secondLine, 0) << "part of the text wraps onto a second line";
        PressKey(d, VK_ESCAPE);
    });
}

} // namespace
