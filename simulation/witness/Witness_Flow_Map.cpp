#include "simulation/witness/Witness_Flow_Map.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Ref.h"
#include "simulation/witness/Witness_Context.h"

namespace {

// The far end of the element's first link in the direction asked, as the flow's first
// predecessor and first successor read it: 0 when there is no link, when it does not load or
// when it names no end.
std::uint32_t first_end_id(const Qx3_Linkable& element, bool incoming) {
    const Qx_Ref<Qx3_Link> link =
        incoming ? element.first_incoming_link() : element.first_outgoing_link();
    if (!link) {
        return 0;
    }
    return incoming ? link->origin_id() : link->destination_id();
}

} // namespace

// Each element is loaded as the flow's neighbour look-ups load a link's end (as a linkable), so
// an id the map holds is one those look-ups would answer with the same component.
void Witness_Flow_Map::take() {
    entries_.clear();
    slots_.clear();
    Qx3_Project& project = *ctx_.qx3_project;
    const Qx3_Process_Flow& flow = *ctx_.flow;
    for (const Id_Array* ids : {&flow.uob_use_ids(), &flow.junction_ids(), &flow.referent_ids()}) {
        for (int i = 0; i < ids->used(); ++i) {
            const std::uint32_t id = (*ids)[i];
            const Qx_Ref<Qx3_Linkable> element = project.load_linkable(id);
            if (!element || slots_.get(id) != 0) {
                continue;
            }
            Entry entry;
            entry.id = id;
            entry.before = first_end_id(*element, true);
            entry.after = first_end_id(*element, false);
            entry.is_referent = element_as<Qx3_Referent>(element.get()) != nullptr;
            entries_.push_back(entry);
            slots_.set(id, static_cast<std::uint32_t>(entries_.size()));
        }
    }
    // An end the map does not hold may not load: the flow answers for it.
    for (Entry& entry : entries_) {
        const std::uint32_t before_slot = slots_.get(entry.before);
        const std::uint32_t after_slot = slots_.get(entry.after);
        entry.before_known = entry.before == 0 || before_slot != 0;
        entry.after_known = entry.after == 0 || after_slot != 0;
        entry.after_is_referent = after_slot != 0 && entries_[after_slot - 1].is_referent;
    }
    taken_ = true;
    taken_at_ = ctx_.flow_changes;
}

const Witness_Flow_Map::Entry* Witness_Flow_Map::find(std::uint32_t element_id) const {
    if (!taken_ || taken_at_ != ctx_.flow_changes || element_id == 0) {
        return nullptr;
    }
    const std::uint32_t slot = slots_.get(element_id);
    return slot == 0 ? nullptr : &entries_[slot - 1];
}
