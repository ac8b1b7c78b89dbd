/*
 * Runs neutral text through the frame in both directions: export and import by command, and
 * foreign or text files opened as new untitled projects. The tests queue file answers, dialog
 * scripts and messages on the driver before they act, so the frame meets them in the course of one
 * call. Clean reads end in a success message and faulty ones in the results box instead, and the
 * tests tell the two apart by which of them is queued. Other tests play the usage list, the
 * printer set-up and the dialog that gives unknown items a kind; the frame's printer keeps its
 * settings between commands.
 */
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/ui/UI3_Project_Input_Manager.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "reports/ui/UI_Printer_Setup.h"
#include "shell/Messages_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Move_PItem_Dialog.h"
#include "shell/UI_Output_Manager.h"
#include "shell/UI_Retrieve_Status_Dialog.h"
#include "shell/UI_Specific_Support.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The exact wording of the message boxes, down to the punctuation, since the driver is given the
// text it has to meet.
constexpr const char* export_succeeded = "The export operation was successful; no errors reported.";
constexpr const char* import_succeeded = "The import operation was successful; no errors reported.";
constexpr const char* converted = "The file has been successfully converted.";
constexpr const char* save_changes = "Do you want to save the changes you made to the file?";
constexpr const char* not_supported =
    "The file selected uses a format not supported by this application.";

// The test converter is built next to the tests, in <build>/test_plugins.
std::filesystem::path test_converter() {
    // With an error code read_symlink does not throw: on failure the path is empty, the result
    // becomes a relative path, and the existence check in SetUp reports it.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The first parent_path drops the program's name and the next two climb two folders: from
    // /b/tests/kalvex/run to /b. Moving the test program to another depth breaks this.
    return self.parent_path().parent_path().parent_path() / "test_plugins" / "Test_Converter.so";
}

class Text_Frame_Test : public Frame_Test {
protected:
    void SetUp() override {
        // Checked before the frame is set up. A fatal failure in SetUp keeps the test body from
        // running, so a converter that was not built shows up as this message and not as odd
        // results later.
        ASSERT_TRUE(std::filesystem::exists(test_converter())) << "build kx_test_converter";
        Frame_Test::SetUp();
    }
    // The IDEF3 input manager with its converters taken from a folder of the test, where the
    // test converter stands under one of the names the manager tries.
    void use_plugin_folder() {
        const std::filesystem::path folder = dir.path() + "/plugins";
        std::filesystem::create_directory(folder);
        // A link gives the one built converter the name the manager looks for. The folder lies in
        // the scratch directory, so the converters of a real installation play no part.
        std::filesystem::create_symlink(test_converter(), folder / "TLMv20.so");
        frame->set_plugin_folder(folder.string());
    }
};

// Shows both sides of opening a project: without one, the output manager is null and the export
// (238) and import (239) commands return without a dialog; with one, the manager is there.
TEST_F(Text_Frame_Test, the_managers_need_an_open_project) {
    EXPECT_EQ(frame->idef3_project(), nullptr);
    EXPECT_EQ(frame->create_output_manager(1), nullptr);
    frame->dispatch_command(238, kCommandFromMenu); // nothing to export, nothing asked
    frame->dispatch_command(239, kCommandFromMenu);
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    EXPECT_NE(frame->idef3_project(), nullptr);
    EXPECT_NE(frame->create_output_manager(1), nullptr);
}

