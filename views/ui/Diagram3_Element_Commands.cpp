/*
 * Carries out the commands that act on the elements of a diagram window: editing, deleting,
 * attaching referents, changing types and display styles, and reaching simulation and cost data.
 * register_commands() binds the command ids to handlers, which read the window's selection at the
 * moment they run. A handler typically loads the element as a counted reference, gives it to a
 * dialog or changes it, and then asks the window for a repaint, a restyle or a relayout. Where a
 * selected referent belongs to a stack, choose_in_referent_stack() lets the user say which one is
 * meant.
 */
#include "views/ui/Diagram3_Element_Commands.h"

#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Create_Ref_Dialog.h"
#include "dialogs/Edit_State_Dialog.h"
#include "dialogs/Sim_Edit_Commands.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "dialogs/UI3_Edit_Comp_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/ui/UI3_Clipboard_Input_Manager.h"
#include "neutral_text/ui/UI3_Clipboard_Output_Manager.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI_Disp_Linkable_Dialog.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Comp_Dialog.h"
#include "shell/UI_Delete_Comp_Dialog.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"
#include "views/Diagram3_Elements.h"
#include "views/ui/Diagram3_Win.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* kStackTitle = "Select Referent from list";

constexpr unsigned kEditHelp = 220;
constexpr unsigned kDeleteHelp = 221;
constexpr unsigned kAddReferentHelp = 1163;
constexpr unsigned kAttachHelp = 1166;
constexpr unsigned kSummaryHelp = 217;
constexpr unsigned kNoItems = 1004;
constexpr int kFlowEditDialog = 520;
constexpr int kEditItemDialog = 263;
constexpr const char* kArcsNotEdited = "Transition arcs cannot be edited.";
constexpr const char* kSelectToEdit = "Select a Referent to Edit";
constexpr const char* kReferentsTitle = "Referents";
constexpr const char* kSelectArc =
    "A transition arc must be selected in order to attach a referent.";
constexpr const char* kSelectNonReferent =
    "A non-referent must be selected in order to perform the attach operation.";
constexpr const char* kNoCandidates =
    "None of the referents in this diagram can be attached.  Detach one of the referents or "
    "create a new, non-Goto referent.";

void info(TWindow* owner, const char* text) {
    ui_driver().message_box(owner, text, "Info", MB_ICONINFORMATION);
}

// The box style a selected element receives from the one edited in the dialog: everything
// but the owner's identity.
void copy_box_style(const Qx_Disp_Linkable& from, Qx_Disp_Linkable& to) {
    to.enabled = from.enabled;
    to.font = from.font;
    to.name = from.name;
    to.show_bitmap = from.show_bitmap;
    to.name_position = from.name_position;
    to.line = from.line;
}

// A link keeps its own label and font.
void copy_link_style(const Qx_Disp_Link& from, Qx_Disp_Link& to) {
    to.enabled = from.enabled;
    to.arrow_style = from.arrow_style;
    to.line = from.line;
}

// A component that is not a linkable counts as having no outgoing links, so exit_rule_enabled()
// does not turn it down on this ground.
bool has_outgoing_links(const Qx_Component& element) {
    const auto* linkable = element_as<Qx3_Linkable>(&element);
    return linkable != nullptr && linkable->outgoing_link_ids().used() > 0;
}

} // namespace

