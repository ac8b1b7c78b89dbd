#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TStack.h"

#include <memory>
#include <string>

class Qx_Component;
class Qx_List;
class Qx3_Diagram;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_State_Use;
class Qx3_Uob_Use;
template <class T> class Qx_TList;

// Walks of the diagram hierarchy: a process flow that decomposes a UOB use, or an OSTN that
// decomposes a state use, lies below the diagram holding that use. Every walk up remembers
// the diagrams it passed, so a stored loop of parents ends it; a step that does not load
// ends it too.

// Each answers a handle, empty for none.
Qx_Ref<Qx3_Diagram> parent_diagram(const Qx3_Diagram& diagram);
// The top-level diagram above diagram (diagram itself, with one more reference, when it is
// top level); a missing step stops at the last diagram reached.
Qx_Ref<Qx3_Diagram> root_diagram(const Qx3_Diagram& diagram);
// Pushes the ids of diagram's ancestors, the top-level diagram first and the parent last; a
// top-level diagram pushes nothing.
void push_diagram_path(const Qx3_Diagram& diagram, W_TStack<unsigned long>& path);

// Ancestry tests; false when a step of the chain does not load.
bool diagram_is_or_lies_below(const Qx3_Diagram& diagram, const Qx3_Diagram& other);
bool diagram_lies_below_use(const Qx3_Diagram& diagram, const Qx3_Linkable& use);
bool element_lies_in_or_below(const Qx3_Linkable& element, const Qx3_Diagram& diagram);
bool element_lies_below_use(const Qx3_Linkable& element, const Qx3_Linkable& use);
// other is an ancestor of diagram, never diagram itself.
bool diagram_has_ancestor(const Qx3_Diagram& diagram, const Qx3_Diagram& other);

// Add the decompositions (each with the list's reference) to list: at the end in their order,
// or, with at_front, each inserted at the front in turn (so reversed, before the old
// contents). A flow's uses are taken in the order of their process names, an OSTN's state
// uses in the order of their state names.
void append_uob_use_decompositions(Qx_List& list, const Qx3_Uob_Use& use, bool at_front);
void append_state_use_decompositions(Qx_List& list, const Qx3_State_Use& use, bool at_front);
void append_flow_decompositions(Qx_List& list, const Qx3_Process_Flow& flow, bool at_front);
void append_ostn_decompositions(Qx_List& list, const Qx3_OSTN& ostn, bool at_front);
// The flow or OSTN case at the end; nothing for other components.
void append_decompositions(Qx_List& list, const Qx_Component& diagram);

// New owning lists of every diagram below the given one (not included), depth first: each
// diagram is followed directly by the diagrams below it.
std::unique_ptr<Qx_TList<Qx3_Process_Flow>> list_decomposition_flows(const Qx3_Process_Flow& flow);
std::unique_ptr<Qx_TList<Qx3_OSTN>> list_decomposition_ostns(const Qx3_OSTN& ostn);

// "4.2." for the second decomposition of a use of UOB 4 ("2." when the UOB does not load);
// empty for a top-level flow and for any OSTN.
std::string decomposition_number_prefix(const Qx3_Diagram& diagram);
