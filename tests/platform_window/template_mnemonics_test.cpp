// No two controls of a template share a mnemonic, and none takes the letter of
// the window menu (Alt+W) where the template has one: Alt with a letter then
// always reaches the one control its text names.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "platform/window/window.h"
#include "resources/dialog_template.h"
#include "resources/window_styles.h"

namespace {

// The letter after the first single "&" ("&&" is a plain ampersand); 0 for none.
char MnemonicOf(const char* text) {
    for (const char* p = text; p && p[0] && p[1]; ++p) {
        if (p[0] != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return p[1] == ' ' ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
    }
    return 0;
}

// Buttons (group boxes included) and statics that show their "&" have mnemonics;
// fields and lists do not.
bool HasMnemonic(const ControlTemplate& c) {
    const std::string kind = c.className;
    if (kind == "BUTTON")
        return true;
    return kind == "STATIC" && !(c.style & SS_NOPREFIX) && (c.style & SS_TYPEMASK) != SS_ICON;
}

TEST(TemplateMnemonics, NoLetterServesTwoControlsOrTheMenu) {
    ASSERT_GE(DialogTemplates().size(), 7u);
    const char menuLetter = MnemonicOf(kSystemMenuTitle);
    ASSERT_EQ(menuLetter, 'W');
    int letters = 0;
    for (const DialogTemplate& t : DialogTemplates()) {
        std::map<char, std::string> taken;
        if (t.style & WS_SYSMENU)
            taken[menuLetter] = "the window menu";
        for (int i = 0; i < t.controlCount; ++i) {
            const ControlTemplate& c = t.controls[i];
            const char letter = HasMnemonic(c) ? MnemonicOf(c.text) : 0;
            if (!letter)
                continue;
            ++letters;
            auto [at, fresh] = taken.emplace(letter, c.text);
            EXPECT_TRUE(fresh) << t.name << ": \"" << c.text << "\" and \"" << at->second
                               << "\" share Alt+" << letter;
        }
    }
    EXPECT_GT(letters, 20);
}

} // namespace
