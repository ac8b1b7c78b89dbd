#include "dialogs/Reference_Numbers.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"

#include <span>
#include <vector>

namespace {

// Junctions and links offer no setter of their number, so it goes through their fixed
// record part: written out, the number replaced at its place in the layout (a
// little-endian i32), read back. Every other field is read back as written.
constexpr std::size_t kJunctionNumberOffset = 222;
constexpr std::size_t kLinkNumberOffset = 67;
constexpr int kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;

bool replace_number(Qx_Component& component, std::size_t offset, std::int32_t number) {
    std::vector<std::uint8_t> record(component.fixed_record_size(), 0);
    if (offset + sizeof(std::uint32_t) > record.size()) {
        return false;
    }
    component.write_fixed_part(record);
    const auto bits = static_cast<std::uint32_t>(number);
    for (std::size_t i = 0; i < sizeof(std::uint32_t); ++i) {
        record[offset + i] = static_cast<std::uint8_t>((bits >> (kByteBits * i)) & kByteMask);
    }
    return component.read_fixed_part(std::span<const std::uint8_t>(record)) == 0;
}

} // namespace

void set_reference_number(Qx3_Project& project, Qx_Component& component, std::int32_t number) {
    if (component.is_a(Qx3_UOB::type_name)) {
        static_cast<Qx3_UOB&>(component).set_uob_number(number);
        static_cast<void>(project.raise_uob_counter(number));
    } else if (component.is_a(Qx3_Junction::type_name)) {
        if (!replace_number(component, kJunctionNumberOffset, number)) {
            return;
        }
        static_cast<void>(project.raise_junction_counter(number));
    } else if (component.is_a(Qx3_Link::type_name)) {
        if (!replace_number(component, kLinkNumberOffset, number)) {
            return;
        }
        static_cast<void>(project.raise_link_counter(number));
    } else {
        return;
    }
    static_cast<void>(project.mark_modified(&component));
}
