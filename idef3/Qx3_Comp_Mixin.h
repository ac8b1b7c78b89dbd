#pragma once

#include <string_view>

class Qx_Component;
class Qx3_Project;

// The way back from an IDEF3 component (or pool) to the IDEF3 project that owns it. Classes
// that also derive from Qx_Component bring this project() into scope, so the IDEF3 operations
// are reached without a cast.
class Qx3_Comp_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Comp_Mixin";

    explicit Qx3_Comp_Mixin(Qx_Component* owner) : owner_(owner) {}
    Qx3_Comp_Mixin(const Qx3_Comp_Mixin&) = delete;
    Qx3_Comp_Mixin& operator=(const Qx3_Comp_Mixin&) = delete;
    virtual ~Qx3_Comp_Mixin() = default;

    // Not counted: the project outlives every component it holds.
    Qx3_Project* project() const;

private:
    Qx_Component* owner_;
};
