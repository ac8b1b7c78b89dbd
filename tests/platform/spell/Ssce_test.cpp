/*
 * Exercises the spell-check calls at two levels: the word scan, which moves a cursor through a
 * text and reports one unknown word per call, and the modal dialog that walks the unknown words of
 * an edit control. The Hunspell tests need the installed en_US dictionary and are skipped without
 * it; the session tests install small fake dictionaries instead. Dictionary and session are shared
 * by the whole process, so a test that installs a fake puts the default back at its end.
 */
#include "platform/spell/Ssce.h"

#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_Defs.h"
#include "resources/Res_Dialog_Template.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The unknown words of a text, as repeated calls from cursor 0 report them.
std::vector<std::string> unknown_words(const std::string& text) {
    std::vector<std::string> words;
    std::int32_t cursor = 0;
    std::array<char, 64> word{};
    std::array<char, 64> other{};
    // The limit ends the loop even if a faulty scan stops moving the cursor and reports the same
    // word again and again.
    for (int guard = 0; guard < 100; ++guard) {
        const std::int16_t result = SSCE_CheckString(SSCE_GetSid(), text.c_str(), &cursor,
                                                     word.data(), 64, other.data(), 64);
        // Negative results are errors; they end the list just as the end of the text does, so a
        // caller sees the words found up to then.
        if (result < 0 || result == ssce::end_of_text) {
            break;
        }
        EXPECT_NE(result & ssce::questionable, 0);
        words.emplace_back(word.data());
    }
    return words;
}

class Hunspell_Test : public ::testing::Test {
protected:
    // Null drops a fake dictionary left by another test. A skip returns from SetUp at once, so no
    // session is opened and the test body doesn't run.
    void SetUp() override {
        set_spell_dictionary(nullptr);
        if (!std::filesystem::exists("/usr/share/hunspell/en_US.dic")) {
            GTEST_SKIP() << "the en_US dictionary (hunspell-en-us) is not installed";
        }
        ASSERT_GE(SSCE_OpenSession(), 0);
    }
};

