#pragma once

#include "model/Qx_Pool_Item.h"

#include <cstdint>
#include <string>
#include <string_view>

// The pool item "Note": a note. Its record is the simple pool item's. When deleted it
// detaches itself from the user's note ids.
class Qx_Note : public Qx_Simple_Pool_Item {
public:
    static constexpr std::string_view type_name = "Qx_Note";

    Qx_Note(Qx_Project* project, std::uint32_t id);
    ~Qx_Note() override;

    std::string kind_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    void detach_from_user(Qx_Component* user) override;
};
