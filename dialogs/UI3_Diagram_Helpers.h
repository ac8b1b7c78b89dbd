#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <string>

class Qx3_Diagram;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_State;
class Qx3_UOB;
class Qx_Component;
class Qx_List;
class TDialog;
class TWindow;

// Texts, confirmations and pickers shared by the IDEF3 diagram windows and their dialogs.
// They keep no state. Labels are whole strings: a name of up to 255 characters is never cut
// here; only a caller that shows a limited text cuts it.

// The one-line label of a diagram element by its class ("Drill   [14.2]", "J3  [Fan In]");
// empty for a use whose process or state is gone.
std::string format_element_label(const Qx_Component& element);
// " Name [14]" for a process or state, " Name [Agent]" for an object; just " Name" else.
std::string format_pool_item_label(const Qx_Component& item);
// object_kind_text (the text of an object's role or simulation kind) is the pool dialogs'
// (dialogs/Process_Pool_Dialog.h).
void fill_object_role_combo(TDialog& dialog, int combo_id);
void fill_sim_kind_combo(TDialog& dialog, int combo_id);
// Refills the list box with the objects of list (other components skipped); answers how many.
int fill_object_list_box(const Qx_List& list, TDialog& dialog, int list_id);
// Two blanks, "[", the kind's text (nothing for a kind without one) and "]".
void append_object_kind_suffix(std::int32_t kind, std::string& text);
// The status-bar text of the single selected element: a process or state use by its pool
// item's name and kind word, anything else by its label; empty when it does not load.
std::string selection_label(Qx3_Project& project, std::uint32_t id);

// The message of a link refusal code of Qx3_Linkable::check_link_to; codes without a
// message (7 and unknown ones) show nothing.
void show_link_error(int code, TWindow* window);

// Yes/No questions; true only for Yes.
bool confirm_delete_diagram(TWindow* window, const Qx3_Diagram& diagram);
bool confirm_delete_element(TWindow* window, const Qx_Component& element);
bool confirm_delete_selected(TWindow* window, int count);

// The pool pickers: every process (object state) chosen with OK gets a new use in the flow
// (OSTN); true when the dialog ended with OK.
bool add_processes(Qx3_Process_Flow& flow, TWindow* window);
bool add_object_states(Qx3_OSTN& ostn, TWindow* window);

// Default names, each set and marked modified.
void set_default_process_name(Qx3_UOB& process);
void set_default_state_name(Qx3_State& state);
void set_default_diagram_name(Qx3_Diagram& diagram);

// One entry is taken directly, several go to the decomposition picker (260); an empty list
// says so. The chosen diagram leaves the list with its reference, which the caller then
// holds; null when none was chosen.
Qx_Ref<Qx3_Diagram> choose_decomposition(TWindow* window, Qx_List& decompositions);
