// Every user command that changes several records, on a project opened through the record
// store (its working copy on a small file system of this test program's own), refused at each
// of its store calls in turn: the refused command leaves the model's neutral text and the
// saved project as they were and shows one message; the first call it gets through whole
// changes the model. KX_LARGE_TESTS=1 refuses every call; the default run a spread of them.
#include "database/ui/Dlg_Load_Dbase.h"
#include "database/ui/Import_Database_Dialog.h"
#include "dialogs/Open_Decomp_Dialog.h"
#include "dialogs/Open_Diagram_Dialog.h"
#include "dialogs/Pool_Item_Merge.h"
#include "dialogs/Process_Pool_Dialog.h"
#include "dialogs/UI3_Move_PItem_Dialog.h"
#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/common/Fault_Point.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Move_PItem_Dialog.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Own_Mounts.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/ui/Diagram3_Decomposition_Commands.h"

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A small file system for the working copies, in a mount namespace of this program's own. It
// is made before main, while the program has one thread: a program with threads cannot leave
// the namespace it shares with them.
class Own_Temp_Folder {
public:
    Own_Temp_Folder() {
        const char* temp = std::getenv("TMPDIR");
        std::string name =
            std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/kx_whole_XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) {
            why_not_ = "no folder to mount on";
            return;
        }
        folder_ = name;
        if (!make_mounts_private() ||
            ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=4m") != 0) {
            why_not_ = "no privileges to mount a file system";
            return;
        }
        mounted_ = true;
    }
    ~Own_Temp_Folder() {
        if (mounted_) {
            (void)::umount2(folder_.c_str(), MNT_DETACH);
        }
        if (!folder_.empty()) {
            (void)::rmdir(folder_.c_str());
        }
    }
    Own_Temp_Folder(const Own_Temp_Folder&) = delete;
    Own_Temp_Folder& operator=(const Own_Temp_Folder&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& folder() const { return folder_; }
    const std::string& why_not() const { return why_not_; }

private:
    std::string folder_;
    std::string why_not_;
    bool mounted_ = false;
};

const Own_Temp_Folder temp_folder;

bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// Where two neutral texts part: the first line that differs, or empty when they are equal.
std::string first_difference(const std::string& a, const std::string& b) {
    if (a == b) {
        return {};
    }
    std::istringstream left(a);
    std::istringstream right(b);
    std::string x;
    std::string y;
    for (int line = 1;; ++line) {
        const bool more_left = static_cast<bool>(std::getline(left, x));
        const bool more_right = static_cast<bool>(std::getline(right, y));
        if (!more_left || !more_right || x != y) {
            return "line " + std::to_string(line) + ": \"" + (more_left ? x : "<end>") +
                   "\" against \"" + (more_right ? y : "<end>") + "\"";
        }
    }
}

// Answers Yes to every question (the commands' confirmations) and OK to every other box,
// noting those; dialogs and the rest go to the scripts.
class Answering_Driver : public Ui_Driver {
public:
    explicit Answering_Driver(Script_Ui_Driver& scripts) : scripts_(scripts) {
        set_ui_driver(this);
    }
    ~Answering_Driver() override { set_ui_driver(&scripts_); }
    Answering_Driver(const Answering_Driver&) = delete;
    Answering_Driver& operator=(const Answering_Driver&) = delete;

    // The results box of a read is one more thing the user is told.
    int run_modal(TDialog& dialog) override {
        if (dialog.ResourceId() == UI3_Retrieve_Status_Dialog::kResourceId) {
            shown.emplace_back("the results of a read");
            return IDOK;
        }
        return scripts_.run_modal(dialog);
    }
    int message_box(TWindow*, const std::string& text, const std::string&, unsigned) override {
        if (text.find('?') != std::string::npos) {
            return IDYES;
        }
        shown.push_back(text);
        return IDOK;
    }
    bool file_dialog(TWindow* owner, File_Dialog_Request& request) override {
        return scripts_.file_dialog(owner, request);
    }
    bool folder_dialog(TWindow* owner, Folder_Request& request) override {
        return scripts_.folder_dialog(owner, request);
    }
    bool colour_dialog(TWindow* owner, Colour_Request& request) override {
        return scripts_.colour_dialog(owner, request);
    }
    bool font_dialog(TWindow* owner, Font_Request& request) override {
        return scripts_.font_dialog(owner, request);
    }

