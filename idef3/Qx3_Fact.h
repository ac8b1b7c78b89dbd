#pragma once

#include "model/Qx_Pool_Item.h"

// A fact of the fact pool: a statement (its name) that holds in the elaborations using it.
// Its record is the simple pool item's.
class Qx3_Fact : public Qx_Simple_Pool_Item {
public:
    static constexpr std::string_view type_name = "Qx3_Fact";

    using Qx_Simple_Pool_Item::Qx_Simple_Pool_Item;
    ~Qx3_Fact() override;

    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    // An elaboration user drops the fact from its fact ids; other users are left alone.
    void detach_from_user(Qx_Component* user) override;
};
