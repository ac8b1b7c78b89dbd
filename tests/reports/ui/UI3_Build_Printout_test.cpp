/*
 * Runs whole printouts, of a project, a diagram, an OSTN or a pool list, and checks what reaches
 * the printer or the disk. Each test builds a small model, queues scripted answers for the dialogs
 * and messages it expects, and then starts the printout, which uses them up. Printer output lands
 * in a recorder, while files land in a scratch folder that is the working directory during the
 * test. Answers must be queued before the dialog that needs them opens, and whatever the driver
 * complains about becomes a test failure at teardown.
 */
#include "reports/ui/UI3_Build_Printout.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_List.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/common/Fault_Point.h"
#include "platform/gdi/Print_Job.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TWindow.h"
#include "reports/Qx_Report_Builder.h"
#include "reports/W_Printer.h"
#include "tests/reports/Print_Test_Support.h"
#include "tests/reports/Report_Fixture.h"
#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using B = Qx_Report_Builder;
constexpr int kPrintOptions = 303;
constexpr int kPoolOptions = 273;
constexpr int kPrinterButton = 183;
constexpr int kWordProcessorButton = 182;
constexpr int kEntireProject = 181;
constexpr int kActiveDiagram = 813;
constexpr int kActiveDecomps = 814;
constexpr int kActiveHierarchy = 826;
constexpr const char* kCannotOpen = "Unable to open the output file.";
constexpr const char* kWritten = "The report has been written to\n";

// A job on a recording printer that outlives it.
class Borrowed_Job final : public gdi::Print_Job {
public:
    // The printer's caller owns the job and destroys it after printing, so the job only forwards.
    // Pages and the count of ended documents stay in the recorder, where the test can still read
    // them.
    explicit Borrowed_Job(gdi::Recording_Printer& target) : target_(target) {}
    int start_doc(std::string_view name) override { return target_.start_doc(name); }
    int start_page() override { return target_.start_page(); }
    int end_page() override { return target_.end_page(); }
    int end_doc() override { return target_.end_doc(); }
    gdi::Dc* dc() override { return target_.dc(); }

private:
    gdi::Recording_Printer& target_;
};

// Shop: the process flow Make (Cut -> Pack) with Cut decomposed into Cut Detail (Trim), the
// OSTN Sheet States (Flat), a note and a constraint.
struct Shop {
    Report_Project f;
    Qx3_Process_Flow* make = nullptr;
    Qx3_Process_Flow* cut_detail = nullptr;
    Qx3_OSTN* states = nullptr;
    Qx_Note* note = nullptr;
    Qx_Constraint* guard = nullptr;

    Shop() {
        Qx3_Project& p = *f.project;
        p.set_name("Shop");
        make = f.flow("Make");
        Qx3_Uob_Use* cut = f.use(*make, "Cut");
        Qx3_Uob_Use* pack = f.use(*make, "Pack");
        f.link(*make, *cut, *pack);
        cut_detail = f.decompose(*cut, "Trim");
        states = f.keep(p.create_ostn("Sheet States"));
        states->set_parent_state_use(nullptr);
        Qx3_State* flat = f.keep(p.create_state("Flat"));
        f.keep(p.create_state_use(*flat, *states, false));
        note = f.keep(p.create_note("Check daily"));
        guard = f.keep(p.create_constraint("Guard"));
    }
};