// The handlers run long after this method has returned. Loop values are therefore captured by
// copy, and because `this` is captured as a pointer, the object has to live as long as the window
// can still dispatch commands.
void Diagram3_Element_Commands::register_commands() {
    for (const unsigned id :
         {diagram_cmd::edit_element, diagram_cmd::edit_description, diagram_cmd::edit_notes,
          diagram_cmd::edit_sources, diagram_cmd::edit_attachment, diagram_cmd::edit_elaboration,
          diagram_cmd::edit_referenced, diagram_cmd::edit_constraints, diagram_cmd::link_precedence,
          diagram_cmd::link_object_flow, diagram_cmd::link_relational, diagram_cmd::copy_sim_info,
          diagram_cmd::paste_sim_info}) {
        window_.on_command(id, [this, id] { run_element_command(id); });
    }
    // The commands follow the stored numbers of the types.
    for (int type = 0; type < 5; ++type) {
        // This needs five consecutive command ids in the order of the stored type codes: type 3
        // listens on junction_async_and + 3 and sets the type stored as 3. Renumbering one side
        // alone would bind commands to the wrong types.
        window_.on_command(
            diagram_cmd::junction_async_and + static_cast<unsigned>(type),
            [this, type] { set_junction_type(of_stored_code<Qx3_Junction_Type>(type)); });
    }
    // The simulation and cost editors of the single selected element.
    window_.on_command(diagram_cmd::sim_info, [this] {
        // `selected` holds its reference until the editor has returned. The repaint follows
        // whether or not the user changed something, since no result is looked at.
        if (auto selected = window_.single_selected()) {
            edit_component_sim_info(*selected, &window_);
            window_.invalidate(true);
        }
    });
    window_.on_command(diagram_cmd::sim_objects, [this] {
        // The reference needs a name of its own because `use` is only a bare pointer into it. With
        // no single selection the pointer is null and the handler does nothing.
        const auto selected = window_.single_selected();
        if (auto* use = element_as<Qx3_Uob_Use>(selected.get())) {
            edit_element_sim_objects(*use, &window_);
            window_.invalidate(true);
        }
    });
    window_.on_command(diagram_cmd::analysis_info, [this] {
        if (auto selected = window_.single_selected()) {
            edit_component_cost(*selected, &window_);
            window_.invalidate(true);
        }
    });
    window_.on_command(diagram_cmd::analysis_summary, [this] {
        const auto selected = window_.single_selected();
        if (auto* use = element_as<Qx3_Uob_Use>(selected.get())) {
            view_cost_analysis_summary(*use, &window_);
        }
    });
    window_.on_command(diagram_cmd::diagram_summary, [this] {
        // The order of the tests counts: a true help_check() ends the command, has_diagram() has
        // to hold before diagram() is called, and a zero result from the editor saves the repaint.
        if (!window_.help_check(kSummaryHelp) && window_.has_diagram() &&
            edit_diagram_summary(window_.diagram(), &window_) != 0) {
            window_.invalidate(true);
        }
    });
    window_.on_enable(diagram_cmd::diagram_summary,
                      [this](TCommandEnabler& e) { e.Enable(window_.has_diagram()); });
    window_.on_command(diagram_cmd::exit_rule, [this] { set_exit_rule(); });
    window_.on_enable(diagram_cmd::exit_rule,
                      [this](TCommandEnabler& e) { e.Enable(exit_rule_enabled()); });
    window_.on_command(diagram_cmd::customize_display, [this] { customize_display(); });
    for (const unsigned id : {diagram_cmd::edit, diagram_cmd::edit_toolbar}) {
        window_.on_command(id, [this] {
            if (!window_.help_check(kEditHelp)) {
                edit_command();
            }
        });
    }
    for (const unsigned id : {diagram_cmd::delete_element, diagram_cmd::delete_toolbar}) {
        window_.on_command(id, [this] {
            if (!window_.help_check(kDeleteHelp)) {
                delete_command();
            }
        });
    }
    for (const unsigned id : {diagram_cmd::add_referent, diagram_cmd::add_referent_button}) {
        window_.on_command(id, [this] {
            // Help is asked for first, so it can be had even when the window holds no diagram.
            if (window_.help_check(kAddReferentHelp) || !window_.has_diagram()) {
                return;
            }
            run_and_delete_dialog(std::make_unique<Create_Ref_Dialog>(window_.diagram(), &window_));
            window_.request_relayout();
        });
    }
    for (const unsigned id : {diagram_cmd::attach, diagram_cmd::attach_button}) {
        window_.on_command(id, [this] {
            if (!window_.help_check(kAttachHelp)) {
                attach_command();
            }
        });
        window_.on_enable(id, [this](TCommandEnabler& e) {
            auto element = window_.single_selected();
            // The element is tested first, so neither diagram() nor the stack is reached without a
            // single selected element.
            e.Enable(element && window_.diagram().referent_count() > 0 &&
                     Referent_Stack(*element).on_host());
        });
    }
    // The element's id travels in LPARAM and is cut to 32 bits. It need not be the selected
    // element, and delete_element() still asks for confirmation.
    window_.on_message(diagram_msg::delete_by_id, [this](WPARAM, LPARAM id) -> LRESULT {
        delete_element(static_cast<std::uint32_t>(id));
        return 0;
    });
}

