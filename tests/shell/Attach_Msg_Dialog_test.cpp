/*
 * Runs the two attachment commands, verification and summary, over a small project and checks the
 * messages, the results dialog and what Edit and Run do to the project. A fixture builds owners
 * with attachment texts and hands over the component list; a script registered beforehand then
 * plays the dialog while the command runs. Reachability is decided by real files in a scratch
 * folder, which is also the current folder so that a relative name can be found. Opening a
 * document is replaced by a recorder, so Run only adds a name to a list.
 */
#include "shell/Attach_Msg_Dialog.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/TControl.h"
#include "shell/Edit_Attachment_Dialog.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/shell/Pool_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The current folder for the object's lifetime.
class Scoped_Folder {
public:
    // The old folder is read before the change, as it could not be found out afterwards. A failed
    // change is reported as a test failure but does not stop the construction.
    explicit Scoped_Folder(const std::string& folder) {
        char buffer[PATH_MAX];
        if (::getcwd(buffer, sizeof buffer) != nullptr) {
            before_ = buffer;
        }
        EXPECT_EQ(::chdir(folder.c_str()), 0) << folder;
    }
    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    ~Scoped_Folder() { (void)::chdir(before_.c_str()); }
    const std::string& before() const { return before_; }
    Scoped_Folder(const Scoped_Folder&) = delete;
    Scoped_Folder& operator=(const Scoped_Folder&) = delete;

private:
    std::string before_;
};

// The result of as_class is cast and dereferenced unchecked, so this is only for components that
// have the property mixin.
Qx_Property_Mixin& part_of(Qx_Component& component) {
    return *static_cast<Qx_Property_Mixin*>(component.as_class(Qx_Property_Mixin::type_name));
}

// Replaces the whole attachment text, one attachment to a line; it does not append.
void set_text(Qx_Property_Mixin& part, const std::string& text) {
    part.value_glossary_for(attachment_property_name())->replace_text(text);
}

// The project keeps its attachments in a project-level property use, not in a mixin part as
// components do, hence the separate helper.
void set_project_text(Qx_Project& project, const std::string& text) {
    const Qx_Ref<Qx_Property_Use> use = project.find_or_add_project_use(attachment_property_name());
    use->value_glossary()->replace_text(text);
}

// Not a pure read: a project without an attachment record gains one here.
std::string project_text(Qx_Project& project) {
    const Qx_Ref<Qx_Property_Use> use = project.find_or_add_project_use(attachment_property_name());
    return use->value_glossary()->text();
}

// Takes over the list and copies its strings from head to tail, as the nodes do not outlive this
// call.
Lines lines_of(std::unique_ptr<W_TList<std::string>> list) {
    Lines lines;
    for (W_TNode<std::string>* node = list->head(); node != nullptr; node = node->next) {
        lines.push_back(*node->item);
    }
    return lines;
}

// A project "Plant" with attachments on the project, a process, an object, an object state,
// a use and a junction of a flow and an object use; files in a scratch folder, which is the
// current folder while a test runs (for the relative attachment).
class Attachment_Results : public Pool_Dialog_Test {
protected:
    void SetUp() override {
        // The base goes first, since the project renamed below is not made in this class.
        Pool_Dialog_Test::SetUp();
        ASSERT_TRUE(write_file_bytes(dir.file("a.txt"), "a"));
        ASSERT_TRUE(write_file_bytes(dir.file("b.txt"), "b"));
        ASSERT_TRUE(write_file_bytes(dir.file("rel.txt"), "r"));
        // The opener is set for the program as a whole and keeps a pointer to this fixture, so
        // TearDown has to take it out again. Answering 0 stands for a successful open.
        set_document_opener([this](const std::string& what) {
            opened.push_back(what);
            return 0;
        });
        project->set_name("Plant");
    }
    void TearDown() override {
        set_document_opener(nullptr);
        Pool_Dialog_Test::TearDown();
    }

