#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"

#include <memory>
#include <string>

class Qx3_Object_Use;
class Qx3_State_Use;
class Qx3_Uob_Use;
class Qx_Job_Status;
class Qx_List;
class Qx_Property_Mixin;

// The base of the IDEF3 pool items (processes, objects, object states).
class Qx3_Pool_Item : public Qx_Pool_Item, public Qx3_Comp_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Pool_Item";

    Qx3_Pool_Item(Qx_Project* project, std::uint32_t id);
    ~Qx3_Pool_Item() override;

    using Qx3_Comp_Mixin::project;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;

    // Takes the use's id out of this item's use list (a process's, object's or state's),
    // closing the gap; the use is not changed and nothing is marked.
    void remove_use(const Qx_Component& use);
};

// Merges a duplicate into the kept item of the same class (objects, processes, states, facts,
// constraints): the duplicate's uses, users and elaboration contents go to the kept item.
// The duplicate keeps its fields; the caller deletes it. Other pairs are left alone.
void merge_pool_item(Qx_Pool_Item& kept, Qx_Pool_Item& duplicate);

// A process (unit of behaviour). Record, after the named component's 284 bytes: u32
// elaboration 284, number 288, use counter 292, counts of uses and referring referents 296,
// 300, IDEF0 ref 304/51 (fixed part 355). Tail: the information tail, use ids, referents.
class Qx3_UOB : public Qx3_Pool_Item, public Qx3_Refed_By_Mixin, public Qx3_Elab_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_UOB";
    static constexpr std::size_t uob_fixed_size = 355;

    Qx3_UOB(Qx_Project* project, std::uint32_t id);
    ~Qx3_UOB() override;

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
    bool is_used() const override { return uob_use_ids_.used() > 0; }
    // "Appears in" and the flow, per use; then one line per referring referent.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

    std::int32_t uob_number() const { return uob_number_; }
    void set_uob_number(std::int32_t number) { uob_number_ = number; }
    // The IDEF0 reference and the other's elaboration, then the information; numbers,
    // counters and uses stay.
    void copy_from(Qx_Pool_Item& other) override;

    // Lists a new use and answers its occurrence number (the use counter raised by one).
    std::int32_t add_use(std::uint32_t use_id);
    using Qx3_Pool_Item::remove_use;
    void remove_use(std::uint32_t use_id) { uob_use_ids_.remove_value(use_id, true); }
    // Gives back the occurrence numbers above counter (temporary uses that leave no gap); the
    // process is marked modified, numbers given back or not.
    void lower_use_counter_to(std::int32_t counter);
    std::int32_t use_counter() const { return use_counter_; }
    const std::string& idef0_ref() const { return idef0_ref_text_; }
    void set_idef0_ref(const char* text);
    Id_Array& uob_use_ids() { return uob_use_ids_; }
    const Id_Array& uob_use_ids() const { return uob_use_ids_; }
    Qx_Ref<Qx3_Elab> elaboration();
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uob_uses() const;
    std::unique_ptr<Qx_TList<Qx3_Referent>> referents() const;
    // Every use's elaboration becomes a copy of the process's (without values).
    void copy_elaboration_to_uses();
    // Binds every process use of list to the process found by id in project's process pool:
    // each is listed here, numbered from the use counter and given the IDEF0 reference.
    void take_uses(const Qx_List& list, Qx3_Project& project);

private:
    struct Fixed_Fields;

    std::int32_t uob_number_ = 0;
    std::int32_t use_counter_ = 0;
    std::string idef0_ref_text_;
    Id_Array uob_use_ids_{10, 10, 0};
};

// An object. Record, after the named component's 284 bytes: u32 role 284, kind 288,
// elaboration 292, counts of referring referents 296 and uses 300 (fixed part 304). Tail: the
// information tail, use ids, then referring referent ids.
class Qx3_Object : public Qx3_Pool_Item, public Qx3_Refed_By_Mixin, public Qx3_Elab_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Object";
    static constexpr std::size_t object_fixed_size = 304;
    static constexpr std::int32_t agent = 0;
    static constexpr std::int32_t dedicated_resource = 7;

    Qx3_Object(Qx_Project* project, std::uint32_t id);
    ~Qx3_Object() override;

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
    bool is_used() const override { return object_use_ids_.used() > 0; }
    // " Attached to" and the elaboration, per use; then one line per referring referent.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

    // Role, kind and the other's elaboration, then the information.
    void copy_from(Qx_Pool_Item& other) override;

    std::int32_t role() const { return role_; }
    std::int32_t object_kind() const { return object_kind_; }
    // Store the value (no range check) and mark the object modified.
    void set_role(std::int32_t value);
    void set_kind(std::int32_t value);
    Id_Array& object_use_ids() { return object_use_ids_; }
    const Id_Array& object_use_ids() const { return object_use_ids_; }
    Qx_Ref<Qx3_Elab> elaboration();
    std::unique_ptr<Qx_TList<Qx3_Object_Use>> object_uses() const;
    std::unique_ptr<Qx_TList<Qx3_Referent>> referents() const;
    // The elaboration of each use, in use order (twice for an elaboration holding two uses).
    std::unique_ptr<Qx_TList<Qx3_Elab>> elaborations() const;
    // Binds every object use of list to this object; no counter, nothing marked.
    void take_uses(const Qx_List& list);
    // Afterwards the object and each of its uses carry a use of exactly the pool properties
    // that source (the object's own mixin or one of its uses') carries. status, when given,
    // receives a running count.
    void sync_properties(Qx_Property_Mixin& source, Qx_Job_Status* status);
    // Brings use, one of this object's uses, in line with the object's own properties.
    void align_use(Qx3_Object_Use& use);
    // Brings every use of this object but the one of id skipped in line with its own
    // properties; the object itself is not changed.
    void align_uses_except(std::uint32_t skipped);