    std::vector<std::string> shown;

private:
    Script_Ui_Driver& scripts_;
};

// Answers the process or object named `keep`.
class Named_Chooser : public Merge_Target_Chooser {
public:
    explicit Named_Chooser(std::string keep) : keep_(std::move(keep)) {}
    Qx_Pool_Item* choose_merge_target(Qx_TList<Qx_Pool_Item>& items, Qx3_Project&,
                                      TWindow*) override {
        for (int i = 0; i < items.count(); ++i) {
            if (items.item_at(i)->name_text() == keep_) {
                return items.item_at(i);
            }
        }
        return nullptr;
    }

private:
    std::string keep_;
};

// Selects the lines of a list box that show the names, and only those.
void select_lines(Dialog_Player& p, int list_id, const std::set<std::string>& names) {
    const TListBox* list = p.dialog().list_box(list_id);
    ASSERT_NE(list, nullptr);
    bool first = true;
    for (int i = 0; i < list->GetCount(); ++i) {
        const std::string line = list->GetString(i);
        const std::size_t gap = line.find("  ");
        // "name", "name  [kind]" or "number  name"
        const bool shows = names.count(line.substr(0, gap)) != 0 ||
                           (gap != std::string::npos && names.count(line.substr(gap + 2)) != 0);
        if (shows) {
            p.select(list_id, i, !first);
            first = false;
        }
    }
    EXPECT_FALSE(first) << "no line to select among " << list->GetCount();
}

// The shop: a flow Cut -> Weld -> Paint, Weld decomposed into Heat -> Join; Cut's and
// Weld's processes elaborated with the objects Rod and Bar; a flow Spare with a use of Trim;
// an OSTN Cold -> Warm; a note Memo. Saved, then opened afresh for every run; an empty
// project saved beside it, and the shop's neutral text for the imports.
class Whole_Commands : public Window_Test {
protected:
    void SetUp() override {
        if (!temp_folder.mounted()) {
            if (in_ci()) {
                FAIL() << temp_folder.why_not();
            }
            GTEST_SKIP() << temp_folder.why_not();
        }
        temp_dir_.emplace("TMPDIR", temp_folder.folder());
        Window_Test::SetUp();
        // Saves and dumps stamp the same time, whenever they run.
        previous_clock_ = Qx_Time_Stamp::set_now_source(&idef3_fixed_now);
        ASSERT_EQ(frame->save_project(), Qx_Status::no_error);
        std::filesystem::copy_file(dir.file("model.tlm"), dir.file("empty.tlm"));
        build_shop();
        ASSERT_EQ(frame->save_project(), Qx_Status::no_error);
        std::filesystem::copy_file(dir.file("model.tlm"), dir.file("shop.tlm"));
        std::ofstream(dir.file("shop.txt"), std::ios::binary) << text();
        // Incoming items of a taken name are renamed; the whole text is read.
        saved_import_options_ = import_options();
        import_options().name_conflict_mode = Qx_Import_Info::merge_use_incoming;
        import_options().id_conflict_mode = Qx3_Import_Info::id_renumber;
        import_options().import_selected_diagram = false;
        import_options().from_save_file = false;
    }
    void TearDown() override {
        import_options() = saved_import_options_;
        fault_point::fail_at(0);
        if (frame) {
            close_children();
        }
        Window_Test::TearDown();
        temp_dir_.reset();
        Qx_Time_Stamp::set_now_source(previous_clock_);
    }

