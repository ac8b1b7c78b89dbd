#include "neutral_text/Qx3_Import_Info.h"

#include "model/Qx_Ref.h"

#include <array>
#include <string_view>

namespace {

// Rank of an item in the conflict lists, which hold one kind after the other.
int kind_rank(const Qx_Component& item) {
    static constexpr std::array<std::string_view, 9> kinds{
        "Qx_Unknown",  "Qx_Note",   "Qx_Source",  "Qx3_Fact", "Qx_Constraint",
        "Qx_Property", "Qx3_State", "Qx3_Object", "Qx3_UOB",
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (item.is_a(kinds[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Takes over the reference on item: it goes before the first entry of no lower rank, so the
// items of one kind stand newest first.
void insert_in_kind_order(Qx_TList<Qx_Pool_Item>& list, Qx_Ref<Qx_Pool_Item>&& item) {
    const int rank = kind_rank(*item);
    int at = 0;
    for (const Qx_Pool_Item* entry : list_entries(list)) {
        if (kind_rank(*entry) >= rank) {
            break;
        }
        ++at;
    }
    list.insert_at(std::move(item), at);
}

} // namespace

Qx3_Import_Info::~Qx3_Import_Info() = default;

void Qx3_Import_Info::release_components() {
    existing_conflicts.clear();
    Qx_Import_Info::release_components();
}

void Qx3_Import_Info::list_conflict(Qx_Ref<Qx_Pool_Item>&& existing, Qx_Pool_Item* incoming) {
    insert_in_kind_order(existing_conflicts, std::move(existing));
    incoming->add_reference();
    insert_in_kind_order(incoming_conflicts(), Qx_Ref<Qx_Pool_Item>::adopt(incoming));
}