    // Every owner of the fixture, attachments written as texts (the last line of a text is
    // the head of its list). Answers the list the frame would hand over.
    std::unique_ptr<Qx_List> build_fixture() {
        const std::string a = dir.file("a.txt");
        // The first line read is a.txt, which the line of a.txt.bak contains.
        set_project_text(*project, "http://example.org/plan\n\n" + a + ".bak\n" + a + "\n");
        Qx_Ref<Qx3_UOB> assemble = project->create_uob("Assemble");
        // The last name is a literal one, not a pattern: verification reports it as unreachable
        // although files matching it exist. The middle one is found only through the current
        // folder.
        set_text(*assemble, dir.file("missing.doc") + "\nrel.txt\n" + dir.file("*.txt") + "\n");
        Qx_Ref<Qx3_Object> bolt = project->create_object("Bolt");
        set_text(*bolt, "mailto:stores@example.org\n");
        Qx_Ref<Qx3_State> open_state = project->create_state("Open");
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Main");
        flow->set_parent_uob_use(nullptr);
        Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*assemble, *flow, false);
        Qx_Ref<Qx3_Junction> junction =
            project->create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        set_text(*junction, dir.file("gone.txt") + "\n");
        Qx_Ref<Qx3_Elab> elab = use->elaboration();
        // Adding the object to the elaboration is what gives it an object use, and the text set
        // below needs that use as its owner.
        EXPECT_NE(elab->add_object(*bolt), 0U);
        auto uses = bolt->object_uses();
        EXPECT_EQ(uses->count(), 1);
        set_text(part_of(*uses->item_at(0)), dir.file("b.txt") + "\n");
        set_text(*use, "ftp://files.example.org/x\n");

        // The order of this list is the order of the owners in the results, after the project
        // itself. The state and the flow get no text, so they add no message.
        auto list = std::make_unique<Qx_List>(true);
        for (Qx_Component* c : std::initializer_list<Qx_Component*>{
                 assemble.get(), bolt.get(), open_state.get(), flow.get(), use.get(),
                 junction.get(), uses->item_at(0)}) {
            // The Qx_Refs above end with this function, so each item needs a reference of its own
            // for the list to hold.
            c->add_reference();
            list->append(c);
        }
        // Only the id outlives this function; the state is loaded again through it later.
        open_state_id = open_state->id();
        return list;
    }

    // Runs a command and answers the lines of its results dialog (nothing when none opened).
    Lines results_of(bool verify, std::function<void(Dialog_Player&)> more = nullptr) {
        Lines shown;
        driver.script(Attach_Msg_Dialog::kResourceId, [&](Dialog_Player& p) {
            shown = list_lines(p.dialog(), Attach_Msg_Dialog::kListId);
            // The pictures go where the test started, not into the scratch folder.
            const std::string picture = verify ? "/attach_verify.png" : "/attach_summary.png";
            save_dialog_picture(p.dialog(), (here.before() + picture).c_str());
            if (more) {
                more(p);
            }
            // Closes the dialog so that the command can return; a test's own steps therefore leave
            // it open.
            p.click(Attach_Msg_Dialog::kDoneId);
        });
        std::unique_ptr<Qx_List> list = build_fixture();
        if (verify) {
            verify_attachments(std::move(list), *project, &main_window);
        } else {
            attachment_summary(std::move(list), *project, &main_window);
        }
        return shown;
    }

    Scratch_Dir dir;
    // Declared after dir, whose path it needs. Members are destroyed in reverse, so the process
    // has left the scratch folder before dir goes.
    Scoped_Folder here{dir.path()};
    TWindow main_window{nullptr};
    std::vector<std::string> opened;
    std::uint32_t open_state_id = 0;
};

// Of the project's lines only a.txt.bak was never written, so it alone is listed. The process's
// lines come out last first, *.txt before missing.doc, with rel.txt between them left out as
// reachable. URLs are not reported.
TEST_F(Attachment_Results, verification_lists_unreachable_files_in_owner_and_line_order) {
    const Lines shown = results_of(true, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Results of Verify Attachments");
        EXPECT_FALSE(p.dialog().button(Attach_Msg_Dialog::kRunId)->IsWindowEnabled());
        EXPECT_TRUE(p.dialog().button(Attach_Msg_Dialog::kEditId)->IsWindowEnabled());
        EXPECT_FALSE(p.dialog().button(Messages_Dialog::kDeleteId)->IsWindowVisible());
    });
    const std::string d = dir.path();
    // The component messages have two spaces before "is unreachable" and the project message has
    // one; the comparison is exact.
    EXPECT_EQ(shown, (Lines{
                         "File " + d + "/a.txt.bak Attached to Project Plant is unreachable.",
                         "File " + d + "/*.txt Attached to Process Assemble  is unreachable.",
                         "File " + d + "/missing.doc Attached to Process Assemble  is unreachable.",
                         "File " + d + "/gone.txt Attached to Junction J1  is unreachable.",
                     }));
    EXPECT_TRUE(opened.empty());
}

