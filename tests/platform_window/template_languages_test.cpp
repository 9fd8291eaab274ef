// Every template in every language the program ships (po/LINGUAS, the build
// tree's catalogs): no two controls share a mnemonic, and each caption of a
// static, button, check box or group box fits its control in the dialog font, on
// its one line or, for a static of several lines, wrapped within its height, at 1x.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/gdi.h"
#include "tests/support/language_env.h"
#include "tests/support/shipped_languages.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// The text as shown: "&" marks dropped, "&&" one ampersand.
std::string Shown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

int WidthOf(HDC dc, const std::string& text) {
    return static_cast<int>(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())) &
                            0xFFFF);
}

// The lines a static of `width` pixels wraps `text` into, breaking at spaces.
int WrappedLines(HDC dc, const std::string& text, int width, int* widest) {
    int lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph, '\n');) {
        std::istringstream words(paragraph);
        std::string line;
        ++lines;
        for (std::string w; words >> w;) {
            const std::string longer = line.empty() ? w : line + " " + w;
            if (!line.empty() && WidthOf(dc, longer) > width) {
                ++lines;
                *widest = std::max(*widest, WidthOf(dc, line));
                line = w;
            } else {
                line = longer;
            }
        }
        *widest = std::max(*widest, WidthOf(dc, line));
    }
    return lines;
}

// Room a button's frame, a check box's or radio button's mark and a group
// box's frame take beside the text, in pixels at 1x.
int RoomBeside(const ControlTemplate& c) {
    if (std::string(c.className) != "BUTTON")
        return 0;
    switch (c.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return 20;
    case BS_GROUPBOX:
        return 16;
    default:
        return 6;
    }
}

bool ShowsText(const ControlTemplate& c) {
    const std::string kind = c.className;
    if (kind == "BUTTON")
        return true;
    return kind == "STATIC" && (c.style & SS_TYPEMASK) != SS_ICON;
}

// Controls a dialog moves when it opens, where they stand then (dialog units):
// the location editor gives its code label the free room on its row.
struct Moved {
    const char* templateName;
    int id;
    RECT at;
};
const Moved kMovedOnOpening[] = {{"CUSTOMCITYDLG", 304, {122, 35, 214, 43}}};

void MoveAsItsDialogDoes(HWND dialog, const DialogTemplate& t) {
    for (const Moved& m : kMovedOnOpening) {
        if (std::string(m.templateName) != t.name)
            continue;
        RECT at = m.at;
        MapDialogRect(dialog, &at);
        MoveWindow(GetDlgItem(dialog, m.id), at.left, at.top, at.right - at.left,
                   at.bottom - at.top, true);
    }
}

class TemplateLanguages : public WindowTest {};

TEST_F(TemplateLanguages, TextsFitAndMnemonicsDifferInEveryLanguage) {
    const std::vector<std::string> languages = ShippedLanguages();
    ASSERT_GE(languages.size(), 11u);
    const std::string catalogs = ShippedCatalogs();
    int measured = 0;
    for (const std::string& language : languages) {
        const std::string locale = language + ".UTF-8";
        ScopedLanguage chosen({nullptr, nullptr, locale.c_str(), nullptr}, catalogs.c_str());
        ASSERT_EQ(TranslationLanguage(), language);
        for (const DialogTemplate& t : DialogTemplates()) {
            HWND dialog = Open(new TDlgWindow(nullptr, t.name))->HWindow;
            const std::vector<HWND> controls = TestSupport::Controls(dialog);
            ASSERT_EQ(static_cast<int>(controls.size()), t.controlCount) << t.name;
            MoveAsItsDialogDoes(dialog, t);
            std::map<unsigned char, std::string> taken;
            if (t.style & WS_SYSMENU)
                taken[MnemonicOf(TranslatedIn("window menu", kSystemMenuTitle))] =
                    "the window menu";
            for (int i = 0; i < t.controlCount; ++i) {
                const ControlTemplate& c = t.controls[i];
                HWND control = controls[static_cast<size_t>(i)];
                const std::string text = TestSupport::WindowText(control);
                if (!ShowsText(c) || text.empty())
                    continue;
                const std::string where = language + ", " + t.name + ", control " +
                                          std::to_string(c.id) + " \"" + text + "\"";
                const bool prefixed =
                    !(c.style & SS_NOPREFIX) || std::string(c.className) != "STATIC";
                if (const unsigned char letter = prefixed ? MnemonicOf(text) : 0) {
                    auto [at, fresh] = taken.emplace(letter, text);
                    EXPECT_TRUE(fresh)
                        << where << " and \"" << at->second << "\" share Alt+" << letter;
                }
                RECT box{};
                GetClientRect(control, &box);
                const int width = box.right - box.left - RoomBeside(c);
                const int height = box.bottom - box.top;
                HDC dc = GetDC(control);
                const std::string shown = prefixed ? Shown(text) : text;
                const int lineHeight = static_cast<int>(GetTextExtent(dc, "Ag", 2) >> 16);
                ++measured;
                if (std::string(c.className) == "STATIC" && height >= 2 * lineHeight) {
                    int widest = 0;
                    const int lines = WrappedLines(dc, shown, width, &widest);
                    EXPECT_LE(lines * lineHeight, height)
                        << where << ": " << lines << " lines of " << lineHeight
                        << " px in a static " << width << " x " << height << " px";
                    EXPECT_LE(widest, width) << where << ": a word " << widest
                                             << " px wide in a static " << width << " px wide";
                } else {
                    EXPECT_LE(WidthOf(dc, shown), width)
                        << where << ": " << WidthOf(dc, shown) << " px wide, the control gives "
                        << width << " px";
                }
                ReleaseDC(control, dc);
            }
            DestroyWindow(dialog);
        }
    }
    EXPECT_GT(measured, 40 * static_cast<int>(languages.size()));
}

} // namespace
