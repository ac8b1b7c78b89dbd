/*
 * Shows one process flow as a grid of processes against objects and lets the user edit it, walk
 * into decompositions and start the simulation and cost commands. The constructor builds the
 * matrix and wires the commands; Create adds the display that draws it. Most commands work on the
 * shown flow, while the pop-up commands work on a menu target which the context-menu methods set
 * and clear_target drops. Moving between flows changes shown_ and then goes through show_flow,
 * with the ids of the flows above kept in history_. After a change made elsewhere, refresh_view
 * reloads the matrix, goes up a level or closes the window, depending on which flow was deleted.
 */
#include "views/ui/UOB_Obj_Grid_Window.h"

#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Select_Objects_Dialog.h"
#include "dialogs/Sim_Edit_Commands.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "idef3/UOB_Object_Matrix.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "shell/One_Line_Dialog.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Status_Bar.h"
#include "simulation/ui/Sim_Report_Dialogs.h"
#include "simulation/ui/Sim_Verification_Dialogs.h"
#include "simulation/ui/UI3_Sim_Output_Manager.h"
#include "views/ui/Grid_Screen_Display.h"

#include <array>
#include <string>

namespace {

// Two spaces follow the colon here and one in kViewPrefix, so the window caption and the status
// bar text are not interchangeable.
constexpr const char* kCaptionPrefix = "P/O Matrix:  ";
constexpr const char* kViewPrefix = "P/O Matrix: ";
constexpr const char* kCornerTitle = "Processes";
constexpr const char* kHeaderTitle = "Objects";
constexpr const char* kObjectPrefix = "Object ";
constexpr unsigned kProcessNameText = 3513;
constexpr const char* kObjectNameText = "Object Name";

// Context-help topics.
constexpr unsigned kAddProcessHelp = 1160;
constexpr unsigned kAddObjectHelp = 1200;
constexpr unsigned kOpenDecompHelp = 1142;
constexpr unsigned kParentHelp = 1143;
constexpr unsigned kRootHelp = 1144;
constexpr unsigned kBuildModelHelp = 1100;
constexpr unsigned kVerifyHelp = 1145;
constexpr unsigned kSimReportsHelp = 1146;
constexpr unsigned kSimGoalsHelp = 1147;
constexpr unsigned kSummaryHelp = 217;
constexpr unsigned kPerformAnalysisHelp = 1148;
constexpr unsigned kAnalysisReportsHelp = 1150;

struct Kind_Command {
    unsigned id;
    std::int32_t kind;
};

// Read twice: column_context_menu uses it to set the check marks and register_element_commands to
// bind a handler per kind. A new kind needs an entry here, a larger array size and a menu item
// with the same id.
constexpr std::array<Kind_Command, 6> kKindCommands = {{
    {matrix_cmd::entity, UOB_Object_Matrix::entity_kind},
    {matrix_cmd::location, UOB_Object_Matrix::location_kind},
    {matrix_cmd::resource, UOB_Object_Matrix::resource_kind},
    {matrix_cmd::queue, UOB_Object_Matrix::queue_kind},
    {matrix_cmd::transport, UOB_Object_Matrix::transport_kind},
    {matrix_cmd::logical, UOB_Object_Matrix::logical_kind},
}};

// A further counted reference on a component the caller already holds.
template <class T> Qx_Ref<T> retain(T* component) {
    // The reference is added first because adopt takes over an existing count. Without it, the
    // result would later release a reference that belongs to the caller.
    component->add_reference();
    return Qx_Ref<T>::adopt(component);
}

} // namespace

// The root must belong to a project, since the pointer from project() is dereferenced at once. The
// window starts with root and shown flow the same, but each member takes its own reference, so
// shown_ can be replaced without touching root_. The display has to wait for Create, because it is
// built on the client window.
UOB_Obj_Grid_Window::UOB_Obj_Grid_Window(Qx3_Process_Flow& root, bool maximised,
                                         Qx_Main_Window& main_window, int hold_count)
    : UI_Grid_Window(*root.project(), main_window, maximised, hold_count),
      project3_(*root.project()), root_(retain(&root)), shown_(retain(&root)),
      matrix_(std::make_unique<UOB_Object_Matrix>(root)), popups_(TMenu::load(popup_menu)),
      install_folder_(main_window.install_folder()) {
    register_matrix_handlers();
    register_element_commands();
    register_matrix_enablers();
}

