// The simple sorted combo box: order without regard to case, positions returned by
// adding, item data moving with its entry, selection, limit, typing that selects
// the first entry beginning with the text, and what the dialog hears.
#include <string>

#include "window_fixture.h"

using namespace fixture;

namespace {

// Tests a TComboBox object tied to a real control of an open TESTFULL window, so that both the
// calls made through the object and the messages the window hears can be checked.
class ComboBoxTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
        // Made without a parent, so no window deletes it and TearDown has to. The 40 counts the
        // terminating null, which leaves 39 characters for typing.
        combo = new TComboBox(nullptr, kCombo, 40);
        // Bound by hand to the open window's control, as SetupWindow would.
        combo->HWindow = GetDlgItem(window->HWindow, kCombo);
        // Drops whatever was noted while the window opened, so that the tests count only what they
        // cause themselves.
        log.clear();
    }
    void TearDown() override {
        // The control belongs to the dialog window. The handle is cleared before the delete so
        // that the destructor has no control to act on.
        combo->HWindow = nullptr;
        delete combo;
        WindowTest::TearDown();
    }
    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (int i = 0; i < combo->GetCount(); ++i)
            items.push_back(TestSupport::ItemText(combo->HWindow, i));
        return items;
    }
    // Holds the commands of the whole window, not just those of the combo box; a test that moves
    // the focus between controls has to filter by id.
    std::vector<Note> Notes() const { return Only(log, WM_COMMAND); }
    RecordingWindow* window = nullptr;
    TComboBox* combo = nullptr;
};

TEST_F(ComboBoxTest, AddingReturnsTheSortedPositionWithoutRegardToCase) {
    struct Step {
        const char* text;
        int position;
    };
    // Each position holds at the moment of adding. "Albany, GA" lands at 1, after "415 Palo Alto"
    // and before "albany, NY". "ALBANY, NY" equals "albany, NY" when case is ignored and goes
    // behind it, at 3: equal entries keep the order in which they were added.
    const Step steps[] = {{"Paris, France (33)", 0}, {"albany, NY (518)", 0},
                          {"415 Palo Alto", 0},      {"Zurich", 3},
                          {"Albany, GA (912)", 1},   {"ALBANY, NY (518)", 3}};
    for (const Step& s : steps)
        EXPECT_EQ(combo->AddString(s.text), s.position) << s.text;
    EXPECT_EQ(Items(),
              (std::vector<std::string>{"415 Palo Alto", "Albany, GA (912)", "albany, NY (518)",
                                        "ALBANY, NY (518)", "Paris, France (33)", "Zurich"}));
    EXPECT_TRUE(Notes().empty()); // the program's own changes are not reported
}

TEST_F(ComboBoxTest, ItemDataMovesWithItsEntry) {
    int p = combo->AddString("Tokyo");
    combo->SetItemData(p, 7);
    p = combo->AddString("Berlin");
    combo->SetItemData(p, -1);
    p = combo->AddString("Cairo");
    // A value wider than 16 bits must come back whole.
    combo->SetItemData(p, 0x12345678);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Berlin", "Cairo", "Tokyo"}));
    // The stored -1 has the same value as CB_ERR, so the result alone cannot tell this entry's
    // data from a failed call.
    EXPECT_EQ(combo->GetItemData(0), -1);
    EXPECT_EQ(combo->GetItemData(1), 0x12345678);
    EXPECT_EQ(combo->GetItemData(2), 7);
    // With three entries, index 3 is one past the end: both reading and writing there fail.
    EXPECT_EQ(combo->GetItemData(3), CB_ERR);
    EXPECT_EQ(combo->SetItemData(3, 1), CB_ERR);
}

