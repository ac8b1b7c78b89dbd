/*
 * Tests the spelling check of all descriptions in a project, and the two dialogs around it. A
 * scripted dictionary replaces the real one, so whether a word is misspelled depends on its first
 * letter alone. The manager walks the project pass by pass and opens a description dialog for a
 * text with a misspelling; the scripts answer it and record its caption, which makes the order of
 * the passes visible. The dictionary and the user options are shared state, so they are set before
 * each test, and the dictionary is removed afterwards.
 */
#include "dialogs/UI3_Spell_Check.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Source.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/spell/Ssce.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Knows every word but those that begin with "x"; suggests "fixed"; cannot check a text that
// holds "broken".
class Scripted_Dictionary final : public Spell_Dictionary {
public:
    // With false the dictionary reports that it cannot load, which stands in for a missing one.
    explicit Scripted_Dictionary(bool loads) : loads_(loads) {}
    bool load() override { return loads_; }
    // An empty word counts as known; testing that first also keeps front() from being called on an
    // empty view. "xbad" is unknown, "Two" is known.
    bool knows(std::string_view word) override { return word.empty() || word.front() != 'x'; }
    std::vector<std::string> suggest(std::string_view) override { return {"fixed"}; }
    bool can_check(std::string_view text) override {
        return text.find("broken") == std::string_view::npos;
    }

private:
    bool loads_;
};

// Sets the text straight on the glossary, without any dialog.
void describe(Qx_Info_Component& component, const std::string& text) {
    const Qx_Ref<Qx_Glossary> description = component.description();
    description->replace_text(text);
}

void grab(TDialog& dialog, const std::string& name) {
    if (dialog.widget() != nullptr) {
        // The folder is made first because saving a picture does not create it. The result of the
        // save is discarded, so a picture that cannot be written does not fail the test.
        std::filesystem::create_directories("screenshots");
        (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
    }
}

class Spell_Check : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        // Installed before the test body runs, so a test that wants another dictionary can still
        // replace it.
        set_spell_dictionary(std::make_unique<Scripted_Dictionary>(true));
        // Both flags are reset because tests here change or read them through the shared options.
        user_options().auto_spell_check = false;
        user_options().spell_check_running = false;
        project->set_name("Plant");
    }
    void TearDown() override {
        set_spell_dictionary(nullptr);
        Scripted_Dialog_Test::TearDown();
    }
    // Every described item of each pass, with one misspelled description each except
    // the process "Weld".
    void build_model() {
        // The order of creation fixes the positions in `kept`: Weld is 0, Paint 1, Grind 2. A test
        // below finds Grind by its index.
        describe(*keep(project->create_uob("Weld")), "Fine text.");
        // Two misspelled words in one text still lead to a single description dialog.
        describe(*keep(project->create_uob("Paint")), "Two xbad xwords.");
        keep(project->create_uob("Grind")); // no description yet
        describe(*keep(project->create_state("Open")), "xopen");
        describe(*keep(project->create_property("Cost")), "xcost");
        describe(*keep(project->create_source("Manual")), "xmanual");
        describe(*keep(project->create_note("Memo")), "xmemo");
        auto* flow = keep(project->create_process_flow("Main"));
        static_cast<Qx3_Process_Flow*>(flow)->set_parent_uob_use(nullptr);
        describe(*flow, "xflow");
        auto* flow3 = static_cast<Qx3_Process_Flow*>(flow);
        // The junctions are created as J1 and then J2, the reverse of the order in which they are
        // checked.
        describe(*keep(project->create_junction(*flow3, Qx3_Junction::fan_out,
                                                Qx3_Junction_Type::sync_and)),
                 "xjunction");
        describe(*keep(project->create_junction(*flow3, Qx3_Junction::fan_in,
                                                Qx3_Junction_Type::sync_and)),
                 "xsecond");
        describe(*keep(project->create_referent(*flow3, nullptr, Qx3_Referent::goto_type)),
                 "xreferent");
        auto* ostn = static_cast<Qx3_OSTN*>(keep(project->create_ostn("Life")));
        ostn->set_parent_state_use(nullptr);
        describe(*ostn, "xlife");
    }
    // Stores a reference for the length of the test and returns the plain pointer, which stays
    // usable while `kept` holds the component. This overload takes raw pointers, the next one
    // takes a Qx_Ref by move.
    template <class T> T* keep(T* component) {
        kept.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* keep(Qx_Ref<T>&& component) {
        // Read before the move, since the Qx_Ref passed in may no longer point to the component
        // afterwards.
        T* kept_component = component.get();
        kept.emplace_back(std::move(component));
        return kept_component;
    }
    // Answers every description dialog with a click on `button`, recording its caption;
    // `stop_at` answers Cancel Spell Check instead.
    void answer_dialogs(int count, const std::string& stop_at = "") {
        // Queues one script per dialog, so count has to match the number of descriptions that will
        // open one.
        for (int i = 0; i < count; ++i) {
            // stop_at is captured by copy: the script runs long after this function has returned
            // and its parameter is gone.
            driver.script(
                Spellcheck_Glossary_Dialog::kResourceId, [this, stop_at](Dialog_Player& p) {
                    captions.push_back(p.dialog().GetCaption());
                    p.click(captions.back() == stop_at ? Spellcheck_Glossary_Dialog::kCancelRunId
                                                       : IDCANCEL);
                });
        }
    }
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    // Declared after project, so it is destroyed first and the references are released while the
    // project still exists.
    std::vector<Qx_Ref<Qx_Component>> kept;
    std::vector<std::string> captions;
};