UOB_Obj_Grid_Window::~UOB_Obj_Grid_Window() {
    // Inside a destructor the call reaches this class's own closed(). Running it a second time
    // after a normal close does no harm, as the members are then already empty.
    closed();
}

// The matrix and both flows go when the window closes, so that the project can close at once.
void UOB_Obj_Grid_Window::closed() {
    // The display was built on a reference to *matrix_, so it has to go before the matrix does.
    set_display(nullptr);
    // The target is a bare pointer that holds no count, so it is dropped before the matrix and the
    // flows release what they hold.
    clear_target();
    matrix_.reset();
    shown_.reset();
    root_.reset();
}

bool UOB_Obj_Grid_Window::Create() {
    if (!UI_Grid_Window::Create()) {
        return false;
    }
    auto display =
        std::make_unique<UOB_Obj_Grid_Screen_Display>(client(), *matrix_, matrix_options());
    display->set_corner_title(kCornerTitle);
    display->set_header_title(kHeaderTitle);
    set_display(std::move(display));
    return true;
}

void UOB_Obj_Grid_Window::init_view() {
    // The window is identified by the id of the shown flow, not of the root, so show_flow calls
    // this again after each move.
    set_identity(window_kind::matrix, shown_ ? shown_->id() : 0);
}

// --- title, status, scroll ranges -----------------------------------------------------------

void UOB_Obj_Grid_Window::update_title() {
    if (!shown_) {
        return;
    }
    const std::string text = kCaptionPrefix + shown_->name_text();
    // Only the first 100 characters are compared. The prefix takes 13 of them, so a name that
    // changes only after its 87th character leaves the caption as it is.
    if (caption_.substr(0, caption_compare_limit) == text.substr(0, caption_compare_limit)) {
        return;
    }
    caption_ = text;
    SetCaption(text.c_str());
}

void UOB_Obj_Grid_Window::update_status_text() {
    update_title();
    if (UI_Status_Bar* bar = main_window().status_bar(); bar != nullptr && shown_) {
        bar->set_view_text((kViewPrefix + shown_->name_text()).c_str());
        // The matrix has no selection text: the pane must not keep the window left before.
        bar->set_selection_text(nullptr);
    }
    main_window().update_status_bar();
}

// Each bar runs from 0 to the last index: 12 rows give 0 to 11, while one row or none gives 0 to
// 0.
void UOB_Obj_Grid_Window::update_scroll_ranges() {
    if (!matrix_) {
        return;
    }
    const int rows = matrix_->rows().count();
    const int columns = matrix_->columns().count();
    const int bars[] = {SB_VERT, SB_HORZ};
    const int maxima[] = {rows > 0 ? rows - 1 : 0, columns > 0 ? columns - 1 : 0};
    for (int i = 0; i < 2; ++i) {
        // The position is pulled back before the range shrinks. If rows drop from 16 to 12 while
        // the bar stands at 15, it moves to 11, the last row left.
        if (client().GetScrollPos(bars[i]) > maxima[i]) {
            client().SetScrollPos(bars[i], maxima[i], true);
        }
        client().SetScrollRange(bars[i], 0, maxima[i], true);
    }
}

// --- refresh and the shown flow -------------------------------------------------------------

void UOB_Obj_Grid_Window::refresh_view() {
    if (!root_ || !matrix_) {
        return;
    }
    // Tested before the shown flow, because without the root there is no view to go back up to.
    // The close is posted, so the window is not destroyed while this call is still running.
    if (root_->is_deleted()) {
        PostMessage(WM_CLOSE);
        return;
    }
    // parent_diagram ends in show_flow, which does its own loading, titles and scroll bars, so
    // nothing below is needed after it.
    if (shown_->is_deleted()) {
        parent_diagram();
        return;
    }
    {
        const Wait_Cursor wait;
        // The reload may replace the rows and columns the target came from, so the uncounted
        // pointer is cleared first.
        clear_target();
        matrix_->reload();
    }
    update_scroll_ranges();
    update_status_text();
    invalidate(false);
}

// Callers set shown_ first; this brings the matrix, the window identity, the texts and the scroll
// bars into line with it. Both positions return to 0, since a place in the former flow means
// nothing in the new one.
void UOB_Obj_Grid_Window::show_flow() {
    {
        const Wait_Cursor wait;
        clear_target();
        // The matrix must be given the new flow before the rows are loaded, or it would load those
        // of the flow just left.
        matrix_->set_process_flow(*shown_);
        matrix_->load_process_rows();
    }
    init_view();
    update_status_text();
    update_scroll_ranges();
    client().SetScrollPos(SB_VERT, 0, true);
    client().SetScrollPos(SB_HORZ, 0, true);
    invalidate(true);
}

