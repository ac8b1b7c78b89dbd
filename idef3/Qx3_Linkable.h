#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Diagram;
class Qx3_Link;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
template <class T> class Qx_TList;

// How the chosen decomposition of an element shows when a layout expands it, stored as the
// u32 plug decomposition: in place of the element (apart), or plugged into the flow around it
// through junctions made for it. Another stored number is kept as it is and shows in place.
enum class Qx3_Plug_Mode : std::int32_t {
    apart = 0,
    plugged = 1,
};

// The ids of the referents that point at the owner. The owner stores a count in its fixed
// part and the ids in its tail; referents reach the part through as_class.
class Qx3_Refed_By_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Refed_By_Mixin";

    Qx3_Refed_By_Mixin() = default;
    Qx3_Refed_By_Mixin(const Qx3_Refed_By_Mixin&) = delete;
    Qx3_Refed_By_Mixin& operator=(const Qx3_Refed_By_Mixin&) = delete;
    virtual ~Qx3_Refed_By_Mixin() = default;

    void* as_class(std::string_view name) { return name == type_name ? this : nullptr; }
    Id_Array& refed_by_ids() { return refed_by_ids_; }
    const Id_Array& refed_by_ids() const { return refed_by_ids_; }
    std::unique_ptr<Qx_TList<Qx3_Referent>> referents(Qx3_Project& project) const;
    // Each referent that loads forgets its referenced element and is deleted.
    void delete_referents(Qx3_Project& project) const;

private:
    Id_Array refed_by_ids_{3, 3, 0};
};

// A diagram element that links start and end at. Record, after the information component's
// 131 bytes: u32 diagram 131, chosen decomposition 135, reserved text 139/51, decomposition
// count 190, plug decomposition 194, user row 198, user column 202, counts of incoming and
// outgoing link ids 206, 210 (fixed part 214). Tail: the information tail, incoming link ids,
// outgoing link ids, then the subclass's arrays.
class Qx3_Linkable : public Qx_Info_Component, public Qx3_Comp_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Linkable";
    static constexpr std::size_t linkable_fixed_size = 214;

    Qx3_Linkable(Qx_Project* project, std::uint32_t id);
    ~Qx3_Linkable() override;

    using Qx3_Comp_Mixin::project;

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
    // A work id lives only in memory: none after a read.
    void fixed_part_read() override;

    // The element's diagram with one reference, or null.
    virtual Qx_Ref<Qx3_Diagram> diagram() const = 0;
    // A link of this element's kind with one reference, or null.
    virtual Qx_Ref<Qx3_Link> load_link(std::uint32_t id) const;

    std::unique_ptr<Qx_TList<Qx3_Link>> incoming_links() const;
    std::unique_ptr<Qx_TList<Qx3_Link>> outgoing_links() const;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> predecessors() const;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> successors() const;
    Qx_Ref<Qx3_Link> first_incoming_link() const;
    Qx_Ref<Qx3_Link> first_outgoing_link() const;
    Qx_Ref<Qx3_Linkable> first_predecessor() const;
    Qx_Ref<Qx3_Linkable> first_successor() const;
    Qx_Ref<Qx3_Link> find_link_to(const Qx3_Linkable& target) const;

    // --- link-creation rules (Qx3_Link_Rules.cpp); codes in qx3_link_rule. They read the
    // two elements' links, kinds and neighbours and change nothing, except link_to.
    int check_link_to(const Qx3_Linkable& target) const;
    // 0, 2, 3, 4 or 9.
    int check_link_origin() const;
    // 0, 1, 4 or 9 for this element as the destination.
    int check_link_destination() const;
    bool link_would_close_cycle(const Qx3_Linkable& target) const;
    bool has_link_to(const Qx3_Linkable& target) const;
    bool breaks_link_pairing(const Qx3_Linkable& target) const;
    bool breaks_junction_pairing(const Qx3_Linkable& target) const;
    bool breaks_fork_merge_rule(const Qx3_Linkable& target) const;
    // The check's code; when 0, a link from this element to target is made in diagram (an
    // OSTN or a process flow; nothing for another kind), the ends moved into it first.
    int link_to(Qx3_Linkable& target, Qx3_Diagram& diagram);

    // Moves the branch this element lies on one place later (step > 0) or earlier (step < 0)
    // in the outgoing order of the branch point it comes from; true when the order changed.
    bool move_branch(int step);
    // The outgoing position a branch link moves to from this branch point, passing branches
    // that end in a merge; -1 when there is none.
    int branch_target_position(std::uint32_t link_id, int step) const;

    // The largest user row or column a file can give. A placement further out could not be
    // drawn (a line to it takes a grid square for every cell it passes), so it reads as -1.
    static constexpr std::int32_t max_placement = 100000;
    // 0 for text starting with "0" after blanks; else the number, with -1 for anything below
    // -1 or equal to 0, and for anything above max_placement.
    static std::int32_t parse_placement(const char* text);
    void parse_user_row(const char* text) { user_row_ = parse_placement(text); }
    void parse_user_column(const char* text) { user_column_ = parse_placement(text); }
    void set_user_row(std::int32_t row) { user_row_ = row; }
    void set_user_column(std::int32_t column) { user_column_ = column; }
    // Both, and the component marked modified: where the user or the layout placed it.
    void set_user_place(std::int32_t row, std::int32_t column);
    std::int32_t user_row() const { return user_row_; }
    std::int32_t user_column() const { return user_column_; }
    std::int32_t decomposition_count() const { return decomposition_count_; }
    void set_decomposition_count(std::int32_t count) { decomposition_count_ = count; }

    std::uint32_t diagram_id() const { return diagram_id_; }
    void set_diagram_id(std::uint32_t id) { diagram_id_ = id; }
    std::uint32_t chosen_decomposition_id() const { return chosen_decomposition_id_; }
    void set_chosen_decomposition_id(std::uint32_t id) { chosen_decomposition_id_ = id; }
    std::uint32_t work_id() const { return work_id_; }
    void set_work_id(std::uint32_t id) { work_id_ = id; }
    Qx3_Plug_Mode plug_decomposition() const {
        return of_stored_code<Qx3_Plug_Mode>(plug_decomposition_);
    }
    void set_plug_decomposition(Qx3_Plug_Mode mode) { plug_decomposition_ = stored_code(mode); }
    const std::string& reserved_text() const { return reserved_text_; }
    Id_Array& incoming_link_ids() { return incoming_link_ids_; }
    const Id_Array& incoming_link_ids() const { return incoming_link_ids_; }
    Id_Array& outgoing_link_ids() { return outgoing_link_ids_; }
    const Id_Array& outgoing_link_ids() const { return outgoing_link_ids_; }

private:
    struct Fixed_Fields;

    void make_transition_arc(Qx3_Linkable& target, Qx3_OSTN& ostn);
    void make_pf_link(Qx3_Linkable& target, Qx3_Process_Flow& flow);
    std::unique_ptr<Qx_TList<Qx3_Link>> links_of(const Id_Array& ids) const;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> ends_of(const Id_Array& ids, bool origins) const;

    std::uint32_t diagram_id_ = 0;
    std::uint32_t chosen_decomposition_id_ = 0;
    std::uint32_t work_id_ = 0;
    std::int32_t plug_decomposition_ = stored_code(Qx3_Plug_Mode::apart); // stored number
    std::string reserved_text_;
    std::int32_t decomposition_count_ = 0;
    std::int32_t user_row_ = -1;
    std::int32_t user_column_ = -1;
    Id_Array incoming_link_ids_{5, 5, 0};
    Id_Array outgoing_link_ids_{5, 5, 0};
};
