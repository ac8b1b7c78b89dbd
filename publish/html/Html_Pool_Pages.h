#pragma once

#include "model/Qx_Ref.h"
#include "publish/html/Html_Site.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property_Use;
class Qx_Simple_Pool_Item;
class Qx3_Project;
template <class T> class Qx_TList;

// The pool lists of both index trees (static lists or drop-downs) and the pages of the pool
// items that have no diagram of their own: facts, notes, sources, properties and their uses,
// constraints and unknowns.
class Html_Pool_Pages {
public:
    explicit Html_Pool_Pages(Html_Site& site) : site_(site) {}

    void write_static_pool_lists();
    void write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                Html_Page_Writer writer);
    void write_pool_drop_downs();
    void write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items, std::string_view title,
                              std::string_view prefix, Html_Page_Writer writer);
    void write_fact_page(std::uint32_t id);
    void write_note_page(std::uint32_t id);
    void write_source_page(std::uint32_t id);
    void write_property_page(std::uint32_t id);
    void write_property_use_page(std::uint32_t id);
    void write_constraint_page(std::uint32_t id);
    void write_unknown_page(std::uint32_t id);
    // The nine pools in the order of the lists.
    struct Pool_Row {
        const char* title;
        const char* prefix;
        Html_Page_Writer writer;
        Qx_Pool& (*pool)(Qx3_Project& project);
    };
    static constexpr int pool_count = 9;
    static const Pool_Row pool_rows[pool_count];

private:
    void write_usage_list(std::ostream& out, const Qx_Simple_Pool_Item& property) const;
    void write_property_use_body(std::ostream& out, Qx_Property_Use& use);
    // The page of a fact, constraint or unknown item: heading, creator and description lines;
    // takes over the reference on item (may be null: no page).
    void write_described_item_page(Qx_Ref<Qx_Simple_Pool_Item>&& item, std::string_view prefix,
                                   bool with_kind);

    Html_Site& site_;
};
