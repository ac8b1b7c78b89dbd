#pragma once

#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Ref.h"

class Qx3_OSTN;
class Qx3_State;

// A state occurrence in an OSTN. Record, after the linkable's 214 bytes: u32 number 214,
// state 218, count of decompositions 222 (fixed part 226); tail: the linkable's, then the
// decomposition ids.
class Qx3_State_Use : public Qx3_Linkable {
public:
    static constexpr std::string_view type_name = "Qx3_State_Use";
    static constexpr std::size_t state_use_fixed_size = 226;

    Qx3_State_Use(Qx_Project* project, std::uint32_t id);
    ~Qx3_State_Use() override;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;
    Qx_Ref<Qx3_Diagram> diagram() const override;
    Qx_Ref<Qx3_Link> load_link(std::uint32_t id) const override;

    void place(Qx3_State& state, Qx3_OSTN& ostn, bool copy_properties);
    Qx_Ref<Qx3_State> state() const;
    Qx_Ref<Qx3_OSTN> ostn() const;
    // A new owning list of the decomposing OSTNs that load, in order.
    std::unique_ptr<Qx_TList<Qx3_OSTN>> decompositions() const;
    // The OSTN of the first decomposition id with one reference; null when that id is 0.
    Qx_Ref<Qx3_OSTN> first_decomposition() const;

    std::uint32_t state_id() const { return state_id_; }
    void set_state_id(std::uint32_t id) { state_id_ = id; }
    std::int32_t number() const { return number_; }
    Id_Array& decomposition_ids() { return decomposition_ids_; }

private:
    struct Fixed_Fields;

    std::uint32_t state_id_ = 0;
    std::int32_t number_ = 0;
    Id_Array decomposition_ids_{5, 5, 0};
};
