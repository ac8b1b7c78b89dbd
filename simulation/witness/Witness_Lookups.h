#pragma once

#include "model/Qx_Id_Map.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class Qx3_Linkable;
class Qx3_Referent;
class Qx_Component;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Function;
class Sim_Variable;
class Sim_Widget;

// The questions every section asks of the prepared model: which record stands for a
// component, the locations of one location object, what comes before and after an element in
// the flow, which metrics are reported and where the routed layout put an element. Records
// answered stay the context's; components answered carry one reference for the caller.
class Witness_Lookups : public Witness_Lines {
public:
    explicit Witness_Lookups(Witness_Context& context) : Witness_Lines(context) {}

    Sim_Widget* find_sim_record(std::uint32_t component_id) const;
    Sim_Dedicated* find_location(std::uint32_t object_id) const;
    Sim_Entity* find_entity_record(std::uint32_t object_id) const;
    Sim_Variable* find_metrics_variable(std::uint32_t object_id) const;
    Sim_Function* find_function(std::uint32_t owner_id) const;
    Sim_Variable* predecessor_array() const;
    // New non-owning lists of the locations of one location object; put in chain order when
    // one of them is a general (multi-cycle) machine.
    std::unique_ptr<W_TList<Sim_Dedicated>> location_uses(std::uint32_t object_id);
    // The same locations appended to group, an empty non-owning list.
    void location_uses(std::uint32_t object_id, W_TList<Sim_Dedicated>& group);
    // location_uses(object_id)->count(), with no list made unless the order is a chain's.
    int location_use_count(std::uint32_t object_id);
    std::unique_ptr<W_TList<Sim_Dedicated>> remaining_location_uses(std::uint32_t object_id);
    void order_location_chain(W_TList<Sim_Dedicated>& locations);
    Qx_Ref<Qx3_Linkable> predecessor_of(Qx_Component& component);
    Qx_Ref<Qx3_Linkable> successor_of(Qx_Component& component);
    // What predecessor_of or successor_of answers for the component with an id: whether the
    // component loads, and the neighbour's id (0 for none).
    struct Neighbour {
        bool component_loads = false;
        std::uint32_t id = 0;
    };
    // Answered from the neighbours take_flow_neighbours() took, while they are kept and know
    // the component and the neighbour as elements of the flow; else by loading, as the two
    // above do. predecessor_id and successor_id answer through these.
    Neighbour predecessor_of_id(std::uint32_t component_id);
    Neighbour successor_of_id(std::uint32_t component_id);
    // Takes the first predecessor and successor of each element of the flow, in id order. The
    // flow is made in that order, so this one walk meets the elements and their links about
    // as they lie in memory; the sections ask their questions in list order, where each
    // element would be met cold. They hold for the flow as it stands: whoever changes the
    // flow's links then takes the neighbours of the elements whose links changed again
    // (retake_neighbours), or drops them all, after which every question loads.
    void take_flow_neighbours();
    void retake_neighbours(std::initializer_list<std::uint32_t> ids);
    // What retake_neighbours would take for a process use whose first incoming link comes
    // from predecessor_id and first outgoing link goes to successor_id (0 for none), for a
    // caller that has just made those links.
    void note_use_neighbours(std::uint32_t use_id, std::uint32_t predecessor_id,
                             std::uint32_t successor_id);
    void drop_flow_neighbours();
    bool has_flow_neighbours() const { return neighbours_taken_; }
    Qx_Ref<Qx3_Linkable> referent_target(Qx3_Referent& referent);
    Sim_Widget* resolve_branch_record(std::uint32_t id, std::uint32_t junction_id);
    std::uint32_t predecessor_id(std::uint32_t element_id);
    std::uint32_t successor_id(std::uint32_t element_id);
    bool location_has_metrics(const Sim_Dedicated& location) const;
    bool reports_metrics() const;
    bool plots_percent_yield() const;
    bool plots_percent_scrap() const;
    static bool is_pulling_junction_machine(const Sim_Widget& record);
    static bool is_assembly_machine(const Sim_Widget& record);
    static int count_mask_bits(std::uint32_t mask);
    Qx3_Linkable* routed_element_at(int row, int column) const;
    int last_routed_row() const;
    int last_routed_column() const;
    // The record of the element where the flow starts: row 0 column 0, else row 1 column 0.
    Sim_Widget* first_machine_of_flow() const;
    void write_predecessor_assignment(std::uint32_t machine_id, std::uint32_t value,
                                      int indentation);
    // The 1-based index of an id in the multi-use machine list, 0 when it is not there.
    int machine_index(std::uint32_t id) const;
    // Where the id first stands in that list (the context's poisson_ids), -1 when it does not.
    int poisson_slot(std::uint32_t id) const;
    // The entity records carried by the element, in list order.
    const std::vector<Sim_Entity*>& entities_at(std::uint32_t element_id) const;
    std::uint32_t find_boundary_use(const W_TList<Sim_Dedicated>& locations, bool by_predecessor);
    // Whether a machine of the list stands for a Goto referent.
    bool has_referent_machines() const;