private:
    struct Fixed_Fields;

    int align_uses(const Id_Array& wanted, std::uint32_t skipped, Qx_Job_Status* status,
                   int progress);

    std::int32_t role_ = agent;
    std::int32_t object_kind_ = dedicated_resource;
    Id_Array object_use_ids_{5, 25, 0};
};

// An object state. Record, after the named component's 284 bytes: u32 number 284, use
// counter 288, counts of uses, entry, exit and state constraints 292..304 (fixed part 308).
// Tail: the information tail, entry, exit, state constraint ids, then use ids.
class Qx3_State : public Qx3_Pool_Item, public Qx_Constraint_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_State";
    static constexpr std::size_t state_fixed_size = 308;

    Qx3_State(Qx_Project* project, std::uint32_t id);
    ~Qx3_State() override;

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
    bool is_used() const override { return state_use_ids_.used() > 0; }
    // "Appears in" and the OSTN, per use.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

    // Adds the other's entry, state and exit constraints to this state's, then the
    // information.
    void copy_from(Qx_Pool_Item& other) override;
    // Asked through the constraint mixin: clears the three lists too.
    std::uint32_t drop_id(std::uint32_t id) override { return drop_constraint_id(id); }

    std::int32_t state_number() const { return state_number_; }
    void set_state_number(std::int32_t number) { state_number_ = number; }
    std::int32_t use_counter() const { return use_counter_; }
    std::int32_t add_use(std::uint32_t use_id);
    using Qx3_Pool_Item::remove_use;
    void remove_use(std::uint32_t use_id) { state_use_ids_.remove_value(use_id, true); }
    Id_Array& state_use_ids() { return state_use_ids_; }
    const Id_Array& state_use_ids() const { return state_use_ids_; }
    std::unique_ptr<Qx_TList<Qx3_State_Use>> state_uses() const;

    // Position + 1 when the constraint is in that list already (nothing changes); otherwise
    // appends it and answers the mixin's attach.
    int add_entry_constraint(Qx_Constraint& constraint);
    int add_exit_constraint(Qx_Constraint& constraint);
    int add_state_constraint(Qx_Constraint& constraint);
    // 0 when not in that list; otherwise removes it and answers the mixin's detach (the
    // constraint loses the state as a user even when another list still holds it).
    int remove_entry_constraint(Qx_Constraint& constraint);
    int remove_exit_constraint(Qx_Constraint& constraint);
    int remove_state_constraint(Qx_Constraint& constraint);
    std::unique_ptr<Qx_TList<Qx_Constraint>> entry_constraints() const;
    std::unique_ptr<Qx_TList<Qx_Constraint>> exit_constraints() const;
    std::unique_ptr<Qx_TList<Qx_Constraint>> state_constraints() const;
    const Id_Array& entry_constraint_ids() const { return entry_constraint_ids_; }
    const Id_Array& exit_constraint_ids() const { return exit_constraint_ids_; }
    const Id_Array& state_constraint_ids() const { return state_constraint_ids_; }
    // Removes id from the three lists and the mixin; answers the mixin's removal (the id, or
    // 0). Marks nothing.
    std::uint32_t drop_constraint_id(std::uint32_t id);

private:
    struct Fixed_Fields;

    int add_constraint(Id_Array& list, Qx_Constraint& constraint);
    int remove_constraint(Id_Array& list, Qx_Constraint& constraint);
    std::unique_ptr<Qx_TList<Qx_Constraint>> constraints_of(const Id_Array& list) const;

    Id_Array entry_constraint_ids_{3, 3, 0};
    Id_Array exit_constraint_ids_{3, 3, 0};
    Id_Array state_constraint_ids_{3, 3, 0};
    Id_Array state_use_ids_{5, 5, 0};
    std::int32_t state_number_ = 0;
    std::int32_t use_counter_ = 0;
};
