#pragma once

#include "model/Qx_Ref.h"
#include "publish/html/Html_Site.h"

#include <cstdint>
#include <ostream>
#include <set>

class Qx3_Elab;
class Qx3_Object;

class Html_Page_Sections;
class Html_Pool_Pages;

// The pages of processes, objects and object states, and of the occurrences a diagram or an
// elaboration lists that lead to no diagram: object uses, junctions and referents; and the
// elaboration sections, whose object uses have pages that may hold elaborations again.
class Html_Element_Pages {
public:
    Html_Element_Pages(Html_Site& site, Html_Page_Sections& sections, Html_Pool_Pages& pool_pages)
        : site_(site), sections_(sections), pool_pages_(pool_pages) {}

    void write_uob_page(std::uint32_t id);
    void write_state_page(std::uint32_t id);
    void write_object_page(std::uint32_t id);
    // An object use whose object's elaboration is being written further up the page descent
    // gets no elaboration section of its own: it would write itself without end.
    void write_object_use_page(std::uint32_t id);
    void write_junction_page(std::uint32_t id);
    void write_referent_page(std::uint32_t id);
    // The object uses (each with its page), facts and constraints of an elaboration.
    void write_elaboration_sections(std::ostream& out, Qx_Ref<Qx3_Elab>&& elaboration);

private:
    // The elaboration section of an object, unless that object's is being written already.
    void write_object_elaboration(std::ostream& out, Qx3_Object& object);

    Html_Site& site_;
    Html_Page_Sections& sections_;
    Html_Pool_Pages& pool_pages_;
    // Objects whose elaboration section is being written on the current page path.
    std::set<std::uint32_t> objects_in_elaboration_;
};