    void build_shop() {
        Flow_Builder& main = flow("Main");
        main.chain("Cut Weld Paint");
        main_id = main.flow().id();
        for (const char* name : {"Cut", "Weld", "Paint"}) {
            use_ids[name] = main.at(name).id();
        }
        link_id = main.at("Cut").first_outgoing_link()->id();
        decompose(main.at("Weld"), "Weld Steps");
        builders.back()->chain("Heat Join");
        Qx_Ref<Qx3_Object> rod = project->create_object("Rod");
        Qx_Ref<Qx3_Object> bar = project->create_object("Bar");
        for (const char* name : {"Cut", "Weld"}) {
            Qx_Ref<Qx3_Elab> elaboration =
                static_cast<Qx3_Uob_Use&>(main.at(name)).uob()->elaboration();
            elaboration->add_object(*rod);
            elaboration->add_object(*bar);
        }
        flow("Spare").chain("Trim");
        net("States").arc("Cold", "Warm");
        (void)project->create_note("Memo");
        builders.clear();
        ostns.clear();
    }

    void settle() {
        for (int i = 0; i < 5; ++i) {
            win_app::deliver_posted();
        }
    }

    // The shop as saved, opened afresh.
    void reopen(const std::string& path) {
        close_children();
        frame->tear_down_project();
        ASSERT_EQ(frame->open_project_file(path), Qx_Status::no_error);
        project = frame->idef3_project();
        ASSERT_NE(project, nullptr);
    }
    void open_fresh(const std::string& base) {
        const std::string work = dir.file("work.tlm");
        close_children();
        frame->tear_down_project();
        std::filesystem::remove(work);
        std::filesystem::copy_file(dir.file(base), work);
        reopen(work);
    }
    void open_fresh_shop() { open_fresh("shop.tlm"); }
    static UI3_Dump_Options& import_options() { return ::user_options().dump_options(); }

    std::string text() {
        std::ostringstream out;
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(*project, out, status);
        (void)writer.run(); // its messages: none for a model it dumps whole
        return out.str();
    }

    // What the project holds once saved and opened again: its neutral text, and the keys of
    // the records in the saved file, as a second store reads them (a record no list names
    // does not show in the text).
    struct Saved {
        std::string text;
        std::set<std::uint32_t> keys;
        bool operator==(const Saved&) const = default;
    };
    Saved saved() {
        EXPECT_EQ(frame->save_project(), Qx_Status::no_error);
        Saved what{{}, stored_keys(dir.file("work.tlm"), project->last_id())};
        reopen(dir.file("work.tlm"));
        what.text = text();
        return what;
    }
    // The components whose changes wait for their last holder or the save to be written.
    int unwritten() const {
        int count = 0;
        for (const Qx_Component* component : project->cached_components()) {
            count += component->is_modified() && !component->is_deleted() ? 1 : 0;
        }
        return count;
    }
    static std::set<std::uint32_t> stored_keys(const std::string& path, std::uint32_t last_id) {
        Qx_Status code = Qx_Status::no_error;
        Db_If_Bt_Win other(code);
        int handle = 0;
        EXPECT_EQ(other.open_file(path, {63, 1}, handle, db_mode_plain), Qx_Status::no_error);
        std::set<std::uint32_t> keys;
        for (std::uint32_t key = 1; key <= last_id; ++key) {
            int length = 0;
            if (!other.read_record(handle, key, code, length).empty()) {
                keys.insert(key);
            }
        }
        (void)other.close_file(handle);
        return keys;
    }
    static std::string difference(const Saved& a, const Saved& b) {
        if (a.keys != b.keys) {
            std::string text = "records:";
            for (const std::uint32_t key : a.keys) {
                if (b.keys.count(key) == 0) {
                    text += " +" + std::to_string(key);
                }
            }
            for (const std::uint32_t key : b.keys) {
                if (a.keys.count(key) == 0) {
                    text += " -" + std::to_string(key);
                }
            }
            return text;
        }
        return first_difference(a.text, b.text);
    }

public:
    Qx3_Project& shop() { return *project; }
    // The fault is armed only as the command starts, after what the user does before it.
    void arm() {
        fault_point::fail_at(failing_call);
        armed = true;
    }

    // The commands, as the rows run them.
    Scenario_Win& open_main() {
        Qx_Ref<Qx3_Diagram> main = project->load_diagram(main_id);
        return open(*main);
    }

