#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Pool_Item.h"

#include <memory>
#include <string>

class Qx3_Uob_Use;

// The base of the IDEF3 pool items (processes, objects, object states).
class Qx3_Pool_Item : public Qx_Pool_Item, public Qx3_Comp_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Pool_Item";

    Qx3_Pool_Item(Qx_Project* project, std::uint32_t id);
    ~Qx3_Pool_Item() override;

    using Qx3_Comp_Mixin::project;

    std::string_view class_name() const override { return type_name; }
    bool is_a(std::string_view name) const override;
};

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
    bool is_a(std::string_view name) const override;
    void* as_class(std::string_view name) override;
    [[nodiscard]] int delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    std::size_t fixed_record_size() const override { return uob_fixed_size; }
    void write_fixed_part(std::span<std::uint8_t> record) const override;
    [[nodiscard]] int read_fixed_part(std::span<const std::uint8_t> record) override;
    bool is_used() const override { return uob_use_ids_.used() > 0; }
    // "Appears in" and the flow, per use; then one line per referring referent.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

    std::int32_t uob_number() const { return uob_number_; }
    void set_uob_number(std::int32_t number) { uob_number_ = number; }
    // Lists a new use and answers its occurrence number (the use counter raised by one).
    std::int32_t add_use(std::uint32_t use_id);
    void remove_use(std::uint32_t use_id) { uob_use_ids_.remove_value(use_id, true); }
    std::int32_t use_counter() const { return use_counter_; }
    const std::string& idef0_ref() const { return idef0_ref_text_; }
    void set_idef0_ref(const char* text);
    const Id_Array& uob_use_ids() const { return uob_use_ids_; }
    Qx3_Elab* elaboration();

private:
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
    bool is_a(std::string_view name) const override;
    void* as_class(std::string_view name) override;
    [[nodiscard]] int delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    std::size_t fixed_record_size() const override { return object_fixed_size; }
    void write_fixed_part(std::span<std::uint8_t> record) const override;
    [[nodiscard]] int read_fixed_part(std::span<const std::uint8_t> record) override;
    bool is_used() const override { return object_use_ids_.used() > 0; }
    // " Attached to" and the elaboration, per use; then one line per referring referent.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

    std::int32_t role() const { return role_; }
    std::int32_t object_kind() const { return object_kind_; }
    Id_Array& object_use_ids() { return object_use_ids_; }
    const Id_Array& object_use_ids() const { return object_use_ids_; }
    Qx3_Elab* elaboration();

private:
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
    bool is_a(std::string_view name) const override;
    [[nodiscard]] int delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    std::size_t fixed_record_size() const override { return state_fixed_size; }
    void write_fixed_part(std::span<std::uint8_t> record) const override;
    [[nodiscard]] int read_fixed_part(std::span<const std::uint8_t> record) override;
    bool is_used() const override { return state_use_ids_.used() > 0; }
    // "Appears in" and the OSTN, per use.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

    std::int32_t state_number() const { return state_number_; }
    void set_state_number(std::int32_t number) { state_number_ = number; }
    std::int32_t add_use(std::uint32_t use_id);
    void remove_use(std::uint32_t use_id) { state_use_ids_.remove_value(use_id, true); }
    const Id_Array& state_use_ids() const { return state_use_ids_; }

private:
    Id_Array entry_constraint_ids_{3, 3, 0};
    Id_Array exit_constraint_ids_{3, 3, 0};
    Id_Array state_constraint_ids_{3, 3, 0};
    Id_Array state_use_ids_{5, 5, 0};
    std::int32_t state_number_ = 0;
    std::int32_t use_counter_ = 0;
};