TEST_F(Text_Frame_Test, export_then_import_run_from_the_frame_commands) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    Qx3_Project* project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    const Qx_Ref<Qx3_UOB> uob = project->create_uob("Assemble parts");

    const std::string text = dir.file("export.txt");
    // Export asks for its options, then the file, then reports; the three answers are queued
    // before the command.
    driver.script(UI3_Dump_Options_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(text);
    driver.expect_message(export_succeeded, IDOK);
    frame->dispatch_command(238, kCommandFromMenu);
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(read_file_bytes(text).rfind("Tellum Neutral Text", 0), 0U);

    UI3_Diagram_Options& diagram = options->diagram_options();
    // Both settings start at the opposite of what the import needs, so the script can see them
    // switched and the checks afterwards can see them put back.
    diagram.presentation_mode = true;
    diagram.new_item_mode = 0;
    // The text was exported from this same project, so its items meet their own names on import;
    // the conflict mode settles that they are merged.
    options->dump_options().name_conflict_mode = Qx_Import_Info::merge_combine;
    bool moved_to_bottom = false;
    driver.script(UI3_Retrieve_Options_Dialog::kTextImportId, [&](Dialog_Player& p) {
        // Read while the import's own dialog is open, the one moment a temporary change can be
        // seen: presentation mode is off and new items go by mode 1. After the command they must
        // be true and 0 again.
        moved_to_bottom = !diagram.presentation_mode && diagram.new_item_mode == 1;
        p.click(IDOK);
    });
    driver.answer_file(text);
    driver.expect_message(import_succeeded, IDOK);
    frame->dispatch_command(239, kCommandFromMenu);
    EXPECT_TRUE(moved_to_bottom);
    EXPECT_TRUE(diagram.presentation_mode);
    EXPECT_EQ(diagram.new_item_mode, 0);
}

TEST_F(Text_Frame_Test, an_import_that_left_messages_is_no_success) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    // The text breaks off inside the note, with no End lines, so the reader has something to
    // report.
    const std::string text = dir.file("broken.txt");
    ASSERT_TRUE(write_file_bytes(
        text, "Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nGlossary\nText\n"));
    driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                  [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(text);
    // The results box can print its lines on the frame's printer.
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(p.dialog().button(UI_Retrieve_Status_Dialog::kPrintId)->IsWindowEnabled());
        EXPECT_TRUE(
            p.dialog().button(UI_Retrieve_Status_Dialog::kPrinterSetupId)->IsWindowEnabled());
        p.click(IDOK);
    });
    frame->dispatch_command(239, kCommandFromMenu);
    // The results box must have come up exactly once. No success message is queued, because the
    // box takes its place.
    const auto& run = driver.dialogs_run();
    EXPECT_EQ(std::count(run.begin(), run.end(), UI3_Retrieve_Status_Dialog::kResourceId), 1);
}

TEST_F(Text_Frame_Test, opening_a_foreign_file_converts_it_into_an_untitled_project) {
    use_plugin_folder();
    // One file to open: the messages in the order they appear with the answer to each, and whether
    // a project comes out of it.
    struct Row {
        const char* name;
        const char* content;
        std::vector<std::pair<const char*, int>> messages;
        bool opened;
        // The test converter's text leaves Unknowns, which the moving dialog offers.
        bool unknowns;
    };
    const char* tellum_question =
        "The file selected is a Tellum text file.  Import to a new project?";
    // The first two files hold the same bytes and differ in name alone: drawing.skn converts,
    // drawing.bad is refused. The last two start with the text header, so the frame asks first,
    // and the answer decides who reads the file.
    const Row rows[] = {
        {"drawing.skn", "not a project\n", {{converted, IDOK}}, true, true},
        {"drawing.bad", "not a project\n", {{not_supported, IDOK}}, false, false},
        {"model.txt",
         "Tellum Neutral Text\n",
         {{tellum_question, IDYES}, {converted, IDOK}},
         true,
         false},
        // Declined, the text goes to the converters; the test converter takes any file.
        {"other.txt",
         "Tellum Neutral Text\n",
         {{tellum_question, IDNO}, {converted, IDOK}},
         true,
         true},
    };
    for (const Row& row : rows) {
        const std::string input = dir.file(row.name);
        ASSERT_TRUE(write_file_bytes(input, row.content));
        for (const auto& [text, answer] : row.messages) {
            driver.expect_message(text, answer);
        }
        if (row.unknowns) {
            // Cancel leaves the unknowns as they are; the file must still count as opened.
            driver.script(UI_Move_PItem_Dialog::kResourceId,
                          [](Dialog_Player& p) { p.click(IDCANCEL); });
        }
        const Qx_Status status = frame->open_project_file(input);
        EXPECT_EQ(succeeded(status), row.opened) << row.name;
        EXPECT_EQ(frame->project() != nullptr, row.opened) << row.name;
        // A converted project has no file of its own yet, so it is untitled. A refused file leaves
        // no project, and then this is false as well.
        EXPECT_EQ(frame->untitled(), row.opened) << row.name;
        // The converter's text goes after its read; the user's file stays.
        EXPECT_TRUE(std::filesystem::exists(input)) << row.name;
        // The converter's text is named after the input, as in drawing.skn.out.txt, and must be
        // gone whether or not the file opened.
        EXPECT_FALSE(std::filesystem::exists(input + ".out.txt")) << row.name;
        if (frame->project() != nullptr) {
            // All rows share one frame, so each project is closed before the next file. The save
            // question is queued just for a modified project, as closing an unmodified one does
            // not ask.
            if (frame->project()->is_project_modified()) {
                driver.expect_message(save_changes, IDNO);
            }
            ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
        }
    }
}