TEST_F(ComboBoxTest, SelectionAndResetContent) {
    EXPECT_EQ(combo->GetSelIndex(), -1);
    combo->AddString("Berlin");
    combo->AddString("Tokyo");
    EXPECT_EQ(combo->SetSelIndex(1), 1);
    EXPECT_EQ(TestSupport::WindowText(combo->HWindow), "Tokyo");
    combo->AddString("Cairo"); // lands before the selection, which follows its entry
    // Cairo sorts between Berlin and Tokyo, so the selected Tokyo moves from 1 to 2.
    EXPECT_EQ(combo->GetSelIndex(), 2);
    // An index out of range not only fails but also removes the selection that was there.
    EXPECT_EQ(combo->SetSelIndex(5), CB_ERR);
    EXPECT_EQ(combo->GetSelIndex(), -1);
    // Selects again, so that ClearList has a selection to drop.
    combo->SetSelIndex(0);
    combo->ClearList();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(combo->GetSelIndex(), -1);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ComboBoxTest, TypingSelectsTheFirstEntryBeginningWithTheText) {
    // Sorted, these stand as Albany, GA (0), Albany, NY (1), Alberta (2), albuquerque (3) and
    // Boston (4).
    const char* entries[] = {"Albany, GA", "Albany, NY", "Alberta, Edmonton", "Boston",
                             "albuquerque"};
    for (const char* e : entries)
        combo->AddString(e);
    struct Case {
        const char* typed;
        int selection;
    };
    // Each row types one more character onto the text before it.
    const Case cases[] = {{"a", 0}, {"l", 0}, {"b", 0}, {"e", 2}, {"x", -1}};
    std::string text;
    // "a", "al" and "alb" all stop at entry 0, the first that begins with them. "albe" moves on to
    // Alberta at 2, and "albex" begins no entry, so the selection goes to -1 while the typed text
    // stays.
    for (const Case& c : cases) {
        log.clear();
        TestSupport::TypeText(combo->HWindow, c.typed);
        text += c.typed;
        EXPECT_EQ(TestSupport::WindowText(combo->HWindow), text);
        EXPECT_EQ(combo->GetSelIndex(), c.selection) << text;
        // Reported once per keystroke, with the selection already there.
        auto notes = Notes();
        // Asserted, not just expected, because the next lines read notes[0].
        ASSERT_EQ(notes.size(), 1u) << text;
        EXPECT_EQ(notes[0].wParam, static_cast<WPARAM>(kCombo));
        EXPECT_EQ(notes[0].code, CBN_EDITCHANGE);
    }
    // Deleting the text back to nothing selects nothing.
    for (size_t i = 0; i < text.size(); ++i)
        TestSupport::PressKey(combo->HWindow, VK_BACK);
    EXPECT_EQ(TestSupport::WindowText(combo->HWindow), "");
    EXPECT_EQ(combo->GetSelIndex(), -1);
}

// Reads the search list when it hears of it, as the clock window does.
class Reader : public TDlgWindow {
  public:
    Reader() : TDlgWindow(nullptr, "TESTFULL") {
        // Having the window as its parent, the list is bound to the control when the window is set
        // up, and is deleted with it.
        List = new TComboBox(this, kCombo, 40);
        OnControl(kCombo, &Reader::Heard);
    }
    // Records the state at the very moment the notification arrives, not afterwards. The
    // notification code is in the high word of LParam; without a selection the data is noted as -1
    // and the list is not asked.
    void Heard(TMessage& msg) {
        int selection = List->GetSelIndex();
        seen.push_back({HIWORD(static_cast<std::uint64_t>(msg.LParam)), selection,
                        selection >= 0 ? List->GetItemData(selection) : -1});
        DefWndProc(msg);
    }
    struct Heard_ {
        unsigned code;
        int selection;
        std::int32_t data;
    };
    std::vector<Heard_> seen;
    TComboBox* List;
};