// Works in two stages. Commands in the first switch act on the selected element itself and return;
// the others fall through its default to the stack choice and the second switch. A new command
// belongs in the first switch if the user should not be asked to pick a referent.
void Diagram3_Element_Commands::run_element_command(unsigned id) {
    auto selected = window_.single_selected();
    if (!selected) {
        return;
    }
    switch (id) {
    case diagram_cmd::edit_sources:
        edit_element_sources(*selected, &window_);
        return;
    case diagram_cmd::edit_elaboration:
        edit_element_elaboration(*selected, &window_);
        window_.invalidate(true);
        return;
    // The three link cases and the simulation copy and paste read the selection again themselves
    // and ask for their own refresh where they need one, so nothing follows them here.
    case diagram_cmd::link_precedence:
        set_link_type(Qx3_Link_Type::precedence);
        return;
    case diagram_cmd::link_object_flow:
        set_link_type(Qx3_Link_Type::object_flow);
        return;
    case diagram_cmd::link_relational:
        set_link_type(Qx3_Link_Type::relational);
        return;
    case diagram_cmd::copy_sim_info:
        copy_sim_info();
        return;
    case diagram_cmd::paste_sim_info:
        paste_sim_info();
        return;
    case diagram_cmd::edit_constraints:
        // The constraints edited are those of the state behind the use. An element of another
        // type, or a use whose state() is null, opens no dialog.
        if (auto* use = element_as<Qx3_State_Use>(selected.get())) {
            if (Qx_Ref<Qx3_State> state = use->state()) {
                run_and_delete_dialog(
                    std::make_unique<Edit_State_Constraints_Dialog>(*state, &window_));
            }
        }
        return;
    default:
        break;
    }
    // The rest act on the referent the user picks out of a stack.
    auto element = choose_in_referent_stack(*selected);
    // Null means that the user closed the list of stacked referents without choosing, which
    // cancels the command.
    if (!element) {
        return;
    }
    switch (id) {
    case diagram_cmd::edit_element:
        edit_component(*element);
        break;
    case diagram_cmd::edit_description:
        edit_element_description(*element, &window_);
        break;
    case diagram_cmd::edit_notes:
        edit_element_notes(*element, &window_);
        window_.invalidate(true);
        break;
    case diagram_cmd::edit_attachment:
        edit_element_attachments(element.get(), &window_);
        break;
    case diagram_cmd::edit_referenced:
        if (const auto* referent = element_as<Qx3_Referent>(element.get())) {
            // What is edited is the element the referent refers to, not the referent. If its id
            // does not load, no editor opens and only the repaint is left.
            Qx_Ref<Qx_Component> referenced =
                window_.project().load_component(referent->referenced_element_id());
            if (referenced) {
                edit_component_by_class(*referenced, &window_);
            }
            window_.invalidate(true);
        }
        break;
    default:
        break;
    }
}

// Only a referent can lead to a relayout here, and only when the project reports itself modified;
// other elements get a repaint. The question goes to the project as a whole and not to this one
// edit.
void Diagram3_Element_Commands::edit_component(Qx_Component& element) {
    edit_component_by_class(element, &window_);
    if (is_element<Qx3_Referent>(&element) && window_.project().is_project_modified()) {
        window_.request_relayout();
    } else {
        window_.invalidate(true);
    }
}

// The type shows in the junction's box, which is rebuilt; the layout stays.
void Diagram3_Element_Commands::set_junction_type(Qx3_Junction_Type type) {
    auto selected = window_.single_selected();
    auto* junction = element_as<Qx3_Junction>(selected.get());
    if (junction == nullptr) {
        return;
    }
    {
        // The inner block ends the edit scope before the restyle is requested, so the window
        // rebuilds from a finished edit. touch() has to be called while the scope is still open.
        Qx_Edit_Scope edit(window_.project());
        junction->set_type(type);
        edit.touch(junction);
    }
    window_.request_restyle();
}

// Takes the same steps as set_junction_type(): one selected element, a type test, a scoped edit,
// then a restyle. An element that is not a Qx3_PF_Link is left as it is.
void Diagram3_Element_Commands::set_link_type(Qx3_Link_Type type) {
    auto selected = window_.single_selected();
    auto* link = element_as<Qx3_PF_Link>(selected.get());
    if (link == nullptr) {
        return;
    }
    {
        Qx_Edit_Scope edit(window_.project());
        link->set_link_type(type);
        edit.touch(link);
    }
    window_.request_restyle();
}

