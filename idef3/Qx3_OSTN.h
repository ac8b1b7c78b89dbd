#pragma once

#include "idef3/Qx3_Diagram.h"
#include "model/Qx_Ref.h"

class Qx3_State_Use;
class Qx3_Transition_Arc;

// An object state transition network. Record, after the diagram's 332 bytes: u32 count of
// state uses 332 (fixed part 336); tail: the diagram's, then the state use ids.
class Qx3_OSTN : public Qx3_Diagram {
public:
    static constexpr std::string_view type_name = "Qx3_OSTN";
    static constexpr std::size_t ostn_fixed_size = 336;

    Qx3_OSTN(Qx_Project* project, std::uint32_t id);
    ~Qx3_OSTN() override;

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
    Qx_Ref<Qx3_Linkable> parent_use() const override;
    std::unique_ptr<Qx_List> linkables(bool sorted) const override;
    std::unique_ptr<Qx_TList<Qx3_Link>> links() const override;
    int element_count() const override;

    Qx_Ref<Qx3_State_Use> parent_state_use() const;
    void set_parent_state_use(Qx3_State_Use* use);
    std::unique_ptr<Qx_TList<Qx3_State_Use>> state_uses() const;
    std::unique_ptr<Qx_TList<Qx3_Transition_Arc>> transition_arcs() const;
    // Moves a state use of this OSTN into target, cut out of its links first; kind_not_handled
    // when target is this OSTN or element is not a state use (nothing changes), else no_error.
    Qx_Status move_state_use(Qx3_Linkable& element, Qx3_OSTN& target);
    Id_Array& state_use_ids() { return state_use_ids_; }
    const Id_Array& state_use_ids() const { return state_use_ids_; }

private:
    struct Fixed_Fields;

    Id_Array state_use_ids_{100, 100, 0};
};

// A new owning list of every OSTN of the project that lies below diagram at any depth of
// decomposition, in the project's OSTN order.
std::unique_ptr<Qx_TList<Qx3_OSTN>> collect_nested_ostns(const Qx3_Diagram& diagram);
