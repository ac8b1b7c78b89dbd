#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Disp_Link;
class Qx_Disp_Linkable;
class Qx_Glossary;
class Qx_Property;
class Qx_Property_Use;
template <class T> class Qx_TList;
template <class T> class W_TList;

// The property uses a component carries, by id, in the order added. The ids are stored in
// the owner's record; the mixin has none of its own. Every component answered carries one
// reference for the caller; every list is new, owning, and the caller's.
class Qx_Property_Mixin {
public:
    static constexpr std::string_view type_name = "Qx_Property_Mixin";

    explicit Qx_Property_Mixin(Qx_Component* owner) : owner_(owner) {}
    Qx_Property_Mixin(const Qx_Property_Mixin&) = delete;
    Qx_Property_Mixin& operator=(const Qx_Property_Mixin&) = delete;
    virtual ~Qx_Property_Mixin();

    Qx_Component* owner() const { return owner_; }
    Id_Array& use_ids() { return use_ids_; }
    const Id_Array& use_ids() const { return use_ids_; }
    void* as_class(std::string_view name) { return name == type_name ? this : nullptr; }

    std::unique_ptr<Qx_TList<Qx_Property_Use>> property_uses() const;
    // The property id of each use that has one, in use order.
    std::unique_ptr<Id_Array> property_ids() const;
    // The use of exactly that name (case counts); null for an empty name.
    Qx_Ref<Qx_Property_Use> find_use(std::string_view name) const;
    Qx_Ref<Qx_Property_Use> find_or_add_use(std::string_view name);
    // The use of that pool property whatever its name; null for a null property.
    Qx_Ref<Qx_Property_Use> find_or_add_use_for(Qx_Property* property);
    // The value glossary of the named use, use and glossary made when missing.
    Qx_Ref<Qx_Glossary> value_glossary_for(std::string_view name);
    Qx_Ref<Qx_Glossary> find_value_glossary(std::string_view name) const;
    void copy_uses_from(const Qx_Property_Mixin& other);
    // Deletes every use of the owner with its value glossary.
    void delete_uses();
    void set_alt_description(std::string_view text);
    void remove_alt_description();
    // The whole "@Alt. Description" text; the use and its glossary are made when missing.
    std::string alt_description();

    // The owner's attachments (model/Qx_Attachment_Lines.h), the last line of the text at the
    // head. With create the "@Attachment Information" use and its value glossary are made when
    // missing; without, nothing is made. A new list the caller owns; null only when it cannot
    // be allocated.
    std::unique_ptr<W_TList<std::string>> attachment_lines(bool create);
    // Writes the list head to tail, empty entries left out; use and glossary made when missing.
    void set_attachment_lines(const W_TList<std::string>& lines);

    // The element's display-style record read over its defaults, the owner's id as owner id.
    // With create the hidden record (and its empty text) is made when missing; without, null
    // when it is missing. The caller saves the record to store changes.
    std::unique_ptr<Qx_Disp_Linkable> linkable_display_info(bool create);
    std::unique_ptr<Qx_Disp_Link> link_display_info(bool create);
    // Reads the hidden record, made when missing, over a record the caller already filled
    // (with the defaults of the diagram options, say).
    void load_linkable_display_info(Qx_Disp_Linkable& record);
    void load_link_display_info(Qx_Disp_Link& record);

private:
    Qx_Component* owner_;
    Id_Array use_ids_{5, 10, 0};
};

Qx_Ref<Qx_Property_Use> find_or_add_named_property_use(Qx_Property_Mixin& mixin,
                                                       std::string_view name);
Qx_Ref<Qx_Property_Use> find_or_add_property_use(Qx_Property_Mixin& mixin, Qx_Property* property);