// The members are public because the last test drives the fixture from lambdas that take a plain
// Printouts&, through which a derived test class could not reach protected members.
class Printouts : public ::testing::Test {
public:
    // The user options and the working directory belong to the whole process, so both are
    // remembered before they change. From then on a relative name such as DUMP0.rtf resolves
    // inside the scratch folder.
    void SetUp() override {
        saved = user_options();
        previous_dir = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        ASSERT_TRUE(parent.Create());
        ASSERT_TRUE(main_window.Create());
        printer.set_print_data(Print_Data{"rec", "Recorder", "", Printer_Mode{}});
        // Counts each job asked for, so a test can show that the printer was not used at all.
        // Every job writes to the same recorder.
        printer.set_job_maker([this](const Print_Data&) {
            ++jobs;
            return std::make_unique<Borrowed_Job>(recorder);
        });
        // The reports depend on these settings. They are pinned so that neither an earlier test
        // nor a different default can shift the golden text.
        UI3_User_Options& o = user_options();
        o.print_text_options().font_name = "Arial";
        o.print_text_options().font_size = 10;
        o.print_text_options().header_text.clear();
        o.print_text_options().footer_text.clear();
        o.print_text_options().inside_kit_form = false;
        o.nodelist_options().sort_alphabetical = false;
        o.print_options().print_fields =
            static_cast<std::int32_t>(B::field_process_pool | B::field_note_pool);
        o.print_options().print_details =
            static_cast<std::int32_t>(B::detail_process_uses | B::detail_state_uses);
        o.print_options().output_target = 0;
        // None of the expected scopes in the tests below is 0, so a printout that failed to store
        // its own scope would show.
        o.print_options().print_scope = 0;
    }
    // The fault is cleared first, since one still armed could strike a later step. The process
    // must leave the scratch folder before the members are destroyed, and check_done has to run
    // before the loop because it may add to the failures listed there.
    void TearDown() override {
        fault_point::fail_at(0);
        std::filesystem::current_path(previous_dir);
        user_options() = saved;
        driver.check_done();
        for (const std::string& failure : failures) {
            ADD_FAILURE() << failure;
        }
    }

    // The options dialog: output (printer or word processor), then the scope button (0: as
    // the context set it), then OK.
    void answer_options(int output, int scope_button = 0) {
        // The values are captured by copy: the script runs later, during the printout, when these
        // parameters are gone.
        driver.script(kPrintOptions, [output, scope_button](Dialog_Player& p) {
            p.click(output);
            if (scope_button != 0) {
                p.click(scope_button);
            }
            p.click(IDOK);
        });
    }
    void cancel_options() {
        driver.script(kPrintOptions, [](Dialog_Player& p) { p.click(IDCANCEL); });
    }

    std::string rtf_path(const std::string& name) const { return dir.file(name); }
    // Lists every entry directly in the folder, subfolders included, by name only. The names are
    // sorted because directory iteration has no set order.
    std::vector<std::string> files_here() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // An RTF file as golden text: CR LF back to LF.
    static std::string rtf_text(const std::string& path) {
        std::string text = read_file_bytes(path);
        std::string out;
        for (const char c : text) {
            if (c != '\r') {
                out += c;
            }
        }
        return out;
    }
    // On a difference the report written is left in the test's own folder as
    // <name>.actual for review.
    void expect_golden(const std::string& name, const std::string& written) const {
        const std::string expected = golden(name);
        EXPECT_EQ(written, expected) << name;
        if (written != expected) {
            // The full path is needed here, as a relative one would land in the scratch folder.
            std::ofstream(previous_dir / (name + ".actual"), std::ios::binary) << written;
        }
    }

