#pragma once

#include "idef3/Qx3_Link.h"
#include "model/Qx_Ref.h"

class Qx3_Object;
class Qx_Property;

// An object occurrence in an elaboration. Record: the property component's 67 bytes, u32
// elaboration 67, object 71 (fixed part 75); tail: the property-use ids.
class Qx3_Object_Use : public Qx3_Property_Comp {
public:
    static constexpr std::string_view type_name = "Qx3_Object_Use";
    static constexpr std::size_t object_use_fixed_size = 75;

    using Qx3_Property_Comp::Qx3_Property_Comp;
    ~Qx3_Object_Use() override;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    // The component text, " in " and the elaboration's text when it loads.
    std::string kind_and_name() const override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;

    // Binds the use to object and elaboration; the object then brings the property uses of
    // all its uses in line with its own properties.
    void place(Qx3_Object& object, Qx3_Elab& elaboration);
    // The object / the elaboration with one reference, or null.
    Qx_Ref<Qx3_Object> object() const;
    Qx_Ref<Qx3_Elab> elaboration() const;
    // Deletes the first property use of this use that refers to property; nothing without.
    void remove_property_use_for(const Qx_Property& property);
    std::uint32_t elaboration_id() const { return elaboration_id_; }
    void set_elaboration_id(std::uint32_t id) { elaboration_id_ = id; }
    std::uint32_t object_id() const { return object_id_; }
    void set_object_id(std::uint32_t id) { object_id_ = id; }

private:
    struct Fixed_Fields;

    std::uint32_t elaboration_id_ = 0;
    std::uint32_t object_id_ = 0;
};