    void delete_selected(std::initializer_list<const char*> names) {
        Scenario_Win& win = open_main();
        win.clear_selection();
        for (const char* name : names) {
            const std::uint32_t id =
                std::string(name) == "link" ? link_id : use_ids.at(std::string(name));
            win.toggle_selected(id);
        }
        arm();
        run_command(win, diagram_cmd::delete_element, kCommandFromMenu);
    }

    void delete_diagram(unsigned command, const char* name) {
        driver.script(Open_Diagram_Dialog::kSelectItemId, [this, name](Dialog_Player& p) {
            select_lines(p, Open_Diagram_Dialog::kListId, {name});
            arm();
            p.click(IDOK);
        });
        frame->dispatch_command(command, kCommandFromMenu);
        settle();
    }

    void delete_decomposition() {
        Scenario_Win& win = open_main();
        select(win, *project->load_component(use_ids.at("Weld")));
        driver.script(Open_Decomp_Dialog::kResourceId, [this](Dialog_Player& p) {
            p.select(Open_Decomp_Dialog::kListId, 0);
            arm();
            p.click(IDOK);
        });
        Diagram3_Decomposition_Commands<Qx3_Uob_Use>(win).delete_decomposition();
        settle();
    }

    // In the process or object pool: the named items selected, then the button.
    void in_pool(bool processes, const std::set<std::string>& names, int button,
                 const std::string& keep = {}) {
        driver.script(Qx3_Pool_Dialog::kMergeTemplate, [this, names, button](Dialog_Player& p) {
            select_lines(p, Qx3_Pool_Dialog::kListId, names);
            arm();
            p.click(button);
            p.click(Qx3_Pool_Dialog::kDoneId);
        });
        Named_Chooser chooser(keep);
        if (processes) {
            run_and_delete_dialog(
                std::make_unique<Process_Pool_Dialog>(*project, frame.get(), &chooser));
        } else {
            run_and_delete_dialog(
                std::make_unique<Object_Pool_Dialog>(*project, frame.get(), &chooser));
        }
    }

    // Copy Simulation Info on one process occurrence of Main, Paste Simulation Info on another.
    void paste_sim_info(const char* from, const char* onto) {
        Scenario_Win& win = open_main();
        select(win, *project->load_component(use_ids.at(from)));
        run_command(win, diagram_cmd::copy_sim_info, kCommandFromMenu);
        select(win, *project->load_component(use_ids.at(onto)));
        arm();
        run_command(win, diagram_cmd::paste_sim_info, kCommandFromMenu);
    }

    // File > Import of the text at path, the options taken as they stand.
    void import_text(const std::string& path) {
        driver.script(UI3_Retrieve_Options_Dialog::kTextImportId, [this](Dialog_Player& p) {
            arm();
            p.click(IDOK);
        });
        driver.answer_file(path);
        frame->dispatch_command(import_command, kCommandFromMenu);
        settle();
    }