// Builds the same list as open_decomposition, so the command is enabled just when there is
// something to choose from. It runs for each enable request and keeps nothing between calls.
bool UOB_Obj_Grid_Window::any_decomposition() const {
    if (!shown_) {
        return false;
    }
    Qx_List list(true);
    append_decompositions(list, *shown_);
    return list.count() > 0;
}

void UOB_Obj_Grid_Window::open_decomposition() {
    if (!shown_) {
        return;
    }
    Qx_List list(true);
    append_decompositions(list, *shown_);
    Qx_Ref<Qx3_Diagram> chosen = choose_decomposition(this, list);
    auto* flow = element_as<Qx3_Process_Flow>(chosen.get());
    // Covers a choice that was given up as well as a diagram that is not a process flow. The
    // history is still untouched at this point.
    if (flow == nullptr) {
        return;
    }
    // The history keeps ids, not references, so a flow above can be deleted while the user is
    // below it. The id is pushed before shown_ changes, since it has to be that of the flow being
    // left.
    history_.push(shown_->id());
    shown_ = retain(flow);
    show_flow();
}

// A decomposition the user leaves empty is deleted on the way up; one that was deleted
// meanwhile (the refresh after a deletion elsewhere comes here) is only let go, never deleted
// again.
void UOB_Obj_Grid_Window::parent_diagram() {
    if (!shown_) {
        return;
    }
    Qx_Ref<Qx_Component> loaded;
    // Ids that no longer load are skipped. With flows 10, 20 and 30 opened in turn, the history
    // holds 10 and 20; going up from 30 when 20 cannot be loaded ends at 10.
    while (!loaded && !history_.empty()) {
        loaded = project().load_component(static_cast<std::uint32_t>(history_.pop()));
    }
    auto* parent = element_as<Qx3_Process_Flow>(loaded.get());
    if (parent == nullptr) {
        return;
    }
    if (!shows_root() && !shown_->is_deleted() && shown_->element_count() == 0) {
        (void)project().delete_component(shown_.get()); // tidying only: it may just stay
    }
    // For the root the window's own reference is shared, otherwise a new one is taken. The old
    // shown flow is released here, so the emptiness test and the deletion above have to come
    // first.
    shown_ = parent == root_.get() ? root_ : retain(parent);
    loaded.reset();
    show_flow();
}

// Unlike parent_diagram, this jumps straight to the root and deletes no empty flow on the way. The
// history is emptied, because nothing lies above the root.
void UOB_Obj_Grid_Window::root_diagram() {
    if (!shown_ || shows_root()) {
        return;
    }
    shown_ = root_;
    while (!history_.empty()) {
        history_.pop();
    }
    show_flow();
}

// --- cells and pop-ups ----------------------------------------------------------------------

void UOB_Obj_Grid_Window::toggle_cell(int row, int column) {
    if (!matrix_) {
        return;
    }
    const Qx_Status status = matrix_->toggle_cell(row, column);
    // A refused toggle is reported and the matrix is read again, so the grid shows the model's
    // state and not the one that was asked for.
    if (!succeeded(status)) {
        show_error_code(status_code(status));
        refresh_view();
    }
    main_window().update_status_bar();
    if (display() != nullptr) {
        // The whole band of the row is redrawn, after success and failure alike.
        client().InvalidateRect(display()->row_band(row), false);
    }
}

// The pop-up edits the object use of a set cell: a row that shows its process's elaboration
// takes its own first, so the edit is the use's.
void UOB_Obj_Grid_Window::cell_context_menu(int row, int column, gdi::Point point) {
    if (matrix_ && matrix_->is_cell_set(row, column) && !matrix_->row_has_own_elaboration(row)) {
        matrix_->own_row_elaboration(row);
        main_window().update_status_bar();
    }
    // Looked up only after the row may have got its own elaboration, so that the target is the use
    // belonging to this row. An empty cell has no use and opens no pop-up.
    Qx3_Object_Use* use = matrix_ ? matrix_->cell_object_use(row, column) : nullptr;
    if (use == nullptr || !popups_) {
        return;
    }
    target_ = use;
    target_row_ = row;
    target_column_ = column;
    if (const TMenu* popup = popups_->GetSubMenu(object_use_popup)) {
        client().track_popup(*popup, point);
    }
}

