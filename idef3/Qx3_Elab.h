#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "model/Qx_Component.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class Qx3_Elab;
class Qx3_Fact;
class Qx3_Object;
class Qx3_Object_Use;
template <class T> class Qx_TList;
class Qx3_Project;

// The id of the elaboration a component owns (0: none yet). The owner stores the id in its
// own record.
class Qx3_Elab_Mixin {
public:
    Qx3_Elab_Mixin() = default;
    Qx3_Elab_Mixin(const Qx3_Elab_Mixin&) = delete;
    Qx3_Elab_Mixin& operator=(const Qx3_Elab_Mixin&) = delete;
    virtual ~Qx3_Elab_Mixin() = default;

    std::uint32_t elaboration_id() const { return elaboration_id_; }
    void set_elaboration_id(std::uint32_t id) { elaboration_id_ = id; }
    // The owner's elaboration with one reference, made (and the owner marked modified) when
    // there is none; null when it can be neither loaded nor made.
    Qx_Ref<Qx3_Elab> elaboration_for(Qx_Component& owner, Qx3_Project& project);
    // Deletes the elaboration through the project; the id stays (the owner is going away).
    void delete_elaboration(Qx3_Project& project) const;

private:
    std::uint32_t elaboration_id_ = 0;
};

// The elaboration of one component: its object uses, facts and constraints.
// Record: common part, u32 owner id at 63, counts of object uses, facts, constraints at 67,
// 71, 75 (fixed part 79); tail: object-use ids, fact ids, constraint ids.
class Qx3_Elab : public Qx_Component, public Qx3_Comp_Mixin, public Qx_Constraint_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Elab";
    static constexpr std::size_t elab_fixed_size = 79;

    Qx3_Elab(Qx_Project* project, std::uint32_t id);
    ~Qx3_Elab() override;

    using Qx3_Comp_Mixin::project;

    std::string name_text() const override;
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
    // Whether an elaboration that has read record holds object uses, facts or constraints
    // (Qx_Project::peek_record); nullopt for a record that would not read.
    static std::optional<bool> record_has_relations(std::span<const std::uint8_t> record);

    std::uint32_t owner_id() const { return owner_id_; }
    void set_owner(const Qx_Component& owner) { owner_id_ = owner.id(); }
    Id_Array& object_use_ids() { return object_use_ids_; }
    Id_Array& fact_ids() { return fact_ids_; }
    // True when the elaboration lists no object use, fact or constraint: a copy of it adds
    // nothing, and clear leaves it as it is.
    bool holds_nothing() const {
        return object_use_ids_.used() == 0 && fact_ids_.used() == 0 && constraint_ids().used() == 0;
    }
    // True when one of this elaboration's object uses is a use of object.
    bool has_object(const Qx3_Object& object) const;
    // A new object use of object here and its id; 0 when there is one already or it cannot
    // be made.
    std::uint32_t add_object(Qx3_Object& object);
    // Deletes every object use of object here (each forgets this elaboration first).
    void remove_object(const Qx3_Object& object);
    // 0 when added now (the fact's users gain this elaboration); position + 1 when listed.
    int add_fact(Qx3_Fact& fact);
    // Takes the use's id out of the object-use ids; nothing else changes, nothing is marked.
    void remove_object_use_id(const Qx3_Object_Use& use);
    void remove_fact(Qx3_Fact& fact);
    std::unique_ptr<Qx_TList<Qx3_Object_Use>> object_uses() const;
    std::unique_ptr<Qx_TList<Qx3_Fact>> facts() const;
    // The owning component with one reference, or null.
    Qx_Ref<Qx_Component> owner() const;
    // Takes over source's objects (with their property values when copy_values), facts and
    // constraints; first empties this one unless keep_existing.
    void copy_contents(const Qx3_Elab& source, bool copy_values, bool keep_existing);
    // Deletes the object uses, leaves the facts' and constraints' users, empties the lists.
    void clear();

private:
    struct Fixed_Fields;

    std::uint32_t owner_id_ = 0;
    Id_Array object_use_ids_{10, 20, 0};
    Id_Array fact_ids_{10, 20, 0};
};