    Scratch_Dir dir;
    std::filesystem::path previous_dir;
    UI3_User_Options saved;
    TWindow parent{nullptr};
    TWindow main_window{nullptr};
    W_Printer printer;
    gdi::Recording_Printer recorder;
    int jobs = 0;
    // Declared before the driver, whose callback fills this list, so that the driver is destroyed
    // first.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// Joins the drawn pieces of text in page order, one to a line. A search therefore finds an
// expected phrase only if it was drawn as a single piece.
std::string all_page_text(const gdi::Recording_Printer& recorder) {
    std::string text;
    for (const gdi::Metafile& page : recorder.pages()) {
        for (const Drawn_Text& drawn : drawn_texts(page)) {
            text += drawn.text + "\n";
        }
    }
    return text;
}

TEST_F(Printouts, project_to_the_printer) {
    Shop shop;
    answer_options(kPrinterButton);
    print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(recorder.documents_ended(), 1);
    ASSERT_FALSE(recorder.pages().empty());
    const std::string text = all_page_text(recorder);
    for (const char* expected : {"Cut", "Pack", "Trim", "Check daily"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // SetUp asks for the process and note pools only, so the constraint must stay out of the
    // report although the project holds it.
    EXPECT_EQ(text.find("Guard"), std::string::npos);
    // If the printout disables its parent while it works, it has to enable it again, or the user
    // could not go on.
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_EQ(files_here(), std::vector<std::string>{});
}

TEST_F(Printouts, a_printer_that_cannot_start_prints_nothing) {
    Shop shop;
    recorder.fail_doc();
    answer_options(kPrinterButton);
    driver.expect_message("Nothing was printed: the printer could not be started.\nChoose the "
                          "PDF printer and a file it can write with Printer Setup.",
                          IDOK);
    print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
    EXPECT_TRUE(recorder.pages().empty());
    EXPECT_TRUE(parent.IsWindowEnabled());
}

// One RTF file per kind of printout, each reviewed once; a diagram printout for which the
// user picks the whole project writes the project's report.
TEST_F(Printouts, rtf_files_of_each_printout) {
    // A scope_button of 0 leaves the scope as the context set it. The scope field is the value
    // that must be found in the user options afterwards.
    struct Row {
        const char* golden;
        std::function<void(Shop&, W_Printer&, TWindow*)> print;
        int scope_button;
        std::int32_t scope;
    };
    // The first and last rows share one golden file: the last starts from a diagram, but Entire
    // Project turns it into scope 1 and the same report. Cut Detail gives scope 3 through the
    // decompositions button and 4 through the hierarchy button, while the OSTN gives 5.
    const Row rows[] = {
        {"printout_project.rtf",
         [](Shop& s, W_Printer& pr, TWindow* w) {
             print_project(*s.f.project, pr, w, nullptr, nullptr);
         },
         0, 1},
        {"printout_diagram.rtf",
         [](Shop& s, W_Printer& pr, TWindow* w) {
             print_diagram(*s.make, pr, w, nullptr, nullptr);
         },
         0, 2},
        {"printout_decomps.rtf",
         [](Shop& s, W_Printer& pr, TWindow* w) {
             print_diagram(*s.cut_detail, pr, w, nullptr, nullptr);
         },
         kActiveDecomps, 3},
        {"printout_hierarchy.rtf",
         [](Shop& s, W_Printer& pr, TWindow* w) {
             print_diagram(*s.cut_detail, pr, w, nullptr, nullptr);
         },
         kActiveHierarchy, 4},
        {"printout_ostn.rtf",
         [](Shop& s, W_Printer& pr, TWindow* w) { print_ostn(*s.states, pr, w, nullptr, nullptr); },
         kActiveDiagram, 5},
        {"printout_project.rtf",
         [](Shop& s, W_Printer& pr, TWindow* w) {
             print_diagram(*s.make, pr, w, nullptr, nullptr);
         },
         kEntireProject, 1},
    };
    for (const Row& row : rows) {
        // Each row gets its own model, so nothing a printout changes in it can reach the next row.
        Shop shop;
        const std::string path = rtf_path("report.rtf");
        answer_options(kWordProcessorButton, row.scope_button);
        driver.answer_file(path);
        driver.expect_message(kWritten + path, IDOK);
        row.print(shop, printer, &parent);
        EXPECT_EQ(user_options().print_options().print_scope, row.scope) << row.golden;
        expect_golden(row.golden, rtf_text(path));
        EXPECT_EQ(files_here(), std::vector<std::string>{"report.rtf"}) << row.golden;
        // Removed so that a stale file cannot pass for the next row's output.
        std::filesystem::remove(path);
    }
    EXPECT_EQ(jobs, 0);
}

TEST_F(Printouts, pool_list_to_an_rtf_file) {
    Shop shop;
    Qx_List items(false);
    items.append(shop.guard);
    items.append(shop.note);
    user_options().print_options().print_scope = 4; // the pool report whatever the scope
    driver.script(kPoolOptions, [](Dialog_Player& p) {
        p.click(kWordProcessorButton);
        p.click(IDOK);
    });
    const std::string path = rtf_path("pool.rtf");
    driver.answer_file(path);
    driver.expect_message(kWritten + path, IDOK);
    // A main window is passed here too, yet unlike a diagram's printout this one must not produce
    // an images folder.
    print_pool_list(items, *shop.f.project, printer, &parent, &main_window, nullptr);
    expect_golden("printout_pool.rtf", rtf_text(path));
    EXPECT_EQ(files_here(), std::vector<std::string>{"pool.rtf"}); // no pictures
}

TEST_F(Printouts, pool_list_empty_or_cancelled_prints_nothing) {
    Shop shop;
    Qx_List empty(false);
    // An empty list must end the call before the options dialog opens, which is why the dialog's
    // script is queued only for the second call.
    print_pool_list(empty, *shop.f.project, printer, &parent, nullptr, nullptr);
    EXPECT_TRUE(driver.dialogs_run().empty());
    Qx_List items(false);
    items.append(shop.note);
    driver.script(kPoolOptions, [](Dialog_Player& p) { p.click(IDCANCEL); });
    print_pool_list(items, *shop.f.project, printer, &parent, nullptr, nullptr);
    EXPECT_EQ(jobs, 0);
    EXPECT_TRUE(driver.file_requests().empty());
}

TEST_F(Printouts, rtf_with_the_main_window_writes_a_picture_of_every_diagram_first) {
    Shop shop;
    const std::string path = rtf_path("pictures.rtf");
    answer_options(kWordProcessorButton);
    driver.answer_file(path);
    driver.expect_message(kWritten + path, IDOK);
    print_diagram(*shop.make, printer, &parent, &main_window, nullptr);
    const std::string images = dir.file("images");
    // Make is the diagram printed, but its decomposition and the OSTN must get pictures too. The
    // files are named by id, so a diagram with id 12 gives dgm12.wmf.
    for (const std::uint32_t id : {shop.make->id(), shop.cut_detail->id(), shop.states->id()}) {
        const std::string picture = images + "/dgm" + std::to_string(id) + ".wmf";
        EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << picture;
    }
    // Checking the three names alone would miss an extra picture, so the entries are counted as
    // well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(images),
                            std::filesystem::directory_iterator()),
              3);
    // This is the golden file of the run without a main window: the pictures are extra files, and
    // the report's text must not change because of them.
    EXPECT_EQ(rtf_text(path), golden("printout_diagram.rtf"));
}

TEST_F(Printouts, the_save_dialog_proposes_the_first_free_dump_name) {
    Shop shop;
    // With DUMP0 taken, the first free number is 1. The old content is compared at the end to show
    // that the search for a name did not overwrite it.
    ASSERT_TRUE(write_file_bytes(dir.file("DUMP0.rtf"), "old"));
    answer_options(kWordProcessorButton);
    // An empty optional answers the save dialog with a cancel, so no message is queued after it.
    driver.answer_file(std::nullopt);
    print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
    ASSERT_EQ(driver.file_requests().size(), 1u);
    const File_Dialog_Request& request = driver.file_requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.file_name, "DUMP1.rtf");
    EXPECT_EQ(request.default_ext, "RTF");
    // The proposed name was only held while the dialog was open.
    EXPECT_EQ(files_here(), std::vector<std::string>{"DUMP0.rtf"});
    EXPECT_EQ(read_file_bytes(dir.file("DUMP0.rtf")), "old");
}