void UOB_Obj_Grid_Window::row_context_menu(int row, gdi::Point point) {
    Qx_Component* use = matrix_ ? matrix_->rows().item_at(row) : nullptr;
    if (use == nullptr || !popups_) {
        return;
    }
    target_ = use;
    target_row_ = row;
    // There is no column for a process row, and the -1 keeps edit_target from resorting one.
    target_column_ = -1;
    if (const TMenu* popup = popups_->GetSubMenu(process_popup)) {
        client().track_popup(*popup, point);
    }
}

void UOB_Obj_Grid_Window::column_context_menu(int column, gdi::Point point) {
    Qx_Component* item = matrix_ ? matrix_->columns().item_at(column) : nullptr;
    if (item == nullptr || !popups_) {
        return;
    }
    target_ = item;
    target_row_ = -1;
    target_column_ = column;
    TMenu* popup = popups_->GetSubMenu(object_popup);
    if (popup == nullptr) {
        return;
    }
    const auto* object = element_as<Qx3_Object>(item);
    const std::int32_t kind = object != nullptr ? object->object_kind() : -1;
    // Each entry is either checked or unchecked, because the loaded menu is kept between pop-ups
    // and would still carry the marks of the object before. An item that is not an object looks
    // for kind -1.
    for (const Kind_Command& entry : kKindCommands) {
        popup->CheckMenuItem(entry.id,
                             MF_BYCOMMAND | (entry.kind == kind ? MF_CHECKED : MF_UNCHECKED));
    }
    client().track_popup(*popup, point);
}

// The three fields belong together and are reset together; -1 stands for no row or no column.
void UOB_Obj_Grid_Window::clear_target() {
    target_ = nullptr;
    target_row_ = -1;
    target_column_ = -1;
}

void UOB_Obj_Grid_Window::set_target_kind(std::int32_t kind) {
    auto* object = element_as<Qx3_Object>(target_);
    if (object == nullptr) {
        return;
    }
    // The same kind again changes nothing, so the object is not marked modified.
    if (object->object_kind() == kind) {
        return;
    }
    object->set_kind(kind);
    invalidate(false);
}

// --- commands -------------------------------------------------------------------------------

// Open Scenario and Process Flow Nodelist from the menu are the frame's; from keys and buttons
// they bring up the root flow's scenario window and the node window.
bool UOB_Obj_Grid_Window::EvCommand(unsigned id, unsigned notify) {
    const bool from_menu = notify == kCommandFromMenu;
    if (id == matrix_cmd::open_scenario && !from_menu && shown_) {
        main_window().show_diagram_window(window_kind::scenario, root_->id(), 0);
        return true;
    }
    if (id == matrix_cmd::nodelist && !from_menu) {
        main_window().show_diagram_window(window_kind::node_list, project().id(), 0);
        return true;
    }
    // Reached for both commands when they come from the menu, and for Open Scenario also when no
    // flow is shown. They return false here without going to the base class.
    if (id == matrix_cmd::open_scenario || id == matrix_cmd::nodelist) {
        return false;
    }
    return UI_Grid_Window::EvCommand(id, notify);
}