// Ten messages: three from the project, whose blank line gives none, three from the process and
// one each from the object, the use, the junction and the object use. Unlike verification,
// reachable files and URLs are listed too.
TEST_F(Attachment_Results, summary_lists_every_line_with_its_kind_and_owner) {
    const Lines shown = results_of(false, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Attachment Summary");
        EXPECT_TRUE(p.dialog().button(Attach_Msg_Dialog::kRunId)->IsWindowEnabled());
    });
    const std::string d = dir.path();
    EXPECT_EQ(shown, (Lines{
                         "File " + d + "/a.txt is Attached to Project Plant",
                         "File " + d + "/a.txt.bak is Attached to Project Plant",
                         "URL http://example.org/plan is Attached to Project Plant",
                         "File " + d + "/*.txt is Attached to Process Assemble",
                         "File rel.txt is Attached to Process Assemble",
                         "File " + d + "/missing.doc is Attached to Process Assemble",
                         "URL mailto:stores@example.org is Attached to Object Bolt",
                         "URL ftp://files.example.org/x is Attached to Process-Occurrence Assemble",
                         "File " + d + "/gone.txt is Attached to Junction J1",
                         "File " + d + "/b.txt is Attached to Object-Occurrence Bolt",
                     }));
}

// Owners that had no attachment record have an empty one afterwards.
TEST_F(Attachment_Results, every_listed_owner_gains_the_attachment_record) {
    std::unique_ptr<Qx_List> list = build_fixture();
    verify_attachments(std::move(list), *project, nullptr); // no main window: nothing shown
    Qx_Ref<Qx_Component> open_state = project->load_component(open_state_id);
    ASSERT_TRUE(open_state);
    // The record is looked for before its lines are read, so that a missing record cannot pass for
    // an empty one.
    const Qx_Ref<Qx_Property_Use> use = part_of(*open_state).find_use(attachment_property_name());
    ASSERT_TRUE(use);
    EXPECT_TRUE(lines_of(part_of(*open_state).attachment_lines(false)).empty());
}

// The three outcomes of each command on small projects.
TEST_F(Attachment_Results, outcomes_without_attachments_and_with_urls_only) {
    struct Row {
        const char* name;
        std::string project_text;
        const char* verify_message; // null: the results dialog
        const char* summary_message;
    };
    // The second row sets the commands apart: a lone empty line is enough for verification to
    // report everything reachable, while the summary finds nothing to list.
    const std::vector<Row> rows = {
        {"nothing attached", "", "There are no attachment files.",
         "There are no attachment files."},
        {"only an empty line", "\n", "All attachment files are currently reachable.",
         "There are no attachment files."},
        {"only URLs", "https://a.example\nrn:b\n", "All attachment files are currently reachable.",
         nullptr},
        {"a reachable relative file", "rel.txt\n", "All attachment files are currently reachable.",
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        set_project_text(*project, row.project_text);
        driver.expect_message(row.verify_message, IDOK);
        // The component list is empty, so the project is the only owner. Its text is replaced for
        // each row, so nothing carries over from the row before.
        verify_attachments(std::make_unique<Qx_List>(true), *project, &main_window);
        Lines shown;
        if (row.summary_message != nullptr) {
            driver.expect_message(row.summary_message, IDOK);
        } else {
            driver.script(Attach_Msg_Dialog::kResourceId, [&](Dialog_Player& p) {
                shown = list_lines(p.dialog(), Attach_Msg_Dialog::kListId);
                p.click(Attach_Msg_Dialog::kDoneId);
            });
        }
        attachment_summary(std::make_unique<Qx_List>(true), *project, &main_window);
        // Checked inside the loop, so an expected message or dialog that did not come is reported
        // under its own row.
        driver.check_done();
        if (row.summary_message == nullptr) {
            EXPECT_FALSE(shown.empty());
        }
    }
}

// Edit and Run take the line of the selected message itself, not the first line of its owner
// that its text contains: here a.txt comes first and is part of a.txt.bak's text.
TEST_F(Attachment_Results, edit_then_run_act_on_the_selected_messages_own_line) {
    const std::string d = dir.path();
    // Registered before results_of, since this dialog opens inside the click on Edit while the
    // results dialog is still up.
    driver.script(Edit_Single_Attachment_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kTextId),
                  d + "/a.txt.bak");
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kOwnerLabelId),
                  "Project Plant");
        p.type(Edit_Single_Attachment_Dialog::kTextId, (d + "/b.txt").c_str());
        p.click(IDOK);
    });
    Lines after_edit;
    results_of(false, [&](Dialog_Player& p) {
        // The rows run from the list's head: 0 is a.txt, 1 is a.txt.bak, 2 is the URL. Row 1 is
        // therefore the one whose text contains row 0's.
        p.select(Attach_Msg_Dialog::kListId, 1);
        p.click(Attach_Msg_Dialog::kEditId);
        after_edit = list_lines(p.dialog(), Attach_Msg_Dialog::kListId);
        // The message keeps its row and stays selected although its line moves within the
        // project's text, so the next Run acts on the edited line without a new selection.
        EXPECT_EQ(p.dialog().list_box(Attach_Msg_Dialog::kListId)->GetSelIndex(), 1);
        p.click(Attach_Msg_Dialog::kRunId);
        p.select(Attach_Msg_Dialog::kListId, 0);
        p.click(Attach_Msg_Dialog::kRunId);
    });
    ASSERT_GE(after_edit.size(), 3U);
    EXPECT_EQ(after_edit[1], "File " + d + "/b.txt is Attached to Project Plant");
    EXPECT_EQ(after_edit[0], "File " + d + "/a.txt is Attached to Project Plant");
    // Row 0 still finds its line after the edit rewrote the text around it. That rewrite also
    // drops the blank line and puts the URL, once first, at the end.
    EXPECT_EQ(opened, (Lines{d + "/b.txt", d + "/a.txt"}));
    // The edited line went to the head; the others kept their order.
    EXPECT_EQ(project_text(*project), d + "/b.txt\n" + d + "/a.txt\nhttp://example.org/plan\n");
}

