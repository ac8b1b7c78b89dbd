/*
 * Runs text imports and old save files through the project input manager, with a scripted driver
 * giving the answers a user would give. A test sets the shared import options, queues the answers,
 * and then starts the manager, which fills the target project and the import info. The fixture
 * works in a scratch folder and puts the options and the working folder back at tear-down, where
 * the driver's complaints become failures.
 */
#include "neutral_text/ui/UI3_Project_Input_Manager.h"

#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "dialogs/Resolve_Id_Conflicts_Dialog.h"
#include "dialogs/Select_Diagram_Dialog.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Import_0Win.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Qx_Import_Dialect.h"
#include "neutral_text/Qx_Load_Support.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "tests/neutral_text/Dump_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* converted = "The file has been successfully converted.";
constexpr const char* no_input = "Unable to open the input file.";
constexpr unsigned still_name_conflicts = 1195;
constexpr unsigned still_id_conflicts = 1197;

std::vector<std::string> pool_names(Qx_Pool& pool) {
    std::vector<std::string> names;
    const auto items = pool.make_item_list(true, nullptr);
    for (int i = 0; i < items->count(); ++i) {
        names.push_back(items->item_at(i)->name());
    }
    return names;
}

bool has_name(Qx_Pool& pool, const std::string& name) {
    const std::vector<std::string> names = pool_names(pool);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Makes dump_project callable from a test, which can then give it a path that cannot be written.
class Test_Input_Manager : public UI3_Project_Input_Manager {
public:
    using UI3_Project_Input_Manager::dump_project;
    using UI3_Project_Input_Manager::UI3_Project_Input_Manager;
};

// A save file on disk: "Assemble parts" used in the scenario "Main", "Unused process" in no
// diagram.
void write_save_file(const std::string& path) {
    Qx_Status status = Qx_Status::no_error;
    Qx3_Project project(std::make_unique<Db_If_Bt_Win>(status), status);
    // A failed assertion leaves this helper, not the calling test, which then goes on with a store
    // that is missing or incomplete.
    ASSERT_EQ(status, Qx_Status::no_error);
    {
        Qx_Ref<Qx3_UOB> used = project.create_uob("Assemble parts");
        Qx_Ref<Qx3_UOB> unused = project.create_uob("Unused process");
        Qx_Ref<Qx3_Process_Flow> main = project.create_process_flow("Main");
        main->set_parent_uob_use(nullptr);
        Qx_Ref<Qx3_Uob_Use> use = project.create_uob_use(*used, *main, false);
    }
    ASSERT_EQ(project.save_file(path, false), Qx_Status::no_error);
}

class Input_Manager_Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(target, nullptr);
        old_dir = std::filesystem::current_path();
        // Files written under a relative name land in the scratch folder, which is where
        // leftover_dumps looks for them.
        std::filesystem::current_path(scratch.path());
        saved_options = options();
        // The options belong to the whole program, so a test begins from these fixed values and
        // not from whatever the program holds. A test that needs another value sets it before it
        // starts the manager.
        options().name_conflict_mode = Qx_Import_Info::merge_prompt;
        options().id_conflict_mode = Qx3_Import_Info::id_renumber;
        options().import_selected_diagram = false;
        options().from_save_file = false;
    }
    void TearDown() override {
        options() = saved_options;
        std::filesystem::current_path(old_dir);
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    static UI3_Dump_Options& options() { return user_options().dump_options(); }

    // The whole source model as neutral text in the scratch folder.
    std::string export_model(Qx3_Project& project, const std::string& name) {
        const std::string path = scratch.file(name);
        UI3_Project_Output_Manager manager(project, nullptr, 1, nullptr, false);
        EXPECT_TRUE(manager.run_to_file(path));
        return path;
    }
    void script_options_ok() {
        // OK is clicked without touching a control, so the values the test put into the options
        // beforehand stay in force.
        driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                      [](Dialog_Player& p) { p.click(IDOK); });
    }
    std::vector<std::string> leftover_dumps() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            const std::string name = entry.path().filename().string();
            // Finding the prefix at position 0 means the name starts with it: DUMP0.TXT is listed,
            // old.tlm is not.
            if (name.rfind("DUMP", 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Qx3_Project> target = make_dump_project();
    Qx3_Import_Info info;
    Scratch_Dir scratch;
    std::filesystem::path old_dir;
    UI3_Dump_Options saved_options;
};

TEST_F(Input_Manager_Test, a_text_import_shows_the_name_conflicts_before_anything_else) {
    Two_Diagram_Model source;
    const std::string text = export_model(*source.project, "model.txt");
    // The source model also brings in a process of this name, and SetUp chose merge_prompt, so the
    // conflict has to be shown and not settled silently.
    Qx_Ref<Qx3_UOB> existing = target->create_uob("Assemble parts");
    script_options_ok();
    driver.answer_file(text);
    // Stays -1 if the dialog does not run, which fails the check for more than 0 below.
    int conflicts_shown = -1;
    driver.script(Resolve_Conflicts_Dialog::kResourceId, [&](Dialog_Player& p) {
        // Counted while the dialog is open, because the lists are expected to be empty once the
        // import has ended.
        conflicts_shown = info.incoming_conflicts().count();
        // Clicking Done with conflicts still open raises this question, so its answer must be
        // queued before the click. Yes goes on with the import.
        p.expect_message(res_std_string(still_name_conflicts), IDYES);
        p.click(Resolve_Conflicts_Dialog::kDoneId);
    });
    Test_Input_Manager manager(*target, nullptr, info);
    EXPECT_EQ(manager.run_import(), Qx_Status::no_error);
    EXPECT_GT(conflicts_shown, 0);
    EXPECT_EQ(info.incoming_conflicts().count(), 0);
    EXPECT_EQ(info.existing_conflicts.count(), 0);
    EXPECT_TRUE(has_name(target->uob_pool(), "Check parts"));
    // The exact list also proves the order: the conflicts come right after the options, and no
    // other dialog follows.
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{UI3_Retrieve_Options_Dialog::kTextImportId,
                                                      Resolve_Conflicts_Dialog::kResourceId}));
}