// Each command with a help topic asks context_help first and runs only if that returns false. The
// help test stands before the test for a flow, so help can be asked for even when no flow is
// shown. Menu items and their toolbar buttons share one body, so both act alike.
void UOB_Obj_Grid_Window::register_matrix_handlers() {
    on_message(frame_msg::component_deleted, [this](WPARAM, LPARAM id) -> LRESULT {
        // Only the deletion of the root closes the window from here. The deletion of a shown flow
        // below it is dealt with in refresh_view.
        if (root_ && static_cast<std::uint32_t>(id) == root_->id()) {
            PostMessage(WM_CLOSE);
        }
        return 0;
    });
    for (const unsigned id : {matrix_cmd::add_process, matrix_cmd::add_process_button}) {
        on_command(id, [this] {
            if (!context_help(kAddProcessHelp)) {
                add_process_command();
            }
        });
    }
    for (const unsigned id : {matrix_cmd::add_object, matrix_cmd::add_object_button}) {
        on_command(id, [this] {
            if (!context_help(kAddObjectHelp)) {
                add_object_command();
            }
        });
    }
    for (const unsigned id :
         {matrix_cmd::open_decomposition, matrix_cmd::open_decomposition_button}) {
        on_command(id, [this] {
            if (!context_help(kOpenDecompHelp)) {
                open_decomposition();
            }
        });
    }
    for (const unsigned id : {matrix_cmd::parent_diagram, matrix_cmd::parent_button}) {
        on_command(id, [this] {
            if (!context_help(kParentHelp)) {
                parent_diagram();
            }
        });
    }
    on_command(matrix_cmd::root_diagram, [this] {
        if (!context_help(kRootHelp)) {
            root_diagram();
        }
    });
    on_command(matrix_cmd::diagram_summary, [this] {
        if (context_help(kSummaryHelp) || !shown_) {
            return;
        }
        // A nonzero result means the summary was changed, possibly with the name, so title and
        // view text are rebuilt. Otherwise only the status bar is updated.
        if (edit_diagram_summary(*shown_, this) != 0) {
            update_status_text();
        } else {
            main_window().update_status_bar();
        }
    });
    on_command(matrix_cmd::export_text, [this] {
        // Exports the shown diagram when there is one and the whole project otherwise.
        UI3_Project_Output_Manager manager(project3(), this,
                                           shown_ ? UI3_Project_Output_Manager::kind_diagram
                                                  : UI3_Project_Output_Manager::kind_project,
                                           shown_.get(), false);
        manager.run_export();
        update_status_text();
    });
    on_command(matrix_cmd::sim_goals, [this] {
        if (!context_help(kSimGoalsHelp) && root_) {
            (void)Sim_Goals_Dialog(*root_, this).Execute();
        }
    });
    on_command(matrix_cmd::sim_reports, [this] {
        if (!context_help(kSimReportsHelp) && shown_) {
            (void)Sim_Reports_Dialog(*shown_, this).Execute();
        }
    });
    on_command(matrix_cmd::verify_model, [this] {
        if (!context_help(kVerifyHelp) && shown_) {
            verify_simulation_model(this, *shown_);
            main_window().update_status_bar();
        }
    });
    on_command(matrix_cmd::build_simulation, [this] {
        if (!context_help(kBuildModelHelp) && shown_) {
            export_witness_model(this, root_.get(), shown_.get(), install_folder_);
            main_window().update_status_bar();
        }
    });
    on_command(matrix_cmd::analysis, [this] {
        if (!context_help(kPerformAnalysisHelp) && shown_) {
            perform_cost_analysis(*shown_, this);
            main_window().update_status_bar();
        }
    });
    on_command(matrix_cmd::analysis_reports, [this] {
        if (!context_help(kAnalysisReportsHelp) && shown_) {
            view_cost_analysis_report(*shown_, this);
            main_window().update_status_bar();
        }
    });
}

void UOB_Obj_Grid_Window::register_element_commands() {
    for (const unsigned id :
         {matrix_cmd::edit_element, matrix_cmd::edit_description, matrix_cmd::edit_notes,
          matrix_cmd::edit_sources, matrix_cmd::edit_attachment, matrix_cmd::edit_elaboration,
          matrix_cmd::edit_properties, matrix_cmd::sim_objects, matrix_cmd::sim_info}) {
        // The id is captured by value, since the loop variable is gone by the time the command
        // runs.
        on_command(id, [this, id] { run_on_target(id); });
    }
    for (const Kind_Command& entry : kKindCommands) {
        on_command(entry.id, [this, kind = entry.kind] {
            if (target_ != nullptr) {
                set_target_kind(kind);
            }
            // The target and the texts are reset even if no target was set.
            clear_target();
            update_status_text();
        });
    }
}

void UOB_Obj_Grid_Window::register_matrix_enablers() {
    for (const unsigned id :
         {matrix_cmd::parent_diagram, matrix_cmd::parent_button, matrix_cmd::root_diagram}) {
        // Going up makes sense only below the root, so all three commands are disabled while the
        // root is shown.
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(shown_ && !shows_root()); });
    }
    for (const unsigned id :
         {matrix_cmd::open_decomposition, matrix_cmd::open_decomposition_button}) {
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(any_decomposition()); });
    }
    on_enable(matrix_cmd::diagram_summary, [this](TCommandEnabler& e) { e.Enable(bool(shown_)); });
}