// After an Edit in the verification results the message takes the summary's form; a line
// edited on a component is written to that component.
TEST_F(Attachment_Results, edit_in_the_verification_results_rewrites_the_component_line) {
    const std::string d = dir.path();
    driver.script(Edit_Single_Attachment_Dialog::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kOwnerLabelId),
                  "Junction J1");
        p.type(Edit_Single_Attachment_Dialog::kTextId, "rel.txt");
        p.click(IDOK);
    });
    Lines after_edit;
    results_of(true, [&](Dialog_Player& p) {
        // Row 3 is the last of the four verification messages, the junction's gone.txt.
        p.select(Attach_Msg_Dialog::kListId, 3);
        p.click(Attach_Msg_Dialog::kEditId);
        after_edit = list_lines(p.dialog(), Attach_Msg_Dialog::kListId);
    });
    // The count stays 4: the new file is reachable, but the edited message is rewritten in place,
    // not removed.
    ASSERT_EQ(after_edit.size(), 4U);
    EXPECT_EQ(after_edit[3], "File rel.txt is Attached to Junction J1");
}

// A message whose line its owner no longer holds does nothing on Edit and Run.
TEST_F(Attachment_Results, a_line_gone_from_its_owner_is_neither_edited_nor_run) {
    results_of(false, [&](Dialog_Player& p) {
        // Emptied while the dialog is open, so the messages still name lines that the project has
        // lost. No script is registered for the edit dialog, so Edit must not open one.
        set_project_text(*project, "");
        p.select(Attach_Msg_Dialog::kListId, 0);
        p.click(Attach_Msg_Dialog::kEditId);
        p.click(Attach_Msg_Dialog::kRunId);
    });
    EXPECT_TRUE(opened.empty());
}

// The script clicks nothing: by the time it is played the dialog must have ended by itself, and
// the caller gets IDCANCEL as if the user had cancelled.
TEST_F(Attachment_Results, a_missing_message_list_reports_out_of_memory_and_closes) {
    driver.expect_message("Out of memory.", IDOK);
    driver.script(Attach_Msg_Dialog::kResourceId,
                  [](Dialog_Player& p) { EXPECT_TRUE(p.dialog().IsEnded()); });
    EXPECT_EQ(run_and_delete_dialog(
                  std::make_unique<Attach_Msg_Dialog>(nullptr, project.get(), nullptr, "Summary")),
              IDCANCEL);
}

} // namespace