TEST_F(Input_Manager_Test, repeated_numbers_are_shown_only_when_the_option_says_so) {
    {
        // The repeated number 7 is in the target before the import, so it does not depend on what
        // the file brings.
        Qx_Ref<Qx3_UOB> a = target->create_uob("First");
        Qx_Ref<Qx3_UOB> b = target->create_uob("Second");
        a->set_uob_number(7);
        b->set_uob_number(7);
    }
    const std::string text = scratch.file("empty.txt");
    ASSERT_TRUE(write_file_bytes(text, read_bytes(fixture_path("empty_project.txt"))));
    struct Row {
        std::int32_t mode;
        bool shown;
    };
    // Both rows import into the same target. The renumber row therefore has to leave the existing
    // pair of 7s alone, or the second row would have nothing to show.
    for (const Row row :
         {Row{Qx3_Import_Info::id_renumber, false}, Row{Qx3_Import_Info::id_keep_and_show, true}}) {
        options().id_conflict_mode = row.mode;
        script_options_ok();
        driver.answer_file(text);
        if (row.shown) {
            driver.script(Resolve_Id_Conflicts_Dialog::kResourceId, [](Dialog_Player& p) {
                p.expect_message(res_std_string(still_id_conflicts), IDYES);
                p.click(Resolve_Id_Conflicts_Dialog::kDoneId);
            });
        }
        Qx3_Import_Info row_info;
        Test_Input_Manager manager(*target, nullptr, row_info);
        EXPECT_EQ(manager.run_import(), Qx_Status::no_error) << row.mode;
        const auto& run = driver.dialogs_run();
        // The driver serves both rows, so its list can hold dialogs of the first. That row adds
        // none of these, and a count of 1 after the second row belongs to the second.
        EXPECT_EQ(std::count(run.begin(), run.end(), Resolve_Id_Conflicts_Dialog::kResourceId),
                  row.shown ? 1 : 0)
            << row.mode;
    }
}

TEST_F(Input_Manager_Test, each_kind_of_text_gets_its_reader) {
    struct Row {
        int kind;
        std::function<bool(const Qx_Input*)> expected;
    };
    // A null reader is the expected answer for the last two kinds, so a caller of create_reader
    // has to be ready for it.
    const Row rows[] = {
        {Qx_Load_Support::kind_qx0,
         [](const Qx_Input* r) { return dynamic_cast<const Qx3_Import_0Win*>(r) != nullptr; }},
        {Qx_Load_Support::kind_tellum,
         [](const Qx_Input* r) { return dynamic_cast<const Qx3_Import_Qx3*>(r) != nullptr; }},
        {Qx_Load_Support::kind_zent,
         [](const Qx_Input* r) { return dynamic_cast<const Qx_Import_Zent*>(r) != nullptr; }},
        {Qx_Load_Support::kind_qx0_dos, [](const Qx_Input* r) { return r == nullptr; }},
        {Qx_Load_Support::kind_unknown, [](const Qx_Input* r) { return r == nullptr; }},
    };
    Test_Input_Manager manager(*target, nullptr, info);
    for (const Row& row : rows) {
        // create_reader takes the kind from the options, not from the stream, so an empty stream
        // is enough to check the type of reader.
        options().input_format = row.kind;
        std::istringstream in;
        Recording_Status status;
        EXPECT_TRUE(row.expected(manager.create_reader(in, status).get())) << row.kind;
    }
}