// A text that read with errors opens with what it held; the user sees the results box, and
// is never told that the conversion succeeded.
TEST_F(Text_Frame_Test, opening_a_text_that_read_with_errors_reports_no_success) {
    // The same broken text as in the import test, this time opened as a file. The status is still
    // no_error, so the results box is how the user learns of the errors.
    const std::string input = dir.file("broken.txt");
    ASSERT_TRUE(write_file_bytes(
        input, "Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nGlossary\nText\n"));
    driver.expect_message("The file selected is a Tellum text file.  Import to a new project?",
                          IDYES);
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(frame->open_project_file(input), Qx_Status::no_error);
    EXPECT_TRUE(frame->untitled());
}

// The same small model read as Windows-1252, as UTF-8 with and without its byte-order mark,
// and as UTF-8 holding a character the code page lacks: the first three give the same name;
// the last reads with '?' and says which line lost a character.
TEST_F(Text_Frame_Test, a_model_in_utf8_reads_as_in_the_code_page) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string uob_name;
        bool reports_loss;
    };
    // The name stands on the fourth line: header, Process Pool, Process 1, Name. That is why the
    // report about a lost character must begin with "4:".
    const std::string head =
        "Tellum Neutral Text;  Version:2.20;\nProcess Pool\nProcess  1\n  Name:  ";
    const std::string tail = "\nEnd  Process  1\nEnd  Process Pool\n";
    // In Windows-1252 é is the byte E9 and the euro sign 80; in UTF-8 they are C3 A9 and E2 82 AC.
    // The last row's E4 B8 AD is one character without a place in the code page, so its three
    // bytes become a single '?'.
    const Row rows[] = {
        {"code page", head + "Caf\xE9 \x80" + tail, "Caf\xE9 \x80", false},
        {"utf-8", head + "Caf\xC3\xA9 \xE2\x82\xAC" + tail, "Caf\xE9 \x80", false},
        {"utf-8 with mark", "\xEF\xBB\xBF" + head + "Caf\xC3\xA9 \xE2\x82\xAC" + tail,
         "Caf\xE9 \x80", false},
        {"utf-8 outside the page", head + "Caf\xC3\xA9 \xE4\xB8\xAD" + tail, "Caf\xE9 ?", true},
    };
    for (const Row& row : rows) {
        const std::string input = dir.file(std::string(row.name) + ".txt");
        ASSERT_TRUE(write_file_bytes(input, row.bytes));
        driver.expect_message("The file selected is a Tellum text file.  Import to a new project?",
                              IDYES);
        // Stays false unless the results box opens and its first line names both the line and the
        // cause, so the comparison below holds for the rows without loss too.
        bool reported = false;
        if (row.reports_loss) {
            driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [&](Dialog_Player& p) {
                const std::string line = p.dialog().list_box(111)->GetString(0);
                reported = line.rfind("4:", 0) == 0 &&
                           line.find("no Windows-1252 form") != std::string::npos;
                p.click(IDOK);
            });
        } else {
            driver.expect_message(converted, IDOK);
        }
        ASSERT_EQ(frame->open_project_file(input), Qx_Status::no_error) << row.name;
        Qx3_Project* project = frame->idef3_project();
        ASSERT_NE(project, nullptr) << row.name;
        std::string found;
        // The text holds one process, so the name left after the loop is that one's. An item that
        // fails to load leaves an empty string, which matches no row.
        for (int i = 0; i < project->uob_pool().ids().used(); ++i) {
            const Qx_Ref<Qx_Pool_Item> uob = project->uob_pool().load_item_at(i);
            found = uob ? uob->name_text() : std::string();
        }
        EXPECT_EQ(found, row.uob_name) << row.name;
        EXPECT_EQ(reported, row.reports_loss) << row.name;
        if (project->is_project_modified()) {
            driver.expect_message(save_changes, IDNO);
        }
        ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
    }
}

