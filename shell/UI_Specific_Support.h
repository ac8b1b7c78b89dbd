#pragma once

#include <memory>

class Message_Print_Service;
class Qx_Component;
class Qx_Interface;
class Qx_Pool_Item;
class Qx_Project;
class TWindow;
template <class T> class Qx_TList;

// The strategy through which the generic windows reach the work of the modelling method:
// editors of components, moving and printing pool items, printing message lists, one
// presentation switch and the application object. Stateless; the main frame publishes the
// one the program uses, and the generic dialogs ask it for these services (a service the
// program does not have greys the button that would use it).
class UI_Specific_Support {
public:
    virtual ~UI_Specific_Support() = default;

    // Dialog results (1 for OK).
    virtual int edit_component(Qx_Component& component, TWindow* parent) = 0;
    virtual int edit_description(Qx_Component& element, TWindow* parent) = 0;
    virtual int edit_notes(Qx_Component& element, TWindow* parent) = 0;
    virtual int edit_sources(Qx_Component& element, TWindow* parent) = 0;
    // 1 when printed, 0 when no printer could be had.
    virtual int print_pool_list(Qx_Project& project, TWindow* parent,
                                Qx_TList<Qx_Pool_Item>& items) = 0;
    // 1 at once for an empty list, else the moving dialog's result.
    virtual int move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project& project,
                                TWindow* parent) = 0;
    virtual bool uses_double_byte_charset() const = 0;
    // False while the program has no component editors: Edit buttons are greyed.
    virtual bool has_component_editors() const { return false; }
    // The printer of message lists and results; null while the program cannot print, when
    // Print and Printer Setup are greyed. Not owned.
    virtual Message_Print_Service* message_print_service() { return nullptr; }
    // A new application object, or null when none can be made.
    virtual std::unique_ptr<Qx_Interface> make_application();
};

// The strategy the main frame published; null before the frame exists.
UI_Specific_Support* specific_support();
void set_specific_support(UI_Specific_Support* support);