// The element commands of the pop-ups act on the menu target and end by clearing it.
void UOB_Obj_Grid_Window::run_on_target(unsigned id) {
    // A local copy is used for the switch, because refresh_view clears the member in the middle of
    // some cases.
    Qx_Component* target = target_;
    if (target == nullptr) {
        return;
    }
    switch (id) {
    case matrix_cmd::edit_element:
        edit_target();
        break;
    case matrix_cmd::edit_description:
        edit_element_description(*target, this);
        break;
    case matrix_cmd::edit_notes:
        edit_element_notes(*target, this);
        break;
    case matrix_cmd::edit_sources:
        edit_element_sources(*target, this);
        break;
    case matrix_cmd::edit_attachment:
        edit_element_attachments(target, this);
        break;
    case matrix_cmd::edit_properties:
        edit_element_properties(*target, this);
        break;
    case matrix_cmd::edit_elaboration:
        edit_element_elaboration(*target, this);
        // A changed elaboration of a process use can change the marks in its row, so the matrix is
        // read again. For other elements the grid is left alone.
        if (is_element<Qx3_Uob_Use>(target)) {
            refresh_view();
        }
        break;
    case matrix_cmd::sim_objects:
        if (auto* use = element_as<Qx3_Uob_Use>(target)) {
            edit_element_sim_objects(*use, this);
            refresh_view();
        }
        break;
    case matrix_cmd::sim_info:
        edit_component_sim_info(*target, this);
        refresh_view();
        break;
    default:
        break;
    }
    clear_target();
    update_status_text();
}

// A process use opens its process's editor and the matrix is read again; an object (or the
// object of a cell) whose name changed moves to where the name now sorts.
void UOB_Obj_Grid_Window::edit_target() {
    if (auto* use = element_as<Qx3_Uob_Use>(target_)) {
        edit_uob_use(*use, this);
        refresh_view();
        // Nothing may use target_ after the refresh, which has cleared it.
        return;
    }
    // Taken before the editor opens, because a refresh during the dialog would reset the field to
    // -1.
    const int column = target_column_;
    if (edit_component_by_class(*target_, this) != 0 && column >= 0 && matrix_) {
        matrix_->resort_column(column);
        invalidate(true);
    }
}

// --- adding processes and objects -----------------------------------------------------------

void UOB_Obj_Grid_Window::add_process_command() {
    if (!shown_) {
        return;
    }
    if (!quick_detailing_applies()) {
        if (add_processes(*shown_, this)) {
            matrix_->load_process_rows();
            update_scroll_ranges();
            invalidate(false);
            main_window().update_status_bar();
        }
        return;
    }
    if (!main_window().user_options().prompt_for_name) {
        add_process(nullptr);
        return;
    }
    std::string name;
    if (ask_one_line(name, this, kProcessNameText, name_limit)) {
        add_process(name.c_str());
    }
}

// A null name and an empty one are treated alike, so confirming the prompt with no text also gives
// the default name. The process becomes a row only through a use in the shown flow; if that use
// cannot be created, no row is added.
void UOB_Obj_Grid_Window::add_process(const char* name) {
    Qx_Ref<Qx3_UOB> process = project3().create_uob(name);
    if (!process || !shown_) {
        return;
    }
    if (name == nullptr || *name == '\0') {
        set_default_process_name(*process);
    }
    if (Qx_Ref<Qx3_Uob_Use> use = project3().create_uob_use(*process, *shown_, true)) {
        matrix_->add_row(use.get());
        update_scroll_ranges();
        invalidate(false);
    }
    process.reset();
    main_window().update_status_bar();
}

void UOB_Obj_Grid_Window::add_object_command() {
    if (!quick_detailing_applies()) {
        Qx_List chosen(true);
        Select_Objects_Dialog dialog(chosen, project3(), this);
        (void)dialog.Execute();
        // The columns are loaded again whatever the dialog returned, since its result is not
        // looked at.
        matrix_->load_object_columns();
        update_scroll_ranges();
        invalidate(false);
        update_status_text();
        return;
    }
    if (!main_window().user_options().prompt_for_name) {
        add_object(nullptr);
        return;
    }
    std::string name;
    One_Line_Dialog prompt(name, kObjectNameText, this, name_limit);
    if (prompt.Execute() == IDOK) {
        add_object(name.c_str());
    }
}

void UOB_Obj_Grid_Window::add_object(const char* name) {
    Qx_Ref<Qx3_Object> object = project3().create_object(name);
    if (!object) {
        return;
    }
    if (name == nullptr || *name == '\0') {
        // The list is made after the object has been created. A count of 7 gives "Object 7", and
        // no list at all gives "Object 0".
        const auto items = project3().object_pool().make_item_list(false, nullptr);
        const int count = items ? items->count() : 0;
        Qx_Edit_Scope edit(project());
        object->set_name((kObjectPrefix + std::to_string(count)).c_str());
        edit.touch(object.get());
    }
    // Added only after naming, so the matrix receives the object under its final name.
    matrix_->add_column(object.get());
    update_scroll_ranges();
    invalidate(false);
    main_window().update_status_bar();
}
