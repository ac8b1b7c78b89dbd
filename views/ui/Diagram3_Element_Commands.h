#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>

class Diagram3_Win;
class Qx_Component;
class Qx_List;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;

// The commands of a diagram window that act on its selected elements: the items of the
// element pop-ups, Edit, Delete, Attach, Add Referent, Customize Display, the junction and
// link types, Copy and Paste Simulation Info and Set Exit Rule, with their enablers. It is
// part of the window and lives as long as it.
class Diagram3_Element_Commands {
public:
    explicit Diagram3_Element_Commands(Diagram3_Win& window) : window_(window) {}
    Diagram3_Element_Commands(const Diagram3_Element_Commands&) = delete;
    Diagram3_Element_Commands& operator=(const Diagram3_Element_Commands&) = delete;

    // Puts the commands and the delete-by-id message in the window's tables.
    void register_commands();

    void edit_component(Qx_Component& element);
    // Asks first; the element is unlinked and deleted.
    void delete_element(std::uint32_t id);
    void delete_selected_elements();
    // The referent the user picks of the shown diagram's free ones is attached to element.
    void attach_referent_to(Qx_Component& element);
    void customize_display();
    void set_exit_rule();
    bool exit_rule_enabled();

private:
    // The referent of an attached stack the user picks when the stack holds more than one,
    // else the element itself (one more reference either way); null on Cancel.
    Qx_Ref<Qx_Component> choose_in_referent_stack(Qx_Component& element);
    void run_element_command(unsigned id);
    void list_diagram_elements(Qx_List& list);
    void edit_command();
    void delete_command();
    void attach_command();
    void set_junction_type(Qx3_Junction_Type type);
    void set_link_type(Qx3_Link_Type type);
    void paste_sim_info();
    void copy_sim_info();

    Diagram3_Win& window_;
};
