/*
 * Declares the pools for processes, objects, object states and facts on a shared base that joins
 * the generic pool with the IDEF3 mixin. Code that knows just the base reaches the right kind of
 * item through the virtual load_item() and create_item(). A further kind of pool needs its own
 * type_name, class_name(), accept() and is_a() besides these two, since they tell the pools apart
 * when one is named, visited or tested.
 */
#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"

// A generic pool that loads and creates its items through the IDEF3 project. Stored as the
// generic pool record with the concrete class's name, so each reads back only its own kind.
class Qx3_Pool : public Qx_Pool, public Qx3_Comp_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Pool";

    // Both bases offer project(); the using declaration below settles on the mixin's, through
    // which the derived pools reach the IDEF3 load and create calls.
    Qx3_Pool(Qx_Project* project, std::uint32_t id);
    ~Qx3_Pool() override;

    using Qx3_Comp_Mixin::project;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
};

// The processes (Qx3_UOB).
class Qx3_UOB_Pool : public Qx3_Pool {
public:
    // Hides the parent's constant, so the unqualified type_name in class_name() and is_a() means
    // this class.
    static constexpr std::string_view type_name = "Qx3_UOB_Pool";

    using Qx3_Pool::Qx3_Pool;
    ~Qx3_UOB_Pool() override;

    std::string_view class_name() const override { return type_name; }
    // Repeated in each pool because the overload of visit() is chosen by the static type of *this;
    // the inherited version would present this pool as a plain Qx3_Pool.
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

// The objects (Qx3_Object).
class Qx3_Object_Pool : public Qx3_Pool {
public:
    static constexpr std::string_view type_name = "Qx3_Object_Pool";

    using Qx3_Pool::Qx3_Pool;
    ~Qx3_Object_Pool() override;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

// The object states (Qx3_State), numbered from the project's state counter.
class Qx3_Obj_State_Pool : public Qx3_Pool {
public:
    static constexpr std::string_view type_name = "Qx3_Obj_State_Pool";

    using Qx3_Pool::Qx3_Pool;
    ~Qx3_Obj_State_Pool() override;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

// The facts (Qx3_Fact).
class Qx3_Fact_Pool : public Qx3_Pool {
public:
    static constexpr std::string_view type_name = "Qx3_Fact_Pool";

    using Qx3_Pool::Qx3_Pool;
    ~Qx3_Fact_Pool() override;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};
