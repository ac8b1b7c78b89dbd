#pragma once

#include "neutral_text/Qx3_Dump_Qx3.h"

#include <cstdint>

// Writes the chosen pools only: the header and the pools whose bit is set in the mask, in the
// order of a whole project (the note pool before the source pool). No summary, no properties,
// no models.
class Qx3_Dump_Selected_Pools : public Qx3_Dump_Qx3 {
public:
    // Bits of the pool mask; the others are ignored.
    static constexpr std::uint32_t property_bit = 0x1;
    static constexpr std::uint32_t constraint_bit = 0x2;
    static constexpr std::uint32_t source_bit = 0x4;
    static constexpr std::uint32_t note_bit = 0x8;
    static constexpr std::uint32_t unknown_bit = 0x10;
    static constexpr std::uint32_t process_bit = 0x10000;
    static constexpr std::uint32_t object_bit = 0x20000;
    static constexpr std::uint32_t state_bit = 0x40000;
    static constexpr std::uint32_t fact_bit = 0x80000;

    Qx3_Dump_Selected_Pools(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status,
                            std::uint32_t pool_mask);
    ~Qx3_Dump_Selected_Pools() override;

protected:
    void write_body() override;
    void write_pools() override;

private:
    std::uint32_t pool_mask_;
};
