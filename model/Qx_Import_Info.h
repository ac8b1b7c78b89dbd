#pragma once

#include "model/Qx_Import_Msg.h"
#include "model/Qx_List.h"
#include "model/Qx_Unknown.h"
#include "model/W_TList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Qx_Info_Component;

// The record of one import, shared by the input manager and its reader and kept by the
// caller until the manager's job is over. Both component lists hold one reference on each
// entry, given back when the record goes; the message list owns its messages.
class Qx_Import_Info {
public:
    // Merge modes of descriptive text on duplicate items.
    static constexpr std::int32_t merge_use_incoming = 0;
    static constexpr std::int32_t merge_combine = 1;
    static constexpr std::int32_t merge_ignore = 2;
    static constexpr std::int32_t merge_prompt = 3;

    Qx_Import_Info() = default;
    Qx_Import_Info(const Qx_Import_Info&) = delete;
    Qx_Import_Info& operator=(const Qx_Import_Info&) = delete;
    virtual ~Qx_Import_Info();

    // What merge_prompt does with an incoming description that differs from a current one.
    enum class Description_Conflict {
        keep_any,        // kept as the component's alternative, a pool item listed as changed
        keep_pool_items, // kept and listed only for a pool item
        ignore,          // the current text stays and nothing is kept
    };
    // Merges an incoming description into the component's under merge_mode; nothing for an
    // empty text or a component without a description. merge_combine joins the texts with a
    // line break, which goes before the first text as well when separate_first is set.
    void merge_description(Qx_Info_Component& component, std::string_view text,
                           Description_Conflict conflict, bool separate_first);

    // Gives back every component the record holds: after a read that was taken back they are
    // no longer what the lists say.
    virtual void release_components();

    // Items whose incoming description differs from the current one, newest first.
    Qx_TList<Qx_Pool_Item> changed_descriptions{true};
    Qx_TList<Qx_Unknown> unknowns{true};
    W_TList<Qx_Import_Msg> messages{true};
    std::int32_t merge_mode = 0;
    std::int32_t id_conflict_mode = 0;
    std::array<std::string, 3> texts;
};