// The proposed name is only a proposal: the folder holds no file of that name while the save
// dialog is open, and nothing after it was cancelled.
TEST_F(Printouts, the_proposed_name_makes_no_file) {
    Shop shop;
    std::vector<std::vector<std::string>> while_open;
    driver.watch_file_dialogs(
        [&](const File_Dialog_Request&) { while_open.push_back(files_here()); });
    answer_options(kWordProcessorButton);
    driver.answer_file(std::nullopt);
    print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
    // The expected value is one inner list that is empty: the save dialog opened exactly once and
    // the folder held nothing then. An outer list without elements would mean that it never
    // opened.
    EXPECT_EQ(while_open, std::vector<std::vector<std::string>>{{}});
    EXPECT_EQ(files_here(), std::vector<std::string>{});
}

TEST_F(Printouts, the_proposed_name_can_be_taken) {
    Shop shop;
    answer_options(kWordProcessorButton);
    // A bare name, resolved in the scratch folder because that is the working directory. The
    // closing message repeats the name as it was answered and not as a full path.
    driver.answer_file("DUMP0.rtf");
    driver.expect_message(std::string(kWritten) + "DUMP0.rtf", IDOK);
    print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
    EXPECT_EQ(rtf_text(dir.file("DUMP0.rtf")), golden("printout_project.rtf"));
}

