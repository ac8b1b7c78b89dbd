// The frame's attachment commands (Verify Attachments, Attachment Summary, Attachment
// options), the project summary, About, and the program and quick-detailing options with the
// toolbar's quick-detailing toggle.
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Misc_Options_Dialog.h"
#include "options/ui/UI_Attach_Opts_Dialog.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Attach_Msg_Dialog.h"
#include "shell/Project_Summary_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Toolbar.h"

namespace {

namespace attach_cmd {
constexpr unsigned verify = 256;
constexpr unsigned summary = 257;
constexpr unsigned options = 297;
constexpr unsigned project_summary = 267;
constexpr unsigned program_options = 295;
constexpr unsigned quick_options = 296;
// The same 342 names the command and the toolbar button, so show_quick_detailing can hand it to
// set_button_state after a cast.
constexpr unsigned quick_toggle = 342;
} // namespace attach_cmd

namespace attach_help {
constexpr unsigned verify = 211;
constexpr unsigned summary = 212;
constexpr unsigned options = 366;
constexpr unsigned project_summary = 215;
constexpr unsigned program_options = 361;
constexpr unsigned quick_options = 362;
constexpr unsigned about = 359;
} // namespace attach_help

// Appends every item of pool, sorted by name ignoring case.
void take_pool_items(Qx_List& into, Qx_Pool& pool) {
    into.take_all(pool.make_item_list(true, nullptr));
}

// Appends every diagram of the list, each followed by the elements placed in it.
template <class Diagram>
void take_diagrams(Qx_List& into, std::unique_ptr<Qx_TList<Diagram>> diagrams) {
    // Taking from the front until the list is empty keeps its order: diagrams A and B come out as
    // A, A's elements, B, B's elements. The list pointer must not be null, since it is used
    // unchecked.
    while (diagrams->count() > 0) {
        Diagram* diagram = diagrams->remove_at(0);
        std::unique_ptr<Qx_List> elements = diagram->linkables(false);
        into.append(diagram);
        into.take_all(std::move(elements));
    }
}

} // namespace

// The answer is never null: without a project it is an empty list, so the caller can pass it on
// untested. The order of the calls below is the order of the result.
std::unique_ptr<Qx_List> Qx3_Main_Window::list_attachable_components() const {
    auto list = std::make_unique<Qx_List>(true);
    Qx3_Project* project3 = idef3_project();
    if (project3 == nullptr) {
        return list;
    }
    take_pool_items(*list, project3->uob_pool());
    take_pool_items(*list, project3->object_pool());
    take_pool_items(*list, project3->state_pool());
    take_diagrams(*list, project3->list_all_process_flows());
    // A second list of the same pool is made because the first one was handed over to the result
    // above. Its sorting puts the uses in the name order of their objects.
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> objects =
        project3->object_pool().make_item_list(true, nullptr);
    for (int i = 0; i < objects->count(); ++i) {
        // An item that is not a Qx3_Object gives null here and is passed over.
        if (auto* object = element_as<Qx3_Object>(objects->item_at(i))) {
            list->take_all(object->object_uses());
        }
    }
    take_diagrams(*list, project3->list_all_ostns());
    return list;
}

// The handlers capture the frame and ask for the project when they run, not here, so one
// registration serves whichever project is open later.
void Qx3_Main_Window::register_attachment_commands() {
    command(attach_cmd::verify, attach_help::verify, [this] {
        // The project is passed on by reference, so without one the command ends here.
        if (project() != nullptr) {
            verify_attachments(list_attachable_components(), *project(), this);
        }
    });
    command(attach_cmd::summary, attach_help::summary, [this] {
        if (project() != nullptr) {
            attachment_summary(list_attachable_components(), *project(), this);
        }
    });
    command(attach_cmd::options, attach_help::options,
            [this] { run_and_delete_dialog(std::make_unique<UI3_Attach_Opts_Dialog>(this)); });
    command(attach_cmd::project_summary, attach_help::project_summary, [this] {
        if (project() == nullptr) {
            return;
        }
        run_and_delete_dialog(std::make_unique<Project_Summary_Dialog>(*project(), this));
        // Runs however the dialog was closed, since its result is not looked at.
        update_status_bar();
    });
    on_enable(attach_cmd::project_summary,
              [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    command(frame_cmd::about, attach_help::about,
            [this] { run_and_delete_dialog(std::make_unique<About_Dialog>(this)); });
    command(attach_cmd::program_options, attach_help::program_options, [this] {
        run_and_delete_dialog(std::make_unique<Misc_Options_Dialog>(user_options(), this));
    });
    command(attach_cmd::quick_options, attach_help::quick_options, [this] {
        // After any answer but OK the button keeps the state it had.
        if (run_and_delete_dialog(std::make_unique<Quick_Options_Dialog>(user_options(), this)) ==
            IDOK) {
            show_quick_detailing();
        }
    });
    // The toggle has no help topic: in context-help mode it switches all the same.
    on_command(attach_cmd::quick_toggle, [this] {
        // The option changes first because show_quick_detailing reads it back for the button; in
        // the other order the button would show the old value.
        user_options().quick_detailing = !user_options().quick_detailing;
        show_quick_detailing();
    });
}

void Qx3_Main_Window::show_quick_detailing() {
    // ribbon_ is null until a toolbar is set; the option still holds the value then, and a later
    // call can show it.
    if (ribbon_ != nullptr) {
        ribbon_->set_button_state(static_cast<std::int32_t>(attach_cmd::quick_toggle),
                                  user_options().quick_detailing);
    }
}
