#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Pool;
class Qx_Pool_Item;
class Xml_Component_Look;
class Xml_Document;
class Xml_Sim_Writer;
class Xml_Use_Writer;

// The nine pool elements of the XML document, one element per item of each pool.
class Xml_Pool_Writer {
public:
    Xml_Pool_Writer(Xml_Document& doc, Xml_Component_Look& look, Xml_Use_Writer& uses,
                    Xml_Sim_Writer& sim)
        : doc_(doc), look_(look), uses_(uses), sim_(sim) {}

    void write_process_pool();
    void write_object_pool();
    void write_state_pool();
    void write_fact_pool();
    void write_constraint_pool();
    void write_property_pool();
    void write_note_pool();
    void write_source_pool();
    void write_unknown_pool();

private:
    using Item_Writer = void (Xml_Pool_Writer::*)(Qx_Pool_Item& item);

    // The pool family: nothing after an abort; start tag, one item per slot that loads, end.
    void write_pool(Qx_Pool& pool, std::string_view tag, Item_Writer writer);
    void write_item_start(std::string_view tag, std::uint32_t id);
    void write_item_end(std::string_view tag);
    void write_common_texts(const std::string& name, const std::string& creator,
                            const std::string& description);
    void write_process_item(Qx_Pool_Item& item);
    void write_object_item(Qx_Pool_Item& item);
    void write_state_item(Qx_Pool_Item& item);
    void write_fact_item(Qx_Pool_Item& item);
    void write_constraint_item(Qx_Pool_Item& item);
    void write_property_item(Qx_Pool_Item& item);
    void write_note_item(Qx_Pool_Item& item);
    void write_source_item(Qx_Pool_Item& item);
    void write_unknown_item(Qx_Pool_Item& item);
    // An item whose element holds only name, creator and description.
    void write_described_item(Qx_Ref<Qx_Pool_Item>&& item, std::string_view tag);

    Xml_Document& doc_;
    Xml_Component_Look& look_;
    Xml_Use_Writer& uses_;
    Xml_Sim_Writer& sim_;
};