// The usage list of the real program: Edit opens the element editor of the line's component
// through the program's strategy; printing the list and its printer set-up work on the
// frame's printer.
TEST_F(Text_Frame_Test, the_usage_list_prints_on_the_frames_printer_and_edits) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    Qx3_Project* project = frame->idef3_project();
    const Qx_Ref<Qx3_UOB> uob = project->create_uob("Assemble parts");
    // The list is made as the owner of its messages, so each is released into it; the list itself
    // is later moved into the dialog.
    auto lines = std::make_unique<W_TList<Qx_Message>>(true);
    lines->append(make_message(uob->id(), "used by Assemble parts").release());
    const std::string pdf = dir.file("usage.pdf");
    // Stands in for the printer set-up dialog and names a PDF file as the port. It refers to
    // variables of this test, so it has to be taken off again before they go.
    frame->printer().set_setup_runner([&](TWindow*, const std::optional<Print_Data>&) {
        return std::optional<Print_Data>(Print_Data{"PDF", "PDF", pdf, std::nullopt});
    });
    // The element editor, which opens from inside the usage list. Seeing the right name there
    // shows that the line's id led to its component; Cancel leaves the item unchanged.
    driver.script(351, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(112), "Assemble parts");
        p.click(IDCANCEL);
    });
    driver.script(Messages_Dialog::kMessagesId, [this](Dialog_Player& p) {
        EXPECT_TRUE(p.dialog().button(Messages_Dialog::kEditId)->IsWindowEnabled());
        // Edit works on the selected line, so the selection comes first.
        p.select(Messages_Dialog::kListId, 0);
        p.click(Messages_Dialog::kEditId);
        for (int id : {Messages_Dialog::kPrintId, Messages_Dialog::kPrinterSetupId}) {
            EXPECT_TRUE(p.dialog().button(id)->IsWindowEnabled()) << id;
        }
        // Set-up runs before Print because Print writes to the port chosen here.
        p.click(Messages_Dialog::kPrinterSetupId);
        // Print asks for the print-text options first.
        driver.script(271, [](Dialog_Player& t) { t.click(IDOK); });
        p.click(Messages_Dialog::kPrintId);
        p.click(Messages_Dialog::kDoneId);
    });
    // Done must end the list with IDOK. The editor, the set-up and the printing all happen inside
    // this call, so the checks below see their results.
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Usage_Msg_Dialog>(std::move(lines), project,
                                                                       frame.get(), "Usage")),
              IDOK);
    frame->printer().set_setup_runner({});
    // The choice belongs to the frame's printer and not to the dialog, so it is still there after
    // the dialog is deleted.
    ASSERT_TRUE(frame->printer().print_data().has_value());
    EXPECT_EQ(frame->printer().print_data()->port, pdf);
    EXPECT_GT(std::filesystem::file_size(pdf), 0U);
}

