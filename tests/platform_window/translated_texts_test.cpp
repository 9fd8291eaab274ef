// The window layer's own texts in the user's language: the system menu and the
// message box buttons in the tests' German, with the keys that press them, and
// the same windows in English under the C locale.
#include "tests/support/language_env.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

using Texts = std::vector<std::string>;

class TranslatedTextsTest : public WindowTest {
  protected:
    Texts MenuItems(HWND window) {
        Texts texts;
        HMENU menu = GetSystemMenu(window, false);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64];
            GetMenuString(menu, static_cast<unsigned>(i), text, sizeof text, MF_BYPOSITION);
            if (!(GetMenuState(menu, static_cast<unsigned>(i), MF_BYPOSITION) & MF_SEPARATOR))
                texts.push_back(text);
        }
        return texts;
    }

    // The buttons of a box of `type`, read while it is up; Escape then ends it.
    Texts Buttons(unsigned type) {
        Texts buttons;
        TestSupport::RunLater(0, [&buttons] {
            HWND box = TestSupport::CurrentModalWindow();
            buttons = TestSupport::MessageBoxButtons(box);
            TestSupport::PressKey(box, VK_ESCAPE);
        });
        MessageBox(nullptr, "Question", "", type);
        return buttons;
    }
};

TEST_F(TranslatedTextsTest, TheSystemMenuInGerman) {
    ScopedLanguage german(ScopedLanguage::German());
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    EXPECT_EQ(MenuItems(w->HWindow), (Texts{"&Wiederherstellen", "Mi&nimieren",
                                            "&Schlie\xDF"
                                            "en"}));
    EXPECT_EQ(TestSupport::SystemMenuTitle(w->HWindow), "&Fenster");
    // The item still gives its command.
    log.clear();
    TestSupport::ChooseSystemMenuItem(w->HWindow, SC_MINIMIZE);
    TestSupport::ProcessEvents();
    EXPECT_TRUE(IsIconic(w->HWindow));
}

TEST_F(TranslatedTextsTest, TheSystemMenuInEnglishUnderTheCLocale) {
    ScopedLanguage c({"de", "C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"});
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    EXPECT_EQ(MenuItems(w->HWindow), (Texts{"&Restore", "Mi&nimize", "&Close"}));
    EXPECT_EQ(TestSupport::SystemMenuTitle(w->HWindow), "&Window");
}

TEST_F(TranslatedTextsTest, MessageBoxButtonsInGermanAndEnglish) {
    {
        ScopedLanguage german(ScopedLanguage::German());
        EXPECT_EQ(Buttons(MB_YESNOCANCEL), (Texts{"&Ja", "&Nein", "Abbrechen"}));
        EXPECT_EQ(Buttons(MB_YESNO), (Texts{"&Ja", "&Nein"}));
        EXPECT_EQ(Buttons(MB_OK), (Texts{"\xDC"
                                         "bernehmen"}));
        EXPECT_EQ(Buttons(MB_OKCANCEL), (Texts{"\xDC"
                                               "bernehmen",
                                               "Abbrechen"}));
    }
    EXPECT_EQ(Buttons(MB_YESNOCANCEL), (Texts{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(Buttons(MB_OK), (Texts{"OK"}));
}

// The answers come from the buttons' roles, not their texts: Enter, Escape and
// the German mnemonics answer as the English ones do.
TEST_F(TranslatedTextsTest, GermanButtonsAnswerByKey) {
    ScopedLanguage german(ScopedLanguage::German());
    struct Case {
        unsigned type;
        int key;
        unsigned modifiers;
        int expected;
    };
    const Case cases[] = {{MB_YESNOCANCEL, VK_RETURN, 0, IDYES},
                          {MB_YESNOCANCEL, VK_ESCAPE, 0, IDCANCEL},

                          {MB_YESNO, VK_ESCAPE, 0, IDNO},
                          {MB_OK, VK_RETURN, 0, IDOK}};
    for (const Case& c : cases) {
        TestSupport::RunLater(0, [c] {
            TestSupport::PressKey(TestSupport::CurrentModalWindow(), c.key, c.modifiers);
        });
        EXPECT_EQ(MessageBox(nullptr, "Frage", "", c.type), c.expected)
            << "type " << c.type << " key " << c.key;
    }
}

} // namespace