TEST_F(Spell_Check, DescriptionsAreCheckedPassByPass) {
    build_model();
    // Gives the project a misspelled description of its own. With the ten from build_model that
    // makes the 11 dialogs; Weld has no misspelling and Grind no text.
    project->get_or_create_description()->replace_text("xplant");
    answer_dialogs(11);
    UI3_Spell_Check_Manager manager(*project, nullptr);
    // A run that was carried out gives zero or more; a negative result means there was no
    // dictionary to check with.
    EXPECT_GE(manager.run(), 0);
    // A flow's junctions come in the flow's own order, the newest first.
    EXPECT_EQ(captions, (std::vector<std::string>{"Project: Plant", "Process: Paint", "State: Open",
                                                  "Property: Cost", "Source: Manual", "Note: Memo",
                                                  "Process Flow: Main", "Junction: J2",
                                                  "Junction: J1", "Referent: ", "OSTN: Life"}));
    // Every checked item has a description now, even one that had none.
    const Qx_Ref<Qx_Glossary> grind =
        static_cast<Qx_Info_Component*>(kept[2].get())->find_description();
    EXPECT_TRUE(grind);
}

TEST_F(Spell_Check, CancelSpellCheckEndsTheRun) {
    build_model();
    const std::string stop = "Junction: J2";
    answer_dialogs(7, stop); // the project has no misspelling: Paint .. Main, then J2
    UI3_Spell_Check_Manager manager(*project, nullptr);
    (void)manager.run();
    // The manager remembers that the run was stopped, apart from the result of run(), which is
    // ignored here.
    EXPECT_TRUE(manager.cancelled());
    EXPECT_EQ(captions.back(), stop);
    // J1, the referent and the OSTN have misspellings too, but come after J2 and must not open a
    // dialog any more.
    EXPECT_EQ(captions.size(), 7U);
}

TEST_F(Spell_Check, ACleanProjectOpensNothingButGetsItsDescriptions) {
    keep(project->create_uob("Weld"));
    // No dialog is scripted, because nothing here is misspelled.
    UI3_Spell_Check_Manager manager(*project, nullptr);
    EXPECT_GE(manager.run(), 0);
    EXPECT_TRUE(project->is_project_modified());
    const Qx_Ref<Qx_Glossary> weld =
        static_cast<Qx_Info_Component*>(kept[0].get())->find_description();
    EXPECT_TRUE(weld);
}

// A text the engine cannot check is passed over; the run goes on with the next one.
TEST_F(Spell_Check, AnEngineErrorSkipsOnlyThatDescription) {
    // Contains a misspelled word as well, so it would open a dialog if the text were not passed
    // over as a whole.
    describe(*keep(project->create_uob("Paint")), "xbad broken");
    describe(*keep(project->create_uob("Weld")), "xweld");
    describe(*keep(project->create_note("Memo")), "broken xmemo");
    describe(*keep(project->create_note("Later")), "xlater");
    // Four texts but two dialogs. In both the process pass and the note pass the uncheckable text
    // comes first, so each pass has to carry on after it.
    answer_dialogs(2);
    UI3_Spell_Check_Manager manager(*project, nullptr);
    EXPECT_GE(manager.run(), 0);
    EXPECT_EQ(captions, (std::vector<std::string>{"Process: Weld", "Note: Later"}));
}