    // File > Database Import of the stored shop (a data source of its own), the options taken
    // as they stand.
    void import_database() {
        const std::string source = stored_shop_source();
        driver.script(Import_Database_Dialog::kResourceId, [source](Dialog_Player& p) {
            p.click(Import_Database_Dialog::kDataSourceRadio);
            const TComboBox* list = p.dialog().combo_box(Import_Database_Dialog::kSourceList);
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->GetCount(); ++i) {
                if (list->GetString(i) == source) {
                    p.select_combo(Import_Database_Dialog::kSourceList, i);
                }
            }
            p.click(IDOK);
        });
        driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
            p.select(Dlg_Load_Dbase::kListId, 0);
            p.click(IDOK);
        });
        driver.script(UI3_Retrieve_Options_Dialog::kDatabaseImportId, [this](Dialog_Player& p) {
            arm();
            p.click(IDOK);
        });
        frame->dispatch_command(database_import_command, kCommandFromMenu);
        settle();
    }
    // A copy of the template database holding the stored shop, made once, as a data source.
    const std::string& stored_shop_source() {
        if (!stored_shop_.empty()) {
            return stored_shop_;
        }
        const std::string database = dir.file("stored.db");
        EXPECT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        EXPECT_TRUE(odbc_test::add_sqlite_source("Kx Whole Stored Shop", database));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        std::ifstream in(KX_STORED_SHOP);
        int statements = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.rfind("--", 0) != 0) {
                EXPECT_EQ(sqlite3_exec(db, line.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                    << sqlite3_errmsg(db);
                ++statements;
            }
        }
        sqlite3_close(db);
        EXPECT_GT(statements, 0);
        stored_shop_ = "Kx Whole Stored Shop";
        return stored_shop_;
    }

    // Move Pool Items over the named item of the pool, into the kind of button.
    void move_item(Qx_Pool& pool, const char* name, int button) {
        Qx_List items(true);
        const std::unique_ptr<Qx_TList<Qx_Pool_Item>> all = pool.make_item_list(false, nullptr);
        for (int i = 0; i < all->count(); ++i) {
            if (all->item_at(i)->name_text() == name) {
                all->item_at(i)->add_reference();
                items.append(all->item_at(i));
            }
        }
        ASSERT_EQ(items.count(), 1);
        driver.script(UI_Move_PItem_Dialog::kResourceId, [this, button](Dialog_Player& p) {
            p.click(button);
            p.select(UI_Move_PItem_Dialog::kListId, 0);
            p.click(UI_Move_PItem_Dialog::kSetTypeId);
            arm();
            p.click(IDOK);
        });
        run_and_delete_dialog(
            std::make_unique<UI3_Move_PItem_Dialog>(items, *project, frame.get()));
    }

protected:
    // The store call the next command is refused at; 0: none.
    int failing_call = 0;
    bool armed = false;
    std::uint32_t main_id = 0;
    std::uint32_t link_id = 0;
    std::map<std::string, std::uint32_t> use_ids;

private:
    static constexpr unsigned import_command = 239;
    static constexpr unsigned database_import_command = 241;

    std::optional<Scoped_Env> temp_dir_;
    Qx_Time_Stamp::Now_Source previous_clock_ = nullptr;
    UI3_Dump_Options saved_import_options_;
    std::string stored_shop_;
};

// The store call refused after n: every one with KX_LARGE_TESTS set; else the first three, then
// every fifth (each run opens the shop twice, which is most of the time a run takes).
int next_call(int n) {
    static const bool every = std::getenv("KX_LARGE_TESTS") != nullptr;
    return every || n < 3 ? n + 1 : n + 5;
}

// The texts a refused command may show: the store's statuses.
const std::set<std::string> store_texts = {"Disk full.", "Checksum failed reading database.",
                                           "Database-manager specific error."};

