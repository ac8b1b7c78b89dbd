#pragma once

#include "publish/html/Html_Site.h"

#include <cstdint>
#include <ostream>

class Qx3_Object;

// The pages of processes, objects and object states, and of the occurrences a diagram or an
// elaboration lists: process uses, state uses, object uses, junctions and referents.
class Html_Element_Pages {
public:
    explicit Html_Element_Pages(Html_Site& site) : site_(site) {}

    void write_uob_page(std::uint32_t id);
    void write_state_page(std::uint32_t id);
    void write_object_page(std::uint32_t id);
    void write_uob_use_page(std::uint32_t id);
    void write_state_use_page(std::uint32_t id);
    // An object use whose object's elaboration is being written further up the page descent
    // gets no elaboration section of its own: it would write itself without end.
    void write_object_use_page(std::uint32_t id);
    void write_junction_page(std::uint32_t id);
    void write_referent_page(std::uint32_t id);

private:
    // The elaboration section of an object, unless that object's is being written already.
    void write_object_elaboration(std::ostream& out, Qx3_Object& object);

    Html_Site& site_;
};