// Supplies the choices for edit and delete when no single element settles the matter. diagram() is
// called unchecked, so callers test has_diagram() first.
void Diagram3_Element_Commands::list_diagram_elements(Qx_List& list) {
    list.take_all(window_.diagram().linkables(true));
    if (!window_.shows_ostn()) {
        // links() returns a bare pointer that the caller has to free; the unique_ptr takes it over
        // at once and hands it on to take_all().
        list.take_all(std::unique_ptr<Qx_List>(window_.diagram().links()));
    }
}

// One selected element is edited directly or through its referent stack. Any other count, be it
// none or three, opens the dialog over the elements of the whole diagram.
void Diagram3_Element_Commands::edit_command() {
    if (!window_.has_diagram()) {
        return;
    }
    if (window_.selection().count() == 1) {
        auto element = window_.single_selected();
        if (!element) {
            return;
        }
        if (is_element<Qx3_Transition_Arc>(element.get())) {
            info(&window_, kArcsNotEdited);
            return;
        }
        const auto* referent = element_as<Qx3_Referent>(element.get());
        // There is a stack to choose from only for an attached referent in a flow window; the rest
        // are edited at once. The null test comes first because the attached id is read through
        // the pointer.
        if (referent == nullptr || !window_.shows_flow() || referent->attached_element_id() == 0) {
            edit_component(*element);
            return;
        }
        Qx_Ref<Qx_Component> host =
            window_.project().load_component(referent->attached_element_id());
        Qx_List stack(true);
        // If the host does not load, `ids` stays null, the loop does nothing, and the count test
        // below leads to editing the selected referent.
        const Id_Array* ids = host ? Referent_Stack(*host).ids() : nullptr;
        for (int i = 0; ids != nullptr && i < ids->used(); ++i) {
            if (Qx_Ref<Qx_Component> attached = window_.project().load_component((*ids)[i])) {
                stack.append(std::move(attached));
            }
        }
        // Ids that do not load were left out, so the count can be lower than ids->used(). Of three
        // ids with one not loading, two remain and the user is asked; of two ids with one not
        // loading, one remains and the selected element is edited.
        if (stack.count() <= 1) {
            edit_component(*element);
            return;
        }
        // The dialog sets this bare pointer to an item of `stack`, so the list has to stay alive
        // until edit_component() has returned.
        Qx_Component* chosen = nullptr;
        if (run_and_delete_dialog(std::make_unique<Select_Comp_Dialog>(
                stack, chosen, &window_.project(), &window_, kSelectToEdit)) == IDOK &&
            chosen != nullptr) {
            edit_component(*chosen);
        }
        return;
    }
    Qx_List list(true);
    list_diagram_elements(list);
    if (list.count() == 0) {
        show_info(&window_, kNoItems);
        return;
    }
    const int dialog_id = window_.shows_flow() ? kFlowEditDialog : kEditItemDialog;
    run_and_delete_dialog(std::make_unique<UI3_Edit_Comp_Dialog>(list, &window_, dialog_id));
    // The dialog's return value is not used; the project's modified state decides between a new
    // layout and a plain repaint.
    if (window_.project().is_project_modified()) {
        window_.request_relayout();
    } else {
        window_.invalidate(true);
    }
}

// Unlike edit_command(), this treats several selected elements as a case of their own and deletes
// just those. The dialog over the whole diagram comes up only when nothing is selected.
void Diagram3_Element_Commands::delete_command() {
    if (!window_.has_diagram()) {
        return;
    }
    if (window_.selection().count() == 1) {
        delete_element(window_.selection().single_id());
        return;
    }
    if (window_.selection().count() > 1) {
        delete_selected_elements();
        return;
    }
    Qx_List list(true);
    list_diagram_elements(list);
    if (list.count() == 0) {
        show_info(&window_, kNoItems);
        return;
    }
    run_and_delete_dialog(std::make_unique<UI_Delete_Comp_Dialog>(list, &window_));
    if (window_.project().is_project_modified()) {
        window_.request_relayout();
    } else {
        window_.invalidate(true);
    }
}

// Serves both the command and the delete_by_id message. The element is loaded before the question
// is asked, so an id that does not load ends here without a prompt.
void Diagram3_Element_Commands::delete_element(std::uint32_t id) {
    Qx_Ref<Qx_Component> element = window_.project().load_component(id);
    if (!element || !confirm_delete_element(&window_, *element)) {
        return;
    }
    // A failure is shown but does not end the method: the selection is still brought up to date
    // and the layout still redone.
    const Qx_Status code = unlink_and_delete(*element);
    if (!succeeded(code)) {
        show_error_code(status_code(code));
    }
    // The message can name an element other than the selected one, and in that case the selection
    // is kept.
    if (id == window_.selection().single_id()) {
        window_.clear_selection();
        window_.update_selection_text();
    }
    window_.request_relayout();
}

