#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class Qx_Property;
class Qx_Property_Mixin;
class Qx_Virtual_Property;

// One property entry on one owner (a component, or the project for a project-level use):
// the use of a pool property, or a free-standing named entry (hidden "@" records). Its value
// is the text of its value glossary. Record (126 bytes, no variable part): the common part,
// name 63/51, owner id 114, value glossary id 118, property id 122.
class Qx_Property_Use : public Qx_Component {
public:
    static constexpr std::string_view type_name = "Qx_Property_Use";
    static constexpr std::size_t name_offset = 63;
    static constexpr std::size_t owner_offset = 114;
    static constexpr std::size_t value_offset = 118;
    static constexpr std::size_t property_offset = 122;
    static constexpr std::size_t use_fixed_size = 126;

    Qx_Property_Use(Qx_Project* project, std::uint32_t id);
    ~Qx_Property_Use() override;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    // The owning component's kind and name; empty for a project-level use.
    std::string kind_and_name() const override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;

    // What a look at a use without making it needs: the name and value glossary id a use has
    // once it has read record (Qx_Project::peek_record); nullopt for a record that would not
    // read.
    struct Stored {
        std::string_view name;
        std::uint32_t value_glossary_id = 0;
    };
    static std::optional<Stored> stored_in_record(std::span<const std::uint8_t> record);

    const std::string& name() const { return name_; }
    std::uint32_t property_id() const { return property_id_; }
    std::uint32_t owner_id() const { return owner_id_; }
    std::uint32_t value_glossary_id() const { return value_glossary_id_; }
    void set_property_id(std::uint32_t id) { property_id_ = id; }
    void set_owner_id(std::uint32_t id) { owner_id_ = id; }

    // A null text changes nothing; otherwise marks the use modified.
    void set_name(const char* text);
    // Each answers one reference, or null.
    Qx_Ref<Qx_Property> property() const;
    Qx_Ref<Qx_Component> owner_component() const;
    Qx_Ref<Qx_Glossary> value_glossary();
    Qx_Ref<Qx_Glossary> find_value_glossary() const;
    void copy_from(const Qx_Property_Use& other);
    void detach_from_property();
    void attach(Qx_Property_Mixin& mixin, const char* name, Qx_Property* property);
    void attach_to_project(const char* name);
    // The use's view of its pool property, its own value and description over the
    // definition's; null for a use without a pool property. A hidden use's value glossary is
    // only looked up, any other's is made when missing. The caller deletes it.
    std::unique_ptr<Qx_Virtual_Property> to_virtual_property();

private:
    struct Fixed_Fields;

    std::uint32_t property_id_ = 0;
    std::uint32_t owner_id_ = 0;
    std::uint32_t value_glossary_id_ = 0;
    std::string name_;
};