TEST_F(ComboBoxTest, TheNotificationFindsTheNewSelectionInPlace) {
    auto* reader = Open(new Reader);
    // Albany is added second but sorts first, which pushes Boston to index 1. Typing "b" must
    // therefore report selection 1 with Boston's data, 40; an old selection or the data of the
    // wrong entry would show.
    for (auto [text, data] : {std::pair{"Boston", 40}, std::pair{"Albany", 41}}) {
        int p = reader->List->AddString(text);
        reader->List->SetItemData(p, data);
    }
    // Forgets anything heard while opening and filling, so that exactly one entry is left by the
    // keystroke.
    reader->seen.clear();
    TestSupport::TypeText(reader->List->HWindow, "b");
    ASSERT_EQ(reader->seen.size(), 1u);
    EXPECT_EQ(reader->seen[0].code, CBN_EDITCHANGE);
    EXPECT_EQ(reader->seen[0].selection, 1);
    EXPECT_EQ(reader->seen[0].data, 40);
}

TEST_F(ComboBoxTest, EditLimitHoldsTyping) {
    combo->SetupWindow(); // limits the edit field to 39 characters
    // Six characters more than the limit; the surplus is dropped and the first 39 stay.
    std::string typed(45, 'x');
    TestSupport::TypeText(combo->HWindow, typed.c_str());
    EXPECT_EQ(TestSupport::WindowText(combo->HWindow).size(), 39u);
}

TEST_F(ComboBoxTest, ChoosingInTheListIsReported) {
    for (const char* e : {"Berlin", "Cairo", "Tokyo"})
        combo->AddString(e);
    TestSupport::ClickItem(combo->HWindow, 1);
    EXPECT_EQ(combo->GetSelIndex(), 1);
    EXPECT_EQ(TestSupport::WindowText(combo->HWindow), "Cairo");
    TestSupport::PressKey(combo->HWindow, VK_DOWN);
    EXPECT_EQ(combo->GetSelIndex(), 2);
    EXPECT_EQ(TestSupport::WindowText(combo->HWindow), "Tokyo");
    std::vector<unsigned> codes;
    for (const Note& n : Notes())
        codes.push_back(n.code);
    // The mouse and the arrow key each report one CBN_SELCHANGE. The edit text changes too, but no
    // CBN_EDITCHANGE is sent for it.
    EXPECT_EQ(codes, (std::vector<unsigned>{CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, FocusIsReported) {
    // The combo box has the focus after opening, so moving to OK gives the CBN_KILLFOCUS and
    // moving back the CBN_SETFOCUS.
    SetFocus(GetDlgItem(window->HWindow, IDOK));
    SetFocus(combo->HWindow);
    std::vector<unsigned> codes;
    for (const Note& n : Notes())
        if (n.wParam == static_cast<WPARAM>(kCombo))
            codes.push_back(n.code);
    EXPECT_EQ(codes, (std::vector<unsigned>{CBN_KILLFOCUS, CBN_SETFOCUS}));
}

TEST_F(ComboBoxTest, ManyEntriesStaySorted) {
    // Enough entries to need several blocks of the list's storage.
    for (int i = 0; i < 3000; ++i) {
        // 7919 and 3000 share no factor, so each key from 0 to 2999 comes up exactly once, in
        // scattered order: 0, 1919, 838 and so on.
        int key = (i * 7919) % 3000;
        char text[16];
        // Padding to five digits makes text order the same as number order. The letter's case
        // alternates with the key, so a sort that minded case would put all even keys before the
        // odd ones.
        std::snprintf(text, sizeof text, "%c%05d", (key % 2) ? 'a' : 'A', key);
        int p = combo->AddString(text);
        combo->SetItemData(p, key);
    }
    ASSERT_EQ(combo->GetCount(), 3000);
    // Data equal to the index proves two things at once: the order is right, and each value stayed
    // with its text through all the insertions.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(combo->GetItemData(i), i) << i;
    // Key 1234 is even and was stored as "A01234", so finding it by "a01234" shows that the search
    // ignores case. The typed "A02999" below does the same for an odd key.
    EXPECT_EQ(combo->FindString("a01234"), 1234);
    TestSupport::TypeText(combo->HWindow, "A02999");
    EXPECT_EQ(combo->GetSelIndex(), 2999);
}

} // namespace