void Diagram3_Element_Commands::delete_selected_elements() {
    if (!confirm_delete_selected(&window_, window_.selection().count())) {
        return;
    }
    // The ids are copied first so that the loop does not depend on the selection's own array while
    // elements are being deleted.
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < window_.selection().selected_ids().used(); ++i) {
        ids.push_back(window_.selection().selected_ids()[i]);
    }
    for (const std::uint32_t id : ids) {
        Qx_Ref<Qx_Component> element = window_.project().load_component(id);
        // An id that no longer loads is passed over, for instance when an earlier round has
        // already removed that element too.
        if (!element) {
            continue;
        }
        const Qx_Status code = window_.project().delete_component(element.get());
        // A refused deletion is reported and the loop goes on, so one failure does not hold up the
        // remaining elements. The selection is cleared afterwards in either case.
        if (!succeeded(code)) {
            show_error_code(status_code(code));
        }
    }
    window_.clear_selection();
    window_.update_selection_text();
    window_.request_relayout();
}

void Diagram3_Element_Commands::attach_command() {
    if (!window_.has_diagram()) {
        return;
    }
    auto element = window_.single_selected();
    if (element) {
        attach_referent_to(*element);
        return;
    }
    // Reached with nothing selected as well as with several elements selected. The type of the
    // root diagram settles which of the two hints is shown.
    info(&window_, is_element<Qx3_OSTN>(&window_.root_diagram()) ? kSelectArc : kSelectNonReferent);
}

void Diagram3_Element_Commands::attach_referent_to(Qx_Component& element) {
    const auto referents = window_.diagram().referents();
    // Built with false and filled with bare pointers that belong to `referents`. That local
    // therefore has to live until the chosen referent has been attached.
    Qx_List candidates(false);
    for (int i = 0; referents && i < referents->count(); ++i) {
        if (referents->item_at(i)->can_attach()) {
            candidates.append(referents->item_at(i));
        }
    }
    // Having referents is not enough: if can_attach() is false for all of them, the user gets this
    // message instead of an empty list.
    if (candidates.count() == 0) {
        info(&window_, kNoCandidates);
        return;
    }
    Qx_Component* chosen = nullptr;
    if (run_and_delete_dialog(std::make_unique<Select_Comp_Dialog>(
            candidates, chosen, &window_.project(), &window_, kReferentsTitle)) != IDOK ||
        chosen == nullptr) {
        return;
    }
    // The candidates are the diagram's referents.
    if (auto* referent = element_as<Qx3_Referent>(chosen)) {
        (void)referent->attach_to(element); // refused for another kind or state: no change
    }
    // The relayout is requested after a refused attachment too, since the result of attach_to() is
    // ignored.
    window_.request_relayout();
}

