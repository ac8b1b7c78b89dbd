#pragma once

#include "model/Qx_Status.h"

#include <memory>

class Qx_Component;
class Qx_List;
class Qx_Selection_Info;
class Qx3_Diagram;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Process_Flow;

// Edits of diagram elements that the windows and dialogs carry out: inserting an element
// into a link, taking it out of its links, moving or copying it into another diagram, and
// the referent attachment queries. They keep no state; every component they load is
// released again and every deletion goes through the project.

// UOB uses, junctions and links take referents; nothing else does.
bool can_attach_referent(const Qx_Component& component);
// Informational and Goto referents never go into a link, nor an element onto its own link.
bool can_insert_into_link(const Qx3_Linkable& element, const Qx3_Link& link);
// Both are referents attached to the same element (or both to none).
bool same_attachment(const Qx_Component& referent, const Qx_Component& other);
// New owning lists: the elements a new link may start or end at, and what a referent can be
// attached to (a flow's uses by process number, its junctions, then its links).
std::unique_ptr<Qx_List> link_end_candidates(const Qx3_Diagram& diagram);
std::unique_ptr<Qx_List> attach_candidates(const Qx3_Diagram& diagram);

void detach_attached_referents(Qx_Component& element);
void delete_element_links(Qx3_Linkable& element);
// Takes the element out of its links; with exactly one link in and one out, its neighbours
// are joined when the link rules allow it.
void unlink_element(Qx3_Linkable& element);
// Deletes one element as the Delete command does: a linkable element is taken out of its
// links first (unlink_element), then the project deletes it with what hangs on it. All or
// nothing: when the record store refuses a delete on the way, the model is left as it was and
// that refusal is answered (also the project's status).
Qx_Status unlink_and_delete(Qx_Component& element);
// false, with nothing changed, when can_insert_into_link refuses.
bool insert_into_link(Qx3_Linkable& element, Qx3_Link& link);
void splice_into_link(Qx3_Linkable& element, Qx3_Link& link);
void link_to_target(Qx3_Linkable& element, Qx3_Linkable& target);
// Each does nothing when the element already stands in that diagram or is not of its kind.
void move_element_to_flow(Qx3_Linkable& element, Qx3_Process_Flow& flow);
void copy_element_to_flow(Qx3_Linkable& element, Qx3_Process_Flow& flow);
void move_element_to_ostn(Qx3_Linkable& element, Qx3_OSTN& ostn);
// Cuts a UOB use or junction that leaves its flow with selection out of its links to
// elements left behind, joining its single outside neighbours when it has exactly those.
void heal_links_on_move(Qx3_Linkable& element, const Qx_Selection_Info& selection);
