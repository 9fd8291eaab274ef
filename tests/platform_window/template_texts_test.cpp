// Every caption and control text of the program's templates comes through the
// catalog when the window layer makes the dialog: under the catalog made from the
// translation template, where each text is its English behind a marker, each one
// shows the marker. The texts left unmarked are named here, and stay as they are.
#include <set>
#include <string>
#include <utility>

#include "tests/support/language_env.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// The template texts that name something rather than say it, by template and text.
const std::set<std::pair<std::string, std::string>> kUnmarked = {
    {"ORBIS", "Horalux"},      // the program's name, as caption
    {"ABOUT", "ORBIS"},        // an icon's resource name
    {"CUSTOMCITYDLG", "TEST"}, // the name box's placeholder, replaced when it opens
};

class TemplateTexts : public WindowTest {};

TEST_F(TemplateTexts, EveryTextOfEveryTemplateComesThroughTheCatalog) {
    ScopedLanguage marked(ScopedLanguage::German(), HORALUX_TEST_MARKED_TRANSLATIONS);
    int texts = 0;
    for (const DialogTemplate& t : DialogTemplates()) {
        SCOPED_TRACE(t.name);
        HWND dialog = Open(new TDlgWindow(nullptr, t.name))->HWindow;
        auto expect = [&](const std::string& english, const std::string& shown) {
            if (english.empty())
                return;
            ++texts;
            if (kUnmarked.count({t.name, english}))
                EXPECT_EQ(shown, english);
            else
                EXPECT_EQ(shown, ScopedLanguage::kTextMarker + english);
        };
        expect(t.caption, TestSupport::WindowText(dialog));
        const std::vector<HWND> controls = TestSupport::Controls(dialog);
        ASSERT_EQ(static_cast<int>(controls.size()), t.controlCount);
        for (int i = 0; i < t.controlCount; ++i)
            expect(t.controls[i].text, TestSupport::WindowText(controls[static_cast<size_t>(i)]));
        DestroyWindow(dialog);
    }
    // Something was looked at: the templates' own texts, not a handful.
    EXPECT_GT(texts, 50);
}

// Without a catalog for the language every text is the template's own.
TEST_F(TemplateTexts, InEnglishEveryTextIsTheTemplatesOwn) {
    ScopedLanguage c({"de", "C.UTF-8", nullptr, nullptr}, HORALUX_TEST_MARKED_TRANSLATIONS);
    for (const DialogTemplate& t : DialogTemplates()) {
        SCOPED_TRACE(t.name);
        HWND dialog = Open(new TDlgWindow(nullptr, t.name))->HWindow;
        EXPECT_EQ(TestSupport::WindowText(dialog), t.caption);
        const std::vector<HWND> controls = TestSupport::Controls(dialog);
        ASSERT_EQ(static_cast<int>(controls.size()), t.controlCount);
        for (int i = 0; i < t.controlCount; ++i)
            EXPECT_EQ(TestSupport::WindowText(controls[static_cast<size_t>(i)]),
                      t.controls[i].text);
        DestroyWindow(dialog);
    }
}

} // namespace
