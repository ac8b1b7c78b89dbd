/*
 * Declares a process occurrence that joins a linkable diagram element with two mixins, one for the
 * referents that point at it and one for its elaboration. place ties a new use to its UOB and
 * flow; from then on the relations are held as ids and turned into components by the loading
 * accessors. Decompositions are split between a plain id list and at most one objective view, and
 * make_objective_view and release_objective_view move a flow between the two.
 */
#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Ref.h"

class Qx3_Process_Flow;
class Qx3_UOB;

// A process occurrence: one use of a UOB in a process flow. Record, after the linkable's 214
// bytes: u32 number 214, UOB 218, elaboration 222, objective view 226, IDEF0 ref 230/51,
// counts of decompositions, attached referents, referring referents 281, 285, 289 (fixed
// part 293). Tail: the linkable's, attached referent ids, referring referent ids,
// decomposition ids.
class Qx3_Uob_Use : public Qx3_Linkable, public Qx3_Refed_By_Mixin, public Qx3_Elab_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Uob_Use";
    // 214 bytes of the linkable plus 79 here: seven four-byte numbers and a 51-byte text.
    static constexpr std::size_t use_fixed_size = 293;

    Qx3_Uob_Use(Qx_Project* project, std::uint32_t id);
    ~Qx3_Uob_Use() override;

    std::string name_text() const override;
    std::string kind_text() const override;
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
    Qx_Ref<Qx3_Diagram> diagram() const override;
    Qx_Ref<Qx3_Link> load_link(std::uint32_t id) const override;

    // Numbers the use from the UOB's use counter and lists it with the UOB and the flow.
    void place(Qx3_UOB& uob, Qx3_Process_Flow& flow, bool copy_properties);
    Qx_Ref<Qx3_UOB> uob() const;
    std::string uob_name() const;
    Qx_Ref<Qx3_Process_Flow> process_flow() const;
    const std::string& idef0_ref() const { return idef0_ref_text_; }
    void set_idef0_ref(const char* text);
    bool has_decomposition() const;
    Qx_Ref<Qx3_Process_Flow> objective_view() const;
    // The objective view if one is set, otherwise the first plain decomposition.
    Qx_Ref<Qx3_Process_Flow> first_decomposition() const;
    // Leaves out the objective view, which decompositions puts at the front.
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> plain_decompositions() const;
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> decompositions() const;
    // no_error, or kind_not_handled when refused (nothing changes).
    Qx_Status make_objective_view(Qx3_Process_Flow& flow);
    Qx_Status release_objective_view(Qx3_Process_Flow& flow);
    void set_chosen_decomposition(std::uint32_t id);
    // Not const: the first call can create the use's own elaboration, filled from its UOB's.
    Qx_Ref<Qx3_Elab> elaboration();
    std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents(bool owning) const;
    std::unique_ptr<Qx_TList<Qx3_Referent>> refed_by_referents() const;
    std::uint32_t rotate_attached_referents();

    std::uint32_t uob_id() const { return uob_id_; }
    // Sets the id alone: the UOB's list of uses is not changed and nothing is marked modified.
    // place does the full linking.
    void set_uob_id(std::uint32_t id) { uob_id_ = id; }
    std::uint32_t objective_view_id() const { return objective_view_id_; }
    // Leaves decomposition_ids_ and the flow's view kind alone; use make_objective_view to change
    // all three together.
    void set_objective_view_id(std::uint32_t id) { objective_view_id_ = id; }
    std::int32_t number() const { return number_; }
    void set_number(std::int32_t number) { number_ = number; }
    Id_Array& decomposition_ids() { return decomposition_ids_; }
    const Id_Array& decomposition_ids() const { return decomposition_ids_; }
    Id_Array& attached_referent_ids() { return attached_referent_ids_; }
    const Id_Array& attached_referent_ids() const { return attached_referent_ids_; }

private:
    struct Fixed_Fields;

    std::uint32_t uob_id_ = 0;
    // 0 when there is no objective view. While set by make_objective_view, the same id is absent
    // from decomposition_ids_.
    std::uint32_t objective_view_id_ = 0;
    // Given by the UOB when the use is placed.
    std::int32_t number_ = 0;
    std::string idef0_ref_text_;
    Id_Array decomposition_ids_{3, 3, 0};
    Id_Array attached_referent_ids_{3, 3, 0};
};
