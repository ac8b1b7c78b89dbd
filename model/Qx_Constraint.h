#pragma once

#include "model/Qx_Pool_Item.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

template <class T> class Qx_TList;

// The pool item "Constraint". Its record is the simple pool item's. When deleted it asks each
// user for its constraint list (Qx_Component::as_class "Qx_Constraint_Mixin") and drops its
// id there.
class Qx_Constraint : public Qx_Simple_Pool_Item {
public:
    static constexpr std::string_view type_name = "Qx_Constraint";

    Qx_Constraint(Qx_Project* project, std::uint32_t id);
    ~Qx_Constraint() override;

    std::string kind_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    void detach_from_user(Qx_Component* user) override;
};

// The constraints a component (the owner) carries, by id. The owner stores the ids in its own
// record; the mixin has none.
class Qx_Constraint_Mixin {
public:
    static constexpr std::string_view type_name = "Qx_Constraint_Mixin";

    explicit Qx_Constraint_Mixin(Qx_Component* owner) : owner_(owner) {}
    Qx_Constraint_Mixin(const Qx_Constraint_Mixin&) = delete;
    Qx_Constraint_Mixin& operator=(const Qx_Constraint_Mixin&) = delete;
    virtual ~Qx_Constraint_Mixin();

    // Removes id from the list without marking anything; answers it, or 0 when absent.
    virtual std::uint32_t drop_id(std::uint32_t id);

    // 0 when attached now, position + 1 when it already was; marks both sides modified.
    int attach(Qx_Constraint* constraint);
    // 0; marks both sides when the constraint was attached.
    int detach(Qx_Constraint* constraint);
    // A new owning list of the constraints that load, in order.
    std::unique_ptr<Qx_TList<Qx_Constraint>> constraints() const;
    // Leaves every constraint's user ids, then empties the list.
    void detach_all();
    void drop_owner_from_list(std::unique_ptr<Qx_TList<Qx_Constraint>> list);

    Id_Array& constraint_ids() { return constraint_ids_; }
    const Id_Array& constraint_ids() const { return constraint_ids_; }

private:
    Qx_Component* owner_;
    Id_Array constraint_ids_{5, 10, 0};
};