// With several elements selected one box and one link stand for all: the style edited on
// them goes to every selected element of their kind. Only a dialog closed with OK hands its
// style on, so Cancel changes nothing.
void Diagram3_Element_Commands::customize_display() {
    bool changed = false;
    if (window_.selection().count() == 1) {
        auto selected = window_.single_selected();
        auto element = selected ? choose_in_referent_stack(*selected) : Qx_Ref<Qx_Component>();
        if (!element) {
            // Null covers both no loadable selection and a cancelled choice in a referent stack;
            // either way nothing is customized.
            return;
        }
        if (is_element<Qx3_Link>(element.get())) {
            changed = run_and_delete_dialog(
                          std::make_unique<UI_Disp_Link_Dialog>(*element, &window_)) == IDOK;
        } else if (is_element<Qx3_Linkable>(element.get())) {
            changed = run_and_delete_dialog(
                          std::make_unique<UI_Disp_Linkable_Dialog>(*element, &window_)) == IDOK;
        }
    } else if (window_.selection().count() > 1) {
        Qx_Ref<Qx_Component> box;
        Qx_Ref<Qx_Component> line;
        // Stops as soon as one box and one link have been found. Until then a later element of the
        // same kind replaces the earlier one: with boxes A and B followed by link C, the dialogs
        // open for B and C.
        for (int i = 0; i < window_.selection().selected_ids().used() && !(box && line); ++i) {
            Qx_Ref<Qx_Component> element =
                window_.project().load_component(window_.selection().selected_ids()[i]);
            if (is_element<Qx3_Link>(element.get())) {
                line = std::move(element);
            } else if (is_element<Qx3_Linkable>(element.get())) {
                box = std::move(element);
            }
        }
        std::unique_ptr<Qx_Disp_Linkable> box_style;
        std::unique_ptr<Qx_Disp_Link> link_style;
        // The two dialogs come one after the other, and each style is kept only if its own dialog
        // was closed with OK. The style is read back from the element after the dialog has
        // returned.
        if (box && run_and_delete_dialog(
                       std::make_unique<UI_Disp_Linkable_Dialog>(*box, &window_)) == IDOK) {
            if (auto* mixin = element_as<Qx_Property_Mixin>(box.get())) {
                box_style = mixin->linkable_display_info(true);
            }
        }
        if (line &&
            run_and_delete_dialog(std::make_unique<UI_Disp_Link_Dialog>(*line, &window_)) == IDOK) {
            if (auto* mixin = element_as<Qx_Property_Mixin>(line.get())) {
                link_style = mixin->link_display_info(true);
            }
        }
        // One accepted dialog is enough. With Cancel for the box and OK for the link, box_style is
        // null and link_style is set, so the loop writes to the links and passes over the boxes.
        changed = box_style != nullptr || link_style != nullptr;
        for (int i = 0; changed && i < window_.selection().selected_ids().used(); ++i) {
            Qx_Ref<Qx_Component> element =
                window_.project().load_component(window_.selection().selected_ids()[i]);
            auto* mixin = element_as<Qx_Property_Mixin>(element.get());
            if (mixin == nullptr) {
                continue;
            }
            if (is_element<Qx3_Link>(element.get())) {
                if (link_style) {
                    // Each element's own record is fetched, only the shared fields are
                    // overwritten, and it is saved again. Fields that the copy function leaves out
                    // thus keep their values per element.
                    auto record = mixin->link_display_info(true);
                    copy_link_style(*link_style, *record);
                    record->save(window_.project());
                }
            } else if (box_style && is_element<Qx3_Linkable>(element.get())) {
                auto record = mixin->linkable_display_info(true);
                copy_box_style(*box_style, *record);
                record->save(window_.project());
            }
        }
    }
    // The records are saved whatever this option says; the restyle is requested only when the
    // window's options have custom display switched on.
    if (changed && window_.diagram_options().custom_display) {
        window_.request_restyle();
    }
}

void Diagram3_Element_Commands::copy_sim_info() {
    // run_element_command() has checked that one element is selected, but not its type. The id is
    // therefore loaded again as a Qx3_Uob_Use, and a null result ends the command.
    Qx_Ref<Qx3_Uob_Use> use = window_.project().load_uob_use(window_.selection().single_id());
    if (!use) {
        return;
    }
    UI3_Clipboard_Output_Manager manager(window_.project(), &window_, *use);
    (void)manager.run();
}

void Diagram3_Element_Commands::paste_sim_info() {
    Qx_Ref<Qx3_Uob_Use> use = window_.project().load_uob_use(window_.selection().single_id());
    if (!use) {
        return;
    }
    // Declared before the manager, which receives it, so that it is destroyed after the manager.
    Qx3_Import_Info import_info;
    UI3_Clipboard_Input_Manager manager(window_.project(), &window_, *use, import_info);
    (void)manager.run();
    // Pasting can change what the window shows, and the result of run() is dropped, so the repaint
    // is unconditional; copy_sim_info() requests none.
    window_.invalidate(true);
}