    struct Location_Member {
        std::uint32_t object_id;
        Sim_Dedicated* location;
    };

private:
    // The indexes over the context's lists, each made again when the check before its use
    // finds its list changed: by the list's count, or for the entities by the context's count
    // of their changes.

    // find_sim_record's: the record standing for each component id and, apart (a look-up
    // reads the records alone), the rank of its list plus one, with the number of records of
    // each list taken in so far.
    mutable Qx_Id_Map<Sim_Widget*> record_index_;
    mutable Qx_Id_Map<std::uint8_t> record_ranks_;
    mutable int indexed_counts_[3] = {0, 0, 0};
    // Takes in the records added since the lists had the indexed counts.
    void index_records(const int (&counts)[3]) const;
    // predecessor_array's answer for the number of variables it was found among.
    mutable Sim_Variable* array_ = nullptr;
    mutable int array_counted_ = -1;
    // location_uses': the locations by object id, each object's in list order.
    std::span<const Location_Member> location_members(std::uint32_t object_id);
    std::vector<Location_Member> location_members_;
    int grouped_count_ = -1;
    // entities_at's, made again at the first look-up after a change of the list.
    mutable std::unordered_map<std::uint32_t, std::vector<Sim_Entity*>> entities_by_element_;
    mutable bool entity_index_made_ = false;
    mutable std::uint64_t indexed_entity_changes_ = 0;
    // find_function's, for the number of variables it was made from.
    mutable std::unordered_map<std::uint32_t, Sim_Function*> functions_by_owner_;
    mutable int functions_counted_ = -1;
    // poisson_slot's: each id's first slot plus one, for the number of ids it was made from.
    mutable Qx_Id_Map<int> poisson_slots_;
    mutable int poisson_counted_ = -1;
    // take_flow_neighbours': each element's first neighbours, and what the element is (the
    // successor of a referent is its target, and successor_of steps over plain referents).
    struct Flow_Neighbours {
        enum Kind : std::uint8_t { unknown, element, plain_referent, referent };
        std::uint32_t predecessor = 0;
        std::uint32_t successor = 0;
        Kind kind = unknown;
        bool operator==(const Flow_Neighbours&) const = default;
    };
    std::vector<std::uint32_t> flow_element_ids() const;
    void take_neighbours_of(std::uint32_t id);
    Flow_Neighbours taken_neighbours(std::uint32_t id) const;
    Neighbour successor_loaded(std::uint32_t component_id);
    Qx_Id_Map<Flow_Neighbours> neighbours_;
    bool neighbours_taken_ = false;
    // has_referent_machines' answer, for the number of machines it was found among.
    mutable bool referent_machines_ = false;
    mutable int referents_counted_ = -1;
};