TEST_F(Input_Manager_Test, a_missing_file_is_reported_and_nothing_is_read) {
    script_options_ok();
    driver.answer_file(scratch.file("nowhere.txt"));
    driver.expect_message(no_input, IDOK);
    Test_Input_Manager manager(*target, nullptr, info);
    EXPECT_EQ(manager.run_import(), Qx_Status::no_input_file);
    EXPECT_FALSE(manager.has_read());
}

TEST_F(Input_Manager_Test, cancelled_options_read_nothing) {
    driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                  [](Dialog_Player& p) { p.click(IDCANCEL); });
    Test_Input_Manager manager(*target, nullptr, info);
    EXPECT_NE(manager.run_import(), Qx_Status::no_error);
    // No file was asked for, so cancelling the options ends the run before the file dialog.
    EXPECT_TRUE(driver.file_requests().empty());
}

TEST_F(Input_Manager_Test, the_options_give_the_rename_affix_to_the_import) {
    options().rename_text = "_old";
    options().rename_by_appending = false;
    script_options_ok();
    // An empty answer stands for a cancelled file dialog. The import stops there, yet the affix
    // has already been passed from the options to the import info.
    driver.answer_file(std::nullopt);
    driver.expect_message(no_input, IDOK);
    Test_Input_Manager manager(*target, nullptr, info);
    EXPECT_EQ(manager.run_import(), Qx_Status::no_input_file);
    EXPECT_EQ(info.rename_affix, "_old");
    EXPECT_EQ(info.appending, 0);
}

TEST_F(Input_Manager_Test, an_old_store_comes_in_whole_or_as_one_filtered_diagram) {
    const std::string store = scratch.file("old.tlm");
    write_save_file(store);
    {
        script_options_ok();
        driver.answer_file(store);
        driver.expect_message(converted, IDOK);
        Test_Input_Manager manager(*target, nullptr, info);
        EXPECT_EQ(manager.run_import(), Qx_Status::no_error);
        EXPECT_TRUE(has_name(target->uob_pool(), "Assemble parts"));
        EXPECT_TRUE(has_name(target->uob_pool(), "Unused process"));
        EXPECT_EQ(leftover_dumps(), std::vector<std::string>{});
    }
    // The options dialog offers the choice of one diagram only for save files; the choice
    // itself is made when the file is chosen.
    auto fresh = make_dump_project();
    options().import_selected_diagram = true;
    options().from_save_file = true;
    driver.answer_file(store);
    driver.script(Select_Diagram_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.expect_message(converted, IDOK);
    Qx3_Import_Info one_info;
    Test_Input_Manager manager(*fresh, nullptr, one_info);
    // The steps are run one at a time instead of through run_import, so the options dialog is left
    // out and the values set above are used as they are. The file has to be opened first, since
    // that sets the path and the chosen diagram used afterwards.
    manager.open_input();
    ASSERT_FALSE(manager.cancelled());
    EXPECT_NE(manager.chosen_diagram_id(), 0U);
    EXPECT_EQ(manager.import_or_convert(manager.path(), false), Qx_Status::no_error);
    EXPECT_TRUE(has_name(fresh->uob_pool(), "Assemble parts"));
    EXPECT_FALSE(has_name(fresh->uob_pool(), "Unused process"));
    // Only the program's own temporary text goes; the store stays, and so does the choice.
    EXPECT_EQ(leftover_dumps(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(store));
    EXPECT_TRUE(options().from_save_file);
}

TEST_F(Input_Manager_Test, no_diagram_chosen_cancels_the_import) {
    const std::string store = scratch.file("old.tlm");
    write_save_file(store);
    options().import_selected_diagram = true;
    driver.answer_file(store);
    driver.script(Select_Diagram_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    Test_Input_Manager manager(*target, nullptr, info);
    manager.open_input();
    EXPECT_TRUE(manager.cancelled());
    EXPECT_EQ(manager.chosen_diagram_id(), 0U);
}

TEST_F(Input_Manager_Test, a_dump_that_cannot_be_written_is_a_stop) {
    Two_Diagram_Model source;
    driver.expect_message("Unable to open the output file.", IDOK);
    Test_Input_Manager manager(*target, nullptr, info);
    // The folders in this path do not exist, and opening a file for writing does not create them.
    // The failure comes back as cancelled after the message, so the caller sees a stop.
    EXPECT_EQ(manager.dump_project(*source.project, scratch.file("no/folder/DUMP0.TXT")),
              Qx_Status::cancelled);
}

} // namespace
