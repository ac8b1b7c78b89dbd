#pragma once

#include "neutral_text/Qx3_Dump_Qx3.h"

#include <cstdint>
#include <memory>

// Writes one scenario or OSTN in one of three scopes, with all pools or, filtered, with only
// the pool items its diagrams use:
//   alone          the chosen diagram;
//   with decomps   the chosen diagram and every diagram below it;
//   hierarchy      the chosen diagram's top-level diagram and every diagram below that.
// Referents that point at a diagram outside the written ones are left out. The chosen diagram
// stays the caller's; the writer holds its own references on the diagrams of the scope.
class Qx3_Dump_Split : public Qx3_Dump_Qx3 {
public:
    static constexpr std::uint32_t scope_alone = 0x100000;
    static constexpr std::uint32_t scope_with_decomps = 0x200000;
    static constexpr std::uint32_t scope_hierarchy = 0x400000;

    Qx3_Dump_Split(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status,
                   std::uint32_t scope, std::uint8_t filter, Qx3_Diagram& chosen);
    ~Qx3_Dump_Split() override;

    const Qx_TList<Qx3_Diagram>& diagrams() const { return *diagrams_; }

protected:
    void write_pools() override;
    void write_models() override;
    void write_referent(Qx3_Referent& referent) override;

private:
    std::unique_ptr<Qx_List> used_processes();
    std::unique_ptr<Qx_List> used_states();
    std::unique_ptr<Qx_List> used_objects();

    Qx3_Diagram& chosen_;
    std::uint32_t scope_;
    std::uint8_t filter_;
    std::unique_ptr<Qx_TList<Qx3_Diagram>> diagrams_;
};