TEST_F(Printouts, an_output_file_that_cannot_be_opened_is_reported) {
    Shop shop;
    answer_options(kWordProcessorButton);
    // The folder "missing" does not exist, and the printout must not create it for the user; the
    // empty listing at the end checks that too.
    driver.answer_file(dir.file("missing/report.rtf"));
    // The file, and why it could not be opened.
    driver.expect_message(std::string(kCannotOpen) + "\n" + dir.file("missing/report.rtf") +
                              "\nNo such file or directory.",
                          IDOK);
    print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
    EXPECT_EQ(files_here(), std::vector<std::string>{});
}

// After the options: the proposed name is made (1st operation that can fail) and let go (2nd),
// the file is opened (3rd) and written at its close (4th). A refused write leaves no short
// file behind.
TEST_F(Printouts, write_failures_leave_no_file) {
    struct Row {
        int fail_at;
        const char* message;
    };
    // Operations 1 to 4 make the file (the target looked at, the new file named in the record of
    // made files, made, noted); the 5th is its first write.
    const Row rows[] = {{1, "Unable to open the output file.\n%s\nInput/output error."},
                        {4, "Unable to open the output file.\n%s\nInput/output error."},
                        {5, "Disk full.\n%s"}};
    for (const Row& row : rows) {
        Shop shop;
        // The fault is armed as the last step of the options script, so the count starts with the
        // operations that follow the dialog and not with anything done before it.
        driver.script(kPrintOptions, [&row](Dialog_Player& p) {
            p.click(kWordProcessorButton);
            p.click(IDOK);
            fault_point::fail_at(row.fail_at);
        });
        driver.answer_file(rtf_path("report.rtf"));
        std::string message = row.message;
        // The two characters of %s give way to the path. Each row's message needs one: without it
        // find returns npos and replace throws.
        message.replace(message.find("%s"), 2, rtf_path("report.rtf"));
        driver.expect_message(message, IDOK);
        print_project(*shop.f.project, printer, &parent, nullptr, nullptr);
        // A fault still armed would mean that the printout ended before reaching the chosen
        // operation, and the row would have tested nothing.
        EXPECT_FALSE(fault_point::armed()) << row.fail_at;
        EXPECT_EQ(files_here(), std::vector<std::string>{}) << row.fail_at;
    }
}

// The options dialog offers the printer and the word processor only; the other destinations
// come from an options file.
class Stored_Options_Printout : public UI3_Build_Printout {
public:
    using UI3_Build_Printout::UI3_Build_Printout;
    // With no dialog to change them, the values the test stored in the user options decide the
    // destination.
    void run_options() override {}
};