// Printer Setup from the frame keeps what was chosen, and a cancelled set-up keeps the last.
TEST_F(Text_Frame_Test, printer_setup_keeps_the_choice_until_cancelled) {
    // The runner captures this by reference, so the test changes the reply between two commands:
    // first a printer with a.pdf as port, then no value, which stands for a cancelled set-up.
    std::optional<Print_Data> answer = Print_Data{"PDF", "PDF", dir.file("a.pdf"), std::nullopt};
    frame->printer().set_setup_runner(
        [&](TWindow*, const std::optional<Print_Data>&) { return answer; });
    frame->dispatch_command(frame_cmd::printer_setup, kCommandFromMenu);
    answer.reset();
    frame->dispatch_command(frame_cmd::printer_setup, kCommandFromMenu);
    frame->printer().set_setup_runner({});
    ASSERT_TRUE(frame->printer().print_data().has_value());
    // Still the port from the first command: an empty reply must not wipe out the earlier choice.
    EXPECT_EQ(frame->printer().print_data()->port, dir.file("a.pdf"));
}

} // namespace

namespace {

// The unknowns a text import leaves go through the program's strategy to the moving dialog,
// which offers the IDEF3 kinds.
TEST_F(Text_Frame_Test, unknowns_of_a_text_import_can_become_processes) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    const std::string text = dir.file("unknowns.txt");
    // Two unknowns are needed: one is given a kind and the other is left, so the test can see that
    // the change touches the selected row alone.
    ASSERT_TRUE(write_file_bytes(text, "Tellum Neutral Text\nUnknown Pool\nUnknown 1\nName: Weld\n"
                                       "End Unknown 1\nUnknown 2\nName: Gap\nEnd Unknown 2\n"
                                       "End Unknown Pool\n"));
    driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                  [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(text);
    driver.script(UI_Move_PItem_Dialog::kResourceId, [](Dialog_Player& p) {
        // Weld comes first in the text but stands at row 1 of the list, so the row is checked
        // before the script selects it by number.
        EXPECT_EQ(p.dialog().list_box(UI_Move_PItem_Dialog::kListId)->GetString(1),
                  "Unknown        Weld  [Unknown]");
        EXPECT_TRUE(p.dialog().button(UI_Move_PItem_Dialog::kProcess)->IsWindowEnabled());
        // The kind is chosen first, then the row; Set Type joins the two.
        p.click(UI_Move_PItem_Dialog::kProcess);
        p.select(UI_Move_PItem_Dialog::kListId, 1);
        p.click(UI_Move_PItem_Dialog::kSetTypeId);
        p.click(IDOK);
    });
    // An unknown left over is no error, so the import still ends in its success message.
    driver.expect_message(import_succeeded, IDOK);
    frame->dispatch_command(239, kCommandFromMenu);
    Qx3_Project* project = frame->idef3_project();
    // Weld must have moved, not been copied: one item in the process pool and one, Gap, in the
    // unknown pool.
    auto processes = project->uob_pool().make_item_list(false, nullptr);
    ASSERT_EQ(processes->count(), 1);
    EXPECT_EQ(processes->item_at(0)->name(), "Weld");
    auto unknowns = project->unknown_pool().make_item_list(false, nullptr);
    ASSERT_EQ(unknowns->count(), 1);
    EXPECT_EQ(unknowns->item_at(0)->name(), "Gap");
}

TEST_F(Text_Frame_Test, moving_no_items_answers_ok_without_a_dialog) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    Qx_TList<Qx_Pool_Item> none(false);
    ASSERT_NE(specific_support(), nullptr);
    // An empty list gives the caller the same answer as a confirmed dialog, so it can go on
    // without a special case; the driver's record below shows that no dialog was run.
    EXPECT_EQ(specific_support()->move_pool_items(none, *frame->project(), frame.get()), IDOK);
    EXPECT_TRUE(driver.dialogs_run().empty());
}

} // namespace
