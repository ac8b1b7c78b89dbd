#pragma once

#include "model/Qx_Import_Info.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"

#include <cstdint>
#include <string>

// The record of one IDEF3 import. Besides the generic options it carries the rename affix of
// name conflicts and, for the "display conflicts" merge mode, the two lists the user resolves
// after the read: the base's list of items receives the items the text made under a
// conflicting name, existing_conflicts the project items they conflict with. Both lists hold
// one reference on each entry.
class Qx3_Import_Info : public Qx_Import_Info {
public:
    // ID-conflict modes.
    static constexpr std::int32_t id_renumber = 0;
    static constexpr std::int32_t id_keep_and_show = 1;

    Qx3_Import_Info() = default;
    ~Qx3_Import_Info() override;

    void release_components() override;

    // Lists one name conflict: takes over the caller's reference on existing, adds one on
    // incoming. Both lists hold one kind after the other (Unknown, Note, Source, Fact,
    // Constraint, Property, State, Object, Process), newest first within a kind.
    void list_conflict(Qx_Ref<Qx_Pool_Item>&& existing, Qx_Pool_Item* incoming);

    // In an IDEF3 session the base's item list holds the incoming conflict items.
    Qx_TList<Qx_Pool_Item>& incoming_conflicts() { return changed_descriptions; }
    const Qx_TList<Qx_Pool_Item>& incoming_conflicts() const { return changed_descriptions; }

    // Declared before the affix so the affix goes first, then this list, then the base.
    Qx_TList<Qx_Pool_Item> existing_conflicts{true};
    std::string rename_affix = "_";
    // 1 puts the affix after the name, 0 before it.
    std::uint8_t appending = 1;
};