// An exit rule is offered only for a single element without outgoing links. If that element is the
// exit of its diagram, the parent use must have none either. A process use must also hold exactly
// one queue or dedicated object, and it must be a dedicated one.
bool Diagram3_Element_Commands::exit_rule_enabled() {
    auto element = window_.single_selected();
    if (!element || has_outgoing_links(*element)) {
        return false;
    }
    if (const auto* linkable = element_as<Qx3_Linkable>(element.get())) {
        Qx_Ref<Qx3_Diagram> in = window_.project().load_diagram(linkable->diagram_id());
        // Example: the last use in a decomposition has no outgoing links itself, but the parent
        // use has one. As the diagram's plug exit it continues through the parent, and the command
        // is disabled.
        if (in && in->plug_exit_id() == element->id()) {
            Qx_Ref<Qx3_Linkable> parent = in->parent_use();
            if (parent && has_outgoing_links(*parent)) {
                return false;
            }
        }
    }
    auto* use = element_as<Qx3_Uob_Use>(element.get());
    // Other elements need no further test here; a junction's machine is looked up only when the
    // command runs.
    if (use == nullptr) {
        return true;
    }
    const auto objects = read_element_sim_objects(*use);
    int candidates = 0;
    bool dedicated = false;
    for (W_TNode<Sim_Object>* node = objects ? objects->head() : nullptr; node != nullptr;
         node = node->next) {
        const bool is_dedicated = is_widget<Sim_Dedicated>(node->item);
        if (is_dedicated || is_widget<Sim_Queue>(node->item)) {
            ++candidates;
            // Keeps the kind of the latest candidate, which is conclusive only together with a
            // count of 1. One dedicated object gives 1 and true, so the command is enabled; one
            // queue gives 1 and false; a queue and a dedicated object give 2. Both of the latter
            // disable it.
            dedicated = is_dedicated;
        }
    }
    return candidates == 1 && dedicated;
}

// A junction's rule is edited on its simulation machine, a process use's rule on its first
// dedicated object. If there is no such record, the command ends without a dialog.
void Diagram3_Element_Commands::set_exit_rule() {
    auto element = window_.single_selected();
    if (auto* junction = element_as<Qx3_Junction>(element.get())) {
        if (auto machine = read_junction_sim_machine(*junction)) {
            run_and_delete_dialog(
                std::make_unique<Sim_Exit_Rule_Dialog>(*machine, window_.project(), &window_));
        }
        return;
    }
    auto* use = element_as<Qx3_Uob_Use>(element.get());
    if (use == nullptr) {
        return;
    }
    // The list is held for the whole loop because the dialog works on an item inside it by
    // reference.
    const auto objects = read_element_sim_objects(*use);
    for (W_TNode<Sim_Object>* node = objects ? objects->head() : nullptr; node != nullptr;
         node = node->next) {
        if (is_widget<Sim_Dedicated>(node->item)) {
            run_and_delete_dialog(
                std::make_unique<Sim_Exit_Rule_Dialog>(*node->item, window_.project(), &window_));
            return;
        }
    }
}

// Returns a reference of its own in each case but one: a list closed without a choice gives null,
// which callers take as a cancelled command. Elements that need no choice come back unchanged,
// without a dialog.
Qx_Ref<Qx_Component> Diagram3_Element_Commands::choose_in_referent_stack(Qx_Component& element) {
    // adopt() takes over a reference that already exists, so one is added first. Otherwise the
    // release of `self` would use up a reference belonging to the caller.
    element.add_reference();
    auto self = Qx_Ref<Qx_Component>::adopt(&element);
    const auto* referent = element_as<Qx3_Referent>(&element);
    if (referent == nullptr || referent->attached_element_id() == 0) {
        return self;
    }
    Qx_Ref<Qx_Component> host = window_.project().load_component(referent->attached_element_id());
    const Id_Array* ids = host ? Referent_Stack(*host).ids() : nullptr;
    if (ids == nullptr) {
        return self;
    }
    int size = ids->used();
    if (is_element<Qx3_Transition_Arc>(host.get()) &&
        !window_.diagram_options().stack_ostn_referents) {
        // With stacking switched off for arcs the stack counts as one: of four referents on an
        // arc, the one passed in is returned and no list appears.
        size = 1;
    }
    if (size <= 1) {
        return self;
    }
    Qx_List stack(true);
    // Runs from the last id to the first, so ids 11, 12, 13 are listed as 13, 12, 11.
    for (int i = ids->used() - 1; i >= 0; --i) {
        if (Qx_Ref<Qx_Component> attached = window_.project().load_component((*ids)[i])) {
            stack.append(std::move(attached));
        }
    }
    Qx_Component* chosen = nullptr;
    if (run_and_delete_dialog(std::make_unique<Select_Comp_Dialog>(
            stack, chosen, &window_.project(), &window_, kStackTitle)) != IDOK ||
        chosen == nullptr) {
        return {};
    }
    // The list gives up its references when this method returns, so the chosen element needs one
    // of its own before it is handed out.
    chosen->add_reference();
    return Qx_Ref<Qx_Component>::adopt(chosen);
}