TEST_F(Whole_Commands, a_refused_command_changes_nothing_and_says_so_once) {
    using Command = std::function<void(Whole_Commands&)>;
    struct Row {
        const char* name;
        Command run;
        // The project the command runs on, and what it says when it went through.
        const char* base = "shop.tlm";
        const char* success = nullptr;
    };
    const std::string import_success = "The import operation was successful; no errors reported.";
    const Row rows[] = {
        {"Delete of one element", [](Whole_Commands& t) { t.delete_selected({"Weld"}); }},
        {"Delete of a link", [](Whole_Commands& t) { t.delete_selected({"link"}); }},
        {"Delete of the selected elements",
         [](Whole_Commands& t) {
             t.delete_selected({"Cut", "Paint"});
         }},
        {"Delete Scenario", [](Whole_Commands& t) { t.delete_diagram(371, "Main"); }},
        {"Delete OSTN", [](Whole_Commands& t) { t.delete_diagram(374, "States"); }},
        {"Delete Decomposition", [](Whole_Commands& t) { t.delete_decomposition(); }},
        {"Merge of processes",
         [](Whole_Commands& t) {
             t.in_pool(true, {"Cut", "Trim"}, Qx3_Pool_Dialog::kMergeId, "Cut");
         }},
        {"Merge of objects",
         [](Whole_Commands& t) {
             t.in_pool(false, {"Rod", "Bar"}, Qx3_Pool_Dialog::kMergeId, "Rod");
         }},
        {"Expunge of a used process",
         [](Whole_Commands& t) { t.in_pool(true, {"Paint"}, Qx3_Pool_Dialog::kExpungeId); }},
        {"Move of a note to the sources",
         [](Whole_Commands& t) {
             t.move_item(t.shop().note_pool(), "Memo", UI_Move_PItem_Dialog::kSource);
         }},
        {"Convert of a used process to an object",
         [](Whole_Commands& t) {
             t.move_item(t.shop().uob_pool(), "Paint", UI_Move_PItem_Dialog::kObject);
         }},
        {"Paste of simulation information",
         [](Whole_Commands& t) { t.paste_sim_info("Cut", "Paint"); }},
        {"Import of a text into the shop",
         [this](Whole_Commands& t) { t.import_text(dir.file("shop.txt")); }, "shop.tlm",
         import_success.c_str()},
        {"Database Import into the shop", [](Whole_Commands& t) { t.import_database(); },
         "shop.tlm", import_success.c_str()},
        {"Database Import into an empty project (built, then written)",
         [](Whole_Commands& t) { t.import_database(); }, "empty.tlm", import_success.c_str()},
        {"Import of a text into an empty project (built, then written)",
         [this](Whole_Commands& t) { t.import_text(dir.file("shop.txt")); }, "empty.tlm",
         import_success.c_str()},
    };
    std::set<std::string> messages;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // What a command that went through says: its own success, or nothing.
        const std::vector<std::string> quiet = row.success != nullptr
                                                   ? std::vector<std::string>{row.success}
                                                   : std::vector<std::string>{};
        open_fresh(row.base);
        const std::string before = text();
        const Saved saved_before = saved();
        ASSERT_EQ(saved_before.text, before);
        open_fresh(row.base);
        ASSERT_EQ(first_difference(text(), before), "");
        std::string after;
        {
            Answering_Driver answers(driver);
            row.run(*this);
            EXPECT_EQ(answers.shown, quiet);
        }
        after = text();
        ASSERT_NE(after, before);
        const Saved saved_after = saved();
        EXPECT_EQ(first_difference(saved_after.text, after), "");
        int n = 1;
        for (;; n = next_call(n)) {
            SCOPED_TRACE("store call " + std::to_string(n));
            open_fresh(row.base);
            // The dump reads (and makes) what the command then finds cached, as before.
            ASSERT_EQ(first_difference(text(), before), "");
            Answering_Driver answers(driver);
            failing_call = n;
            armed = false;
            row.run(*this);
            failing_call = 0;
            ASSERT_TRUE(armed) << "the command did not start";
            const bool fired = !fault_point::armed();
            fault_point::fail_at(0);
            // Before the dump, whose reads let go of what waits to be written.
            const int waiting = unwritten();
            const std::string now = text();
            if (!fired) {
                EXPECT_EQ(first_difference(now, after), "");
                EXPECT_EQ(answers.shown, quiet);
                break;
            }
            if (answers.shown == quiet) {
                // Refused after the command was whole: a record written as it was let go,
                // which stays for the save to write, or a read after it. A command that tells
                // of its success has written all it made before it says so.
                if (row.success != nullptr) {
                    EXPECT_EQ(waiting, 0) << "a success told with changes unwritten";
                }
                EXPECT_EQ(difference(saved(), saved_after), "");
                continue;
            }
            EXPECT_EQ(first_difference(now, before), "") << first_difference(now, after);
            ASSERT_EQ(answers.shown.size(), 1U);
            EXPECT_EQ(store_texts.count(answers.shown.front()), 1U) << answers.shown.front();
            messages.insert(answers.shown.front());
            EXPECT_EQ(difference(saved(), saved_before), "");
        }
        EXPECT_GT(n, 3) << "a command of several store calls";
        std::printf("%s: whole at store call %d\n", row.name, n);
    }
    for (const std::string& message : messages) {
        std::printf("shown: %s\n", message.c_str());
    }
}

} // namespace