TEST_F(Hunspell_Test, CheckStringReportsEachUnknownWordFromTheCursor) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // Words are expected in text order and in their original spelling. "don't" counts as one known
    // word, so the apostrophe must not split it.
    const std::vector<Case> cases = {
        {"", {}},
        {"The order is checked and packed.", {}},
        {"The ordr is checked.", {"ordr"}},
        {"Recieve teh order, then shipp it; don't wait.", {"Recieve", "teh", "shipp"}},
        // Letters of the code page stay inside their word.
        {"Caf\xE9 menus", {"Caf\xE9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unknown_words(c.text), c.words) << c.text;
    }
}

TEST_F(Hunspell_Test, CheckStringCutsTheWordToItsBufferAndRefusesBadCalls) {
    std::int32_t cursor = 0;
    std::array<char, 4> word{};
    std::array<char, 64> other{};
    // Four bytes hold "xyz" and the terminator. The cursor still moves past all six letters;
    // stopping at 3 would make the next call report "yzq" as a word of its own.
    EXPECT_EQ(SSCE_CheckString(SSCE_GetSid(), "xyzzyq", &cursor, word.data(), 4, other.data(), 64),
              ssce::questionable);
    EXPECT_EQ(std::string(word.data()), "xyz");
    EXPECT_EQ(cursor, 6);
    cursor = 0;
    EXPECT_EQ(SSCE_CheckString(SSCE_GetSid(), nullptr, &cursor, word.data(), 4, nullptr, 0),
              ssce::bad_argument);
    EXPECT_EQ(SSCE_CheckString(99, "text", &cursor, word.data(), 4, nullptr, 0), ssce::no_session);
    cursor = 1000; // past the end: nothing more
    EXPECT_EQ(SSCE_CheckString(SSCE_GetSid(), "teh", &cursor, word.data(), 4, nullptr, 0),
              ssce::end_of_text);
}

// A dictionary that cannot be loaded opens no session.
class Missing_Dictionary final : public Spell_Dictionary {
public:
    bool load() override { return false; }
    bool knows(std::string_view) override { return true; }
    std::vector<std::string> suggest(std::string_view) override { return {}; }
};

// Knows nothing, and cannot check a text that begins with "?".
class Picky_Dictionary final : public Spell_Dictionary {
public:
    bool load() override { return true; }
    bool knows(std::string_view) override { return false; }
    std::vector<std::string> suggest(std::string_view) override { return {}; }
    // The empty test must come first, since an empty view has no character 0 to look at.
    bool can_check(std::string_view text) override { return text.empty() || text[0] != '?'; }
};

TEST(Spell_Session, ATextTheDictionaryCannotCheckIsAnErrorForThatTextOnly) {
    set_spell_dictionary(std::make_unique<Picky_Dictionary>());
    const std::int16_t session = SSCE_OpenSession();
    ASSERT_GE(session, 0);
    // Starting at 2 rather than 0 shows that a failed check leaves the cursor alone instead of
    // resetting it.
    std::int32_t cursor = 2;
    std::array<char, 64> word{};
    EXPECT_EQ(SSCE_CheckString(session, "? any", &cursor, word.data(), 64, nullptr, 0),
              ssce::check_failed);
    EXPECT_EQ(cursor, 2);
    cursor = 0;
    // The same session goes on working after the failed text.
    EXPECT_EQ(SSCE_CheckString(session, "any", &cursor, word.data(), 64, nullptr, 0),
              ssce::questionable);
    EXPECT_EQ(std::string(word.data()), "any");
    set_spell_dictionary(nullptr);
}

TEST(Spell_Session, NoDictionaryNoSession) {
    set_spell_dictionary(std::make_unique<Missing_Dictionary>());
    // A failed open must leave no current session behind, and the dialog call then answers the
    // same code even with a null owner and edit.
    EXPECT_EQ(SSCE_OpenSession(), ssce::no_session);
    EXPECT_EQ(SSCE_GetSid(), ssce::no_session);
    EXPECT_EQ(SSCE_CheckCtrlDlg(nullptr, nullptr, 0), ssce::no_session);
    set_spell_dictionary(nullptr);
}

// A dialog holding one multi-line edit, for the interactive check.
constexpr auto kEditControls = std::to_array<Res_Control>({
    {105, Res_Control_Kind::multiline_edit, ""},
    {1, Res_Control_Kind::default_button, "OK"},
});
constexpr Res_Dialog kEditDialog{9401, "Text", kEditControls};

TEST_F(Hunspell_Test, TheCheckDialogReplacesIgnoresAndCancels) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver([&](const std::string& f) { failures.push_back(f); });
    TDialog owner(nullptr, kEditDialog);
    ASSERT_TRUE(owner.Create());
    TEdit* edit = owner.edit(105);
    edit->SetText("Recieve teh ordr today");
    // Clears the flag after the text is set, so that IsModified below tells only of changes made
    // by the check.
    edit->ClearModify();
    // The scripts are queued before the call because the check is modal and returns only when it
    // is finished. They are used in order, one for each unknown word.
    driver.script(ssce::check_dialog_id, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(ssce::word_id), "Recieve");
        // The replacement field opens with a suggestion already filled in, so a click on replace
        // is enough.
        EXPECT_EQ(p.dialog().GetDlgItemText(ssce::replacement_id), "Receive");
        std::filesystem::create_directories("screenshots");
        (void)p.dialog().widget()->grab().save("screenshots/spell_check_dialog.png");
        p.click(ssce::replace_id);
    });
    driver.script(ssce::check_dialog_id, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(ssce::word_id), "teh");
        // Ignoring leaves "teh" in the text and goes on to the next word.
        p.click(ssce::ignore_id);
    });
    driver.script(ssce::check_dialog_id, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(ssce::word_id), "ordr");
        // Typed text takes the place of the suggestion.
        p.type(ssce::replacement_id, "order");
        p.click(ssce::replace_id);
    });
    EXPECT_EQ(SSCE_CheckCtrlDlg(&owner, edit, 0), 0);
    EXPECT_EQ(edit->GetText(), "Receive teh order today");
    EXPECT_TRUE(edit->IsModified());

    edit->SetText("teh ordr");
    edit->ClearModify();
    // One script is enough for two unknown words, because cancelling ends the whole check at the
    // first. The call still returns 0, and the text and its modified flag stay as they were.
    driver.script(ssce::check_dialog_id, [](Dialog_Player& p) { p.click(IDCANCEL); });
    EXPECT_EQ(SSCE_CheckCtrlDlg(&owner, edit, 0), 0);
    EXPECT_EQ(edit->GetText(), "teh ordr");
    EXPECT_FALSE(edit->IsModified());
    driver.check_done();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

} // namespace
