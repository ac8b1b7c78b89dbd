#pragma once

#include "model/Qx_Pool_Item.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_Property_Use;
template <class T> class Qx_TList;

// The pool item "Property". Its user ids are the ids of its uses. Renaming it renames every
// use; deleting it deletes every use with its value.
class Qx_Property : public Qx_Simple_Pool_Item {
public:
    static constexpr std::string_view type_name = "Qx_Property";

    Qx_Property(Qx_Project* project, std::uint32_t id);
    ~Qx_Property() override;

    std::string kind_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    void set_name(const char* text) override;
    void detach_from_user(Qx_Component* user) override;

    std::unique_ptr<Qx_TList<Qx_Property_Use>> uses() const;
};
