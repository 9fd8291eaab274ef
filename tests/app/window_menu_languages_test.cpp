// The clock window's menu in every language the program ships: no two items
// share the letter that chooses them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "clock_fixture.h"
#include "tests/support/language_env.h"
#include "tests/support/shipped_languages.h"

namespace {

using WindowMenuLanguages = ClockWindowTest;

TEST_F(WindowMenuLanguages, NoTwoItemsShareALetter) {
    const std::string catalogs = ShippedCatalogs();
    int letters = 0;
    for (const std::string& language : ShippedLanguages()) {
        const std::string locale = language + ".UTF-8";
        // Lives to the end of this pass, so the language is in force when Start builds the menu;
        // the assertion below stops the test if it did not take hold.
        ScopedLanguage chosen({nullptr, nullptr, locale.c_str(), nullptr}, catalogs.c_str());
        ASSERT_EQ(TranslationLanguage(), language);
        Start();
        HMENU menu = GetSystemMenu(Window(), false);
        // Made anew for each language: a letter may recur between languages, not within one menu.
        std::map<unsigned char, std::string> taken;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            const auto at = static_cast<unsigned>(i);
            if (GetMenuState(menu, at, MF_BYPOSITION) & MF_SEPARATOR)
                continue;
            char text[128] = {};
            GetMenuString(menu, at, text, sizeof text, MF_BYPOSITION);
            const unsigned char letter = MnemonicOf(text);
            // An item without a letter fails here and is then skipped, so two such items are not
            // also reported as sharing one.
            EXPECT_NE(letter, 0) << language << ": \"" << text << "\" has no letter";
            if (!letter)
                continue;
            ++letters;
            // emplace keeps the earlier item when the letter is taken, so the message can name
            // both.
            auto [seen, fresh] = taken.emplace(letter, text);
            EXPECT_TRUE(fresh) << language << ": \"" << text << "\" and \"" << seen->second
                               << "\" share the letter " << seen->first;
        }
    }
    // At least 165 letters in all: with no languages listed, the loops would check nothing and
    // pass.
    EXPECT_GE(letters, 11 * 15);
}

} // namespace
