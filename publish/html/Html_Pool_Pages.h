#pragma once

#include "model/Qx_Ref.h"
#include "publish/html/Html_Site.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Qx_Property_Use;
class Qx_Simple_Pool_Item;
template <class T> class Qx_TList;

class Html_Page_Sections;

// The pages of the pool items that have no diagram of their own: facts, notes, sources,
// properties and their uses, constraints and unknowns; and the properties section of every
// model page, which writes the page of each use it lists.
class Html_Pool_Pages {
public:
    Html_Pool_Pages(Html_Site& site, Html_Page_Sections& sections)
        : site_(site), sections_(sections) {}

    void write_fact_page(std::uint32_t id);
    void write_note_page(std::uint32_t id);
    void write_source_page(std::uint32_t id);
    void write_property_page(std::uint32_t id);
    void write_property_use_page(std::uint32_t id);
    void write_constraint_page(std::uint32_t id);
    void write_unknown_page(std::uint32_t id);
    // The uses not hidden (name beginning with "@"), each linked and its page written.
    void write_properties_section(std::ostream& out,
                                  std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
    // True when every use's name begins with "@" (also for an empty list).
    static bool only_hidden_properties(const Qx_TList<Qx_Property_Use>& uses);

private:
    void write_usage_list(std::ostream& out, const Qx_Simple_Pool_Item& property) const;
    void write_property_use_body(std::ostream& out, Qx_Property_Use& use);
    // The page of a fact, constraint or unknown item: heading, creator and description lines;
    // takes over the reference on item (may be null: no page).
    void write_described_item_page(Qx_Ref<Qx_Simple_Pool_Item>&& item, std::string_view prefix,
                                   bool with_kind);

    Html_Site& site_;
    Html_Page_Sections& sections_;
};
