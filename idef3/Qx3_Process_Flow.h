#pragma once

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Ref.h"

class Qx_Selection_Info;
template <class T> class Qx_Ref;
class Qx3_Junction;
class Qx3_PF_Link;
class Qx3_Uob_Use;

// A process-flow diagram: a scenario, or a decomposition of one process use. Record, after
// the diagram's 332 bytes: u32 view 332, counts of UOB uses and junctions 336, 340 (fixed
// part 344). Tail: the diagram's, UOB use ids, junction ids. The flow's lanes live in its
// hidden properties "@Swim Lane Info" and "@Swim Lane Vert Info", read and written through
// one wrapper of each kind that the in-memory flow owns.
class Qx3_Process_Flow : public Qx3_Diagram {
public:
    static constexpr std::string_view type_name = "Qx3_Process_Flow";
    static constexpr std::size_t flow_fixed_size = 344;
    static constexpr std::uint32_t role_view = 1;
    static constexpr std::uint32_t objective_view = 2;

    Qx3_Process_Flow(Qx_Project* project, std::uint32_t id);
    ~Qx3_Process_Flow() override;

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

    Qx_Ref<Qx3_Uob_Use> parent_uob_use() const;
    // Leaves the current parent use (objective-view slot or decomposition list); with a use,
    // becomes its next decomposition; with null, the next scenario.
    void set_parent_uob_use(Qx3_Uob_Use* use);
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uob_uses() const;
    std::unique_ptr<Qx_TList<Qx3_PF_Link>> pf_links() const;
    std::unique_ptr<Qx_TList<Qx3_Junction>> junctions() const;
    void move_contents_to(Qx3_Process_Flow& other);
    bool contains_element(std::uint32_t id) const;
    // --- moving a selection into another flow (Qx3_Move_Selection.cpp)
    // Moves the selected uses, junctions, referents and links of this flow into target: links
    // inside the moved part go along, links that would cross the flows are cut, single
    // outside neighbours of a moved element are joined up.
    void move_selection_to(const Qx_Selection_Info& selection, Qx3_Process_Flow& target);
    // A selected link moves when target lists both ends now, is deleted when it lists one.
    void move_link(Qx3_Link& link, Qx3_Process_Flow& target, const Qx_Selection_Info& selection);
    // True when the selected uses and junctions have exactly one outside predecessor and one
    // outside successor; they are then loaded into the out handles.
    bool selection_neighbours(const Qx_Selection_Info& selection, Qx_Ref<Qx3_Linkable>& predecessor,
                              Qx_Ref<Qx3_Linkable>& successor) const;
    // Links use in flow where a selection left, between predecessor and successor (either may
    // be null); the link rules may refuse a side, which then stays open.
    static void splice_use(Qx3_Process_Flow& flow, Qx3_Linkable& use, Qx3_Linkable* predecessor,
                           Qx3_Linkable* successor);

    // Moves a UOB use or junction of this flow into target, detached from its referents and
    // cut out of its links first; no_error, or kind_not_handled for any other element (nothing
    // changes).
    Qx_Status move_element(Qx3_Linkable& element, Qx3_Process_Flow& target);
    // Places a new use of the element's process in target (properties copied); no_error, or
    // kind_not_handled for an element that is no process use (a junction has no process to
    // place).
    Qx_Status place_use_copy(Qx3_Linkable& element, Qx3_Process_Flow& target);
    // A new owning list of every flow of the project that lies below diagram at any depth.
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> collect_nested_flows(const Qx3_Diagram& diagram);

    // A new owning list of the flow's lanes (empty when the property cannot be had); the
    // property and its glossary are made when missing.
    std::unique_ptr<W_TList<Qx3_Swim_Lane>> swim_lanes();
    std::unique_ptr<W_TList<Qx3_Swim_Lane>> vert_swim_lanes();
    // Writes lanes (still the caller's) into the glossary the last read came from; nothing
    // when the lanes of that kind were never read through this flow object.
    void save_swim_lanes(Qx_Project& project, W_TList<Qx3_Swim_Lane>& lanes);
    void save_vert_swim_lanes(Qx_Project& project, W_TList<Qx3_Swim_Lane>& lanes);

    std::uint32_t view() const { return view_; }
    void set_view(std::uint32_t view) { view_ = view; }
    Id_Array& uob_use_ids() { return uob_use_ids_; }
    const Id_Array& uob_use_ids() const { return uob_use_ids_; }
    Id_Array& junction_ids() { return junction_ids_; }
    const Id_Array& junction_ids() const { return junction_ids_; }

private:
    struct Fixed_Fields;

    void leave_parent();
    std::unique_ptr<W_TList<Qx3_Swim_Lane>> read_lanes(Qx3_Swim_Lane_Wrapper& wrapper,
                                                       std::string_view property);
    static void save_lanes(Qx3_Swim_Lane_Wrapper& wrapper, Qx_Project& project,
                           W_TList<Qx3_Swim_Lane>& lanes);

    std::uint32_t view_ = role_view;
    Id_Array uob_use_ids_{100, 100, 0};
    Id_Array junction_ids_{50, 100, 0};
    std::unique_ptr<Qx3_Swim_Lane_Wrapper> lanes_;
    std::unique_ptr<Qx3_Swim_Lane_Vert_Wrapper> vert_lanes_;
};
