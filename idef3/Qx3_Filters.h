#pragma once

#include "model/Qx_Ref.h"

#include <memory>

class Qx_Component;
class Qx_Glossary;
class Qx3_Referent;
template <class T> class Qx_TList;

// Predicates for Qx_List::retain_if (true keeps the component).

// Everything but Informational referents and referents attached to an element.
bool is_link_end_candidate(const Qx_Component* component, const void* argument);
// Everything but diagrams that decompose a use.
bool is_top_level_diagram(const Qx_Component* component, const void* argument);
// Process and state uses whose diagram is one of the components of argument (a const
// Qx_List*); nothing else, nothing for a null or empty list.
bool is_placed_in_listed_diagram(const Qx_Component* component, const void* argument);

// The referents attached to a link, process use or junction (a new owning list); null for
// any other kind.
std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents_of(const Qx_Component& element);
// The number of ids in that attached-referent list; 0 for any other kind.
int attached_referent_count(const Qx_Component& element);

// The glossary whose text describes element, made when missing, with one reference: a
// process use's process description, a state use's state description, an information
// component's own description, a process-flow link's glossary; null otherwise.
Qx_Ref<Qx_Glossary> describing_glossary(Qx_Component& element);