TEST_F(Spell_Check, WithoutADictionaryNothingIsChecked) {
    set_spell_dictionary(std::make_unique<Scripted_Dictionary>(false));
    // The model is full of misspellings, yet no dialog is scripted: the run has to end before it
    // reaches a description.
    build_model();
    UI3_Spell_Check_Manager manager(*project, nullptr);
    EXPECT_LT(manager.run(), 0);
}

// The options dialog keeps the tick, runs the whole check with Start working although
// automatic checking was off before, and a changed text is saved.
TEST_F(Spell_Check, OptionsRunTheWholeCheckAndSaveTheChangedText) {
    auto* paint = keep(project->create_uob("Paint"));
    describe(*paint, "Two xbad words.");
    // Three dialogs are nested here: the options dialog starts the run, the run opens the
    // description dialog, and Start in that one opens the engine's dialog. All the scripts are
    // queued before the first one opens.
    driver.script(UI3_Spellchk_Opts_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().button(UI3_Spellchk_Opts_Dialog::kAutoCheckId)->GetCheck(),
                  BF_UNCHECKED);
        grab(p.dialog(), "dialog_645");
        p.click(UI3_Spellchk_Opts_Dialog::kAutoCheckId);
        p.click(UI3_Spellchk_Opts_Dialog::kCheckAllId);
    });
    driver.script(Spellcheck_Glossary_Dialog::kResourceId, [](Dialog_Player& p) {
        // Saving is blocked until Start has been clicked; the check after that click expects the
        // button to be enabled.
        EXPECT_FALSE(p.dialog().button(IDOK)->IsWindowEnabled());
        EXPECT_EQ(p.dialog().GetDlgItemText(Spellcheck_Glossary_Dialog::kTextId),
                  "Two xbad words.");
        grab(p.dialog(), "dialog_644");
        // The flag is set for the duration of the run; the test checks further down that it is
        // cleared again.
        EXPECT_TRUE(user_options().spell_check_running);
        p.click(Spellcheck_Glossary_Dialog::kStartId);
        EXPECT_TRUE(p.dialog().button(IDOK)->IsWindowEnabled());
        p.click(IDOK);
    });
    // Answers the dialog that Start opens for "xbad". Replace puts in the dictionary's one
    // suggestion, which turns the text into "Two fixed words."
    driver.script(ssce::check_dialog_id, [](Dialog_Player& p) { p.click(ssce::replace_id); });
    EXPECT_EQ(
        run_and_delete_dialog(std::make_unique<UI3_Spellchk_Opts_Dialog>(project.get(), nullptr)),
        IDOK);
    // The tick made in the options dialog outlasts the run, unlike the running flag.
    EXPECT_TRUE(user_options().auto_spell_check);
    EXPECT_FALSE(user_options().spell_check_running);
    const Qx_Ref<Qx_Glossary> text = static_cast<Qx_Info_Component*>(paint)->find_description();
    EXPECT_EQ(text->text(), "Two fixed words.");
}

// Save of an unchanged text closes as Cancel; a changed text asks before Cancel drops it.
TEST_F(Spell_Check, TheDescriptionDialogKeepsUnchangedTextsAndAsksBeforeDroppingEdits) {
    auto* paint = keep(project->create_uob("Paint"));
    describe(*paint, "xbad");
    const Qx_Ref<Qx_Glossary> description = paint->description();
    // Passed to both dialogs. The first one does not click Cancel Spell Check, so the value
    // checked at the end comes from the second.
    bool cancelled = false;
    driver.script(Spellcheck_Glossary_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Spellcheck_Glossary_Dialog::kStartId); // automatic checking off: no engine
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Spellcheck_Glossary_Dialog>(
                  *description, nullptr, "Process: Paint", cancelled)),
              IDCANCEL);
    driver.script(Spellcheck_Glossary_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Process: Paint");
        p.type(Spellcheck_Glossary_Dialog::kTextId, "edited");
        // The No keeps the dialog open with the edited text, so Cancel has to ask again below; the
        // Yes then drops the edit and closes.
        p.expect_message("Abandon editing changes?", IDNO);
        p.click(Spellcheck_Glossary_Dialog::kCancelRunId);
        p.expect_message("Abandon editing changes?", IDYES);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Spellcheck_Glossary_Dialog>(
                  *description, nullptr, "Process: Paint", cancelled)),
              IDCANCEL);
    EXPECT_TRUE(cancelled); // stays set although the dialog stayed open
    // The typed text never reached the glossary: after the abandoned edit it still holds what
    // describe() put there.
    EXPECT_EQ(description->text(), "xbad");
}

} // namespace
