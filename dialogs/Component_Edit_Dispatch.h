#pragma once

#include <string>

class Qx3_Diagram;
class Qx3_Fact;
class Qx3_Junction;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_PF_Link;
class Qx3_Referent;
class Qx3_State;
class Qx3_State_Use;
class Qx3_UOB;
class Qx3_Uob_Use;
class Qx_Component;
class Qx_Constraint;
class TWindow;

// The operations that open the fitting editor for any model component, and the small shared
// editors of the parts every element has (descriptive text, notes, sources, attachments,
// elaboration, property occurrences). The diagram, matrix and node windows, the element
// editors and the program's strategy object call them.
//
// Contract of every operation: the dialog is run modally with parent as its owner and deleted
// before the call returns; the result is 1 when the user confirmed a change and 0 otherwise
// (where an operation answers a dialog's result instead, it says so). After an OK the edited
// component is marked modified through its project and a failing status is shown in the
// error box (the result stays 1). Components an operation loads itself are released before
// it returns; the component passed in is never released.

// Opens the editor of the component's class; the first of these class tests that holds
// decides: process, object, fact, object state, diagram, process use, state use, object use,
// referent, process-flow link, junction, elaboration, constraint, any other (the generic
// pool-item editors). For an elaboration: 1 when its editor reported a change.
int edit_component_by_class(Qx_Component& component, TWindow* parent);

int edit_process(Qx3_UOB& process, TWindow* parent);
// use may be null (the pool object itself is edited).
int edit_object(Qx3_Object& object, TWindow* parent, Qx3_Object_Use* use);
int edit_state(Qx3_State& state, TWindow* parent, Qx3_State_Use* use);
// The relation editor; it ends with Cancel for a relation deleted while it ran.
int edit_fact(Qx3_Fact& fact, TWindow* parent);
int edit_constraint(Qx_Constraint& constraint, TWindow* parent);
// The editor of the use's pool item with the use; 0 without a dialog when the item does not
// load.
int edit_uob_use(Qx3_Uob_Use& use, TWindow* parent);
int edit_object_use(Qx3_Object_Use& use, TWindow* parent);
int edit_state_use(Qx3_State_Use& use, TWindow* parent);
int edit_junction(Qx3_Junction& junction, TWindow* parent);
// Always 0: the referent editor stores each change as it is made and ends with Cancel.
int edit_referent(Qx3_Referent& referent, TWindow* parent);
// The link's type, text and elaboration (Link Specification); 1 when the type changed.
int edit_pf_link(Qx3_PF_Link& link, TWindow* parent);
// The summary dialog of a process flow or OSTN, under the caption below.
int edit_diagram_summary(Qx3_Diagram& diagram, TWindow* parent);
// The summary dialog's caption by the diagram's kind and whether it decomposes an element.
std::string diagram_summary_caption(const Qx3_Diagram& diagram);

// The descriptive text of a process use or state use is its pool item's; a junction,
// referent, link, process, object or state has its own (made when missing). 0 without a
// dialog for anything else.
int edit_element_description(Qx_Component& element, TWindow* parent);
// The attachment list of the component's property part; the dialog's result, or Cancel (2)
// without a dialog for a null component or one without property part.
int edit_element_attachments(Qx_Component* component, TWindow* parent);
// The elaboration of a process use, process, object, junction, link or diagram, titled by
// its owner; 1 when the elaboration editor changed it, 0 otherwise and for any other class.
int edit_element_elaboration(Qx_Component& element, TWindow* parent);
// The notes (sources) of a use's pool item, of a diagram, a diagram element or a pool item
// (no sources for junctions and referents); the dialog's result, 0 without a dialog.
int edit_element_notes(Qx_Component& element, TWindow* parent);
int edit_element_sources(Qx_Component& element, TWindow* parent);
// The property occurrences of an object use's object, or of any information component; 1
// when the dialog ran, 0 otherwise.
int edit_element_properties(Qx_Component& element, TWindow* parent);
