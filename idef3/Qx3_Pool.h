#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "model/Qx_Pool.h"

// A generic pool that loads and creates its items through the IDEF3 project. Stored as the
// generic pool record with the concrete class's name, so each reads back only its own kind.
class Qx3_Pool : public Qx_Pool, public Qx3_Comp_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Pool";

    Qx3_Pool(Qx_Project* project, std::uint32_t id);
    ~Qx3_Pool() override;

    using Qx3_Comp_Mixin::project;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    bool is_a(std::string_view name) const override;
};

#define QX3_POOL_CLASS(Name)                                                                       \
    class Name : public Qx3_Pool {                                                                 \
    public:                                                                                        \
        static constexpr std::string_view type_name = #Name;                                       \
        using Qx3_Pool::Qx3_Pool;                                                                  \
        ~Name() override;                                                                          \
        std::string_view class_name() const override { return type_name; }                         \
        bool is_a(std::string_view name) const override {                                          \
            return name == type_name || Qx3_Pool::is_a(name);                                      \
        }                                                                                          \
        Qx_Pool_Item* load_item(std::uint32_t id) override;                                        \
        Qx_Pool_Item* create_item(const char* name) override;                                      \
    }

QX3_POOL_CLASS(Qx3_UOB_Pool);
QX3_POOL_CLASS(Qx3_Object_Pool);
QX3_POOL_CLASS(Qx3_Obj_State_Pool);
QX3_POOL_CLASS(Qx3_Fact_Pool);

#undef QX3_POOL_CLASS