TEST_F(Printouts, other_destinations_write_nothing) {
    Shop shop;
    // 7 is neither the printer (0), the word processor (1) nor the HTML pages (2). The printout
    // must end quietly, with no job, no save dialog and no file.
    user_options().print_options().output_target = 7;
    Stored_Options_Printout printout(*shop.f.project, printer, &parent,
                                     UI3_Build_Printout::kProjectContext, nullptr);
    printout.run();
    EXPECT_EQ(jobs, 0);
    EXPECT_TRUE(driver.file_requests().empty());
    EXPECT_EQ(files_here(), std::vector<std::string>{});
}

// The HTML destination writes the pages beside the chosen file, and with the diagram graphics
// asked for, each process flow's scene with its link.
TEST_F(Printouts, the_html_destination_writes_pages_and_scenes) {
    Shop shop;
    user_options().print_options().output_target = 2;
    user_options().print_options().print_details |= Qx_Report_Builder::detail_scenario_graphics;
    driver.answer_file(rtf_path("index.htm"));
    Stored_Options_Printout printout(*shop.f.project, printer, &parent,
                                     UI3_Build_Printout::kProjectContext, nullptr);
    printout.run();
    EXPECT_EQ(jobs, 0);
    ASSERT_EQ(driver.file_requests().size(), 1u);
    // The HTML destination proposes a name and extension of its own, with a number that starts at
    // 0 as for the dump files.
    EXPECT_EQ(driver.file_requests()[0].file_name, "index0.htm");
    EXPECT_EQ(driver.file_requests()[0].default_ext, "htm");
    const std::vector<std::string> files = files_here();
    // The exact names of pages and scenes are left open; a single file with the wanted ending is
    // enough.
    const auto has = [&files](const std::string& suffix) {
        return std::any_of(files.begin(), files.end(),
                           [&suffix](const std::string& f) { return f.ends_with(suffix); });
    };
    EXPECT_TRUE(has(".htm")) << testing::PrintToString(files);
    EXPECT_TRUE(has(".wrl")) << testing::PrintToString(files);
}

// However a printout ends, the project is marked modified exactly when it was before.
TEST_F(Printouts, the_modified_mark_survives_every_ending) {
    struct Ending {
        const char* name;
        std::function<void(Printouts&)> prepare;
    };
    // Each entry queues the answers for one way a printout can end, and the same print_diagram
    // call below uses them up. The fixture lives through all ten runs, so x.rtf from the first
    // round is still there when the second round writes it again.
    const Ending endings[] = {
        {"options cancelled", [](Printouts& t) { t.cancel_options(); }},
        {"printed", [](Printouts& t) { t.answer_options(kPrinterButton); }},
        {"save cancelled",
         [](Printouts& t) {
             t.answer_options(kWordProcessorButton);
             t.driver.answer_file(std::nullopt);
         }},
        {"file refused",
         [](Printouts& t) {
             t.answer_options(kWordProcessorButton);
             t.driver.answer_file(t.dir.file("missing/x.rtf"));
             t.driver.expect_message(std::string(kCannotOpen) + "\n" + t.dir.file("missing/x.rtf") +
                                         "\nNo such file or directory.",
                                     IDOK);
         }},
        {"written with pictures",
         [](Printouts& t) {
             t.answer_options(kWordProcessorButton);
             t.driver.answer_file(t.rtf_path("x.rtf"));
             t.driver.expect_message(kWritten + t.rtf_path("x.rtf"), IDOK);
         }},
    };
    // Both starting values are needed: a printout that cleared the mark would pass with false
    // alone, and one that set it would pass with true alone.
    for (const bool modified : {false, true}) {
        for (const Ending& ending : endings) {
            Shop shop;
            shop.f.project->set_project_modified(modified);
            ending.prepare(*this);
            print_diagram(*shop.make, printer, &parent, &main_window, nullptr);
            EXPECT_EQ(shop.f.project->is_project_modified(), modified)
                << ending.name << (modified ? " modified" : " unmodified");
        }
    }
}

} // namespace
