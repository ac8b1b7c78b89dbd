#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "idef3/Qx3_Elab.h"
#include "model/Qx_Component.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Diagram;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Referent;
class Qx_Glossary;
template <class T> class Qx_TList;

// What a link stands for, stored as the u32 0 to 3: a process-flow link is made a precedence
// link, a transition arc keeps none. Another stored number is kept as it is; the writers and
// the drawing take it as they take a precedence link.
enum class Qx3_Link_Type : std::int32_t {
    none = 0,
    precedence = 1,
    relational = 2,
    object_flow = 3,
};

// A component with property uses but no notes, sources or description: links and object
// uses. Adds u32 count of property-use ids at 63; those ids come first in the tail.
class Qx3_Property_Comp : public Qx_Component, public Qx3_Comp_Mixin, public Qx_Property_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Property_Comp";
    static constexpr std::size_t use_count_offset = 63;
    static constexpr std::size_t property_comp_fixed_size = 67;

    Qx3_Property_Comp(Qx_Project* project, std::uint32_t id);
    ~Qx3_Property_Comp() override;

    using Qx3_Comp_Mixin::project;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    void* as_class(std::string_view name) override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;

private:
    struct Fixed_Fields;
};

// A link between two linkables of one diagram. Record: common part, u32 property-use count
// 63, number 67, type 71, diagram 75, elaboration 79, glossary 83, origin 87, destination 91,
// count of attached referents 95 (fixed part 99); tail: property-use ids, attached referents.
class Qx3_Link : public Qx3_Property_Comp, public Qx3_Elab_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Link";
    static constexpr std::size_t link_fixed_size = 99;

    Qx3_Link(Qx_Project* project, std::uint32_t id);
    ~Qx3_Link() override;

    std::string name_text() const override { return number_label(); }
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    std::string kind_and_name() const override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;
    // The link's diagram with one reference, or null.
    virtual Qx_Ref<Qx3_Diagram> diagram() const = 0;

    // Lists the link with its diagram, origin and destination; marks all three.
    void attach(Qx3_Diagram& diagram, Qx3_Linkable& origin, Qx3_Linkable& destination,
                std::int32_t number);
    Qx_Ref<Qx3_Linkable> origin() const;
    Qx_Ref<Qx3_Linkable> destination() const;
    void set_origin(Qx3_Linkable& element);
    void set_destination(Qx3_Linkable& element);
    void set_link_type(Qx3_Link_Type type);
    std::string number_label() const;
    std::string ends_label() const;
    Qx_Ref<Qx3_Elab> elaboration();
    Qx_Ref<Qx_Glossary> get_or_create_glossary();
    Qx_Ref<Qx_Glossary> glossary() const;
    std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents(bool owning) const;
    std::uint32_t rotate_attached_referents();

    std::uint32_t diagram_id() const { return diagram_id_; }
    void set_diagram_id(std::uint32_t id) { diagram_id_ = id; }
    std::uint32_t origin_id() const { return origin_id_; }
    void set_origin_id(std::uint32_t id) { origin_id_ = id; }
    std::uint32_t destination_id() const { return destination_id_; }
    void set_destination_id(std::uint32_t id) { destination_id_ = id; }
    std::uint32_t glossary_id() const { return glossary_id_; }
    std::int32_t number() const { return number_; }
    void set_number(std::int32_t number) { number_ = number; }
    Qx3_Link_Type link_type() const { return of_stored_code<Qx3_Link_Type>(link_type_); }
    Id_Array& attached_referent_ids() { return attached_referent_ids_; }
    const Id_Array& attached_referent_ids() const { return attached_referent_ids_; }

protected:
    void set_link_type_field(Qx3_Link_Type type) { link_type_ = stored_code(type); }

private:
    struct Fixed_Fields;

    std::uint32_t diagram_id_ = 0;
    std::uint32_t glossary_id_ = 0;
    std::uint32_t origin_id_ = 0;
    std::uint32_t destination_id_ = 0;
    std::int32_t number_ = 0;
    std::int32_t link_type_ = stored_code(Qx3_Link_Type::none); // the stored number
    Id_Array attached_referent_ids_{5, 5, 0};
};

class Qx3_PF_Link : public Qx3_Link {
public:
    static constexpr std::string_view type_name = "Qx3_PF_Link";

    Qx3_PF_Link(Qx_Project* project, std::uint32_t id);
    ~Qx3_PF_Link() override;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx3_Diagram> diagram() const override;
    Qx_Ref<Qx3_Process_Flow> process_flow() const;
};

class Qx3_Transition_Arc : public Qx3_Link {
public:
    static constexpr std::string_view type_name = "Qx3_Transition_Arc";

    using Qx3_Link::Qx3_Link;
    ~Qx3_Transition_Arc() override;

    std::string name_text() const override { return ends_label(); }
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx3_Diagram> diagram() const override;
};
