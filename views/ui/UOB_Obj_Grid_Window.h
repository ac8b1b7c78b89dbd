#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TStack.h"
#include "views/ui/UI_Grid_Window.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx_Component;
class Qx3_Process_Flow;
class Qx3_Project;
class TMenu;
class UOB_Object_Matrix;

// Commands of the process-by-object matrix window (menu 1053, toolbar and pop-ups).
namespace matrix_cmd {
inline constexpr unsigned help = 231;
inline constexpr unsigned export_text = 238;
inline constexpr unsigned edit_element = 319;
inline constexpr unsigned edit_description = 320;
inline constexpr unsigned edit_notes = 321;
inline constexpr unsigned edit_sources = 322;
inline constexpr unsigned edit_attachment = 323;
inline constexpr unsigned print = 353;
inline constexpr unsigned build_simulation = 360;
inline constexpr unsigned open_scenario = 369;
inline constexpr unsigned nodelist = 375;
inline constexpr unsigned open_decomposition = 379;
inline constexpr unsigned parent_diagram = 382;
inline constexpr unsigned root_diagram = 383;
inline constexpr unsigned diagram_summary = 384;
inline constexpr unsigned sim_goals = 385;
inline constexpr unsigned sim_reports = 386;
inline constexpr unsigned verify_model = 387;
inline constexpr unsigned analysis = 388;
inline constexpr unsigned analysis_reports = 393;
inline constexpr unsigned add_process = 401;
inline constexpr unsigned add_object = 408;
inline constexpr unsigned edit_elaboration = 459;
inline constexpr unsigned sim_objects = 460;
inline constexpr unsigned sim_info = 461;
inline constexpr unsigned entity = 478;
inline constexpr unsigned location = 479;
inline constexpr unsigned queue = 480;
inline constexpr unsigned resource = 481;
inline constexpr unsigned transport = 482;
inline constexpr unsigned logical = 483;
inline constexpr unsigned edit_properties = 484;
inline constexpr unsigned add_process_button = 516;
inline constexpr unsigned add_object_button = 520;
inline constexpr unsigned parent_button = 524;
inline constexpr unsigned open_decomposition_button = 525;
inline constexpr unsigned nodelist_button = 528;
} // namespace matrix_cmd

// The process-by-object matrix of one process flow in an MDI child (kind 55): a row per
// process use, a column per object, an X where the use's elaboration holds the object. A
// click toggles a cell; right clicks open the process, object and object-use pop-ups of menu
// 1054; the kinds of the object pop-up set an object's simulation kind. It adds processes and
// objects, goes down into decompositions and back up, and runs the simulation commands on
// the shown flow.
//
// The window holds one reference on the flow it was opened on (the root) and one on the
// shown flow; the matrix holds its rows and columns. The menu target is the component a
// pop-up was opened for, not counted: every menu command clears it.
class UOB_Obj_Grid_Window : public UI_Grid_Window {
public:
    static constexpr int popup_menu = 1054;
    static constexpr int process_popup = 0;
    static constexpr int object_popup = 7;
    static constexpr int object_use_popup = 8;
    static constexpr int name_limit = 256;
    static constexpr std::size_t caption_compare_limit = 100;

    UOB_Obj_Grid_Window(Qx3_Process_Flow& root, bool maximised, Qx_Main_Window& main_window,
                        int hold_count = 0);
    ~UOB_Obj_Grid_Window() override;

    bool Create() override;
    bool EvCommand(unsigned id, unsigned notify) override;
    void closed() override;
    void refresh_view() override;

    void update_title() override;
    void update_scroll_ranges() override;
    void update_status_text() override;
    void toggle_cell(int row, int column) override;
    void cell_context_menu(int row, int column, gdi::Point point) override;
    void row_context_menu(int row, gdi::Point point) override;
    void column_context_menu(int column, gdi::Point point) override;

    void add_process_command();
    void add_object_command();
    void open_decomposition();
    void parent_diagram();
    void root_diagram();
    void set_target_kind(std::int32_t kind);

    UOB_Object_Matrix* matrix() const { return matrix_.get(); }
    Qx3_Process_Flow& root_flow() const { return *root_; }
    Qx3_Process_Flow* shown_flow() const { return shown_.get(); }
    bool shows_root() const { return shown_.get() == root_.get(); }
    Qx_Component* menu_target() const { return target_; }
    const TMenu* popups() const { return popups_.get(); }
    const std::string& caption() const { return caption_; }
    Qx3_Project& project3() const { return project3_; }
    const char* class_name() const { return "UOB_Obj_Grid_Window"; }

protected:
    void init_view() override;

private:
    void register_matrix_handlers();
    void register_element_commands();
    void register_matrix_enablers();
    void show_flow();
    void add_process(const char* name);
    void add_object(const char* name);
    void clear_target();
    void edit_target();
    bool any_decomposition() const;
    void run_on_target(unsigned id);

    // The project of the root flow, the one the base window holds untyped.
    Qx3_Project& project3_;
    Qx_Ref<Qx3_Process_Flow> root_;
    Qx_Ref<Qx3_Process_Flow> shown_;
    W_TStack<unsigned long> history_{10, 5};
    std::unique_ptr<UOB_Object_Matrix> matrix_;
    std::unique_ptr<TMenu> popups_;
    Qx_Component* target_ = nullptr;
    int target_row_ = -1;
    int target_column_ = -1;
    std::string install_folder_;
    std::string caption_;
};
