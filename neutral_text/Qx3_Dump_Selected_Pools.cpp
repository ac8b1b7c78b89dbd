/*
 * Narrows the whole-project text to the pools picked by a bit mask. The body override replaces the
 * base sequence, so a step it doesn't call is not run. It shows the counts, then walks a fixed
 * table that ties each mask bit to its pool, list tag, item word and text id.
 */
#include "neutral_text/Qx3_Dump_Selected_Pools.h"

#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Pool.h"
#include "neutral_text/Qx_Dump_Text_Ids.h"

Qx3_Dump_Selected_Pools::Qx3_Dump_Selected_Pools(Qx3_Project& project, std::ostream& out,
                                                 Qx_Job_Status& status, std::uint32_t pool_mask)
    : Qx3_Dump_Qx3(project, out, status), pool_mask_(pool_mask) {}

Qx3_Dump_Selected_Pools::~Qx3_Dump_Selected_Pools() = default;

void Qx3_Dump_Selected_Pools::write_body() {
    show_counts();
    write_pools();
}

void Qx3_Dump_Selected_Pools::write_pools() {
    Qx3_Project& owner = idef3_project();
    struct Pool_Row {
        std::uint32_t bit;
        Qx_Pool* pool;
        std::string_view tag;
        std::string_view word;
        unsigned text;
    };
    // Row order sets the output order, not the bit values: mask 0x10001 writes the process pool
    // first, then the property pool, though the property bit is the lower one.
    const Pool_Row rows[] = {
        {process_bit, &owner.uob_pool(), "Process Pool", "Process", dump_text_id::process_pool},
        {object_bit, &owner.object_pool(), "Object Pool", "Object", dump_text_id::object_pool},
        {state_bit, &owner.state_pool(), "State Pool", "State", dump_text_id::state_pool},
        {fact_bit, &owner.fact_pool(), "Fact Pool", "Fact", dump_text_id::fact_pool},
        {property_bit, &owner.property_pool(), "Property Pool", "Property",
         dump_text_id::property_pool},
        {constraint_bit, &owner.constraint_pool(), "Constraint Pool", "Constraint",
         dump_text_id::constraint_pool},
        {note_bit, &owner.note_pool(), "Note Pool", "Note", dump_text_id::note_pool},
        {source_bit, &owner.source_pool(), "Source Pool", "Source", dump_text_id::source_pool},
        {unknown_bit, &owner.unknown_pool(), "Unknown Pool", "Unknown", dump_text_id::unknown_pool},
    };
    // The stop state is asked again for each row, so a stop during one pool keeps later ones from
    // starting. A zero mask writes no pool.
    for (const Pool_Row& row : rows) {
        if ((pool_mask_ & row.bit) != 0 && !aborted()) {
            write_pool(*row.pool, row.tag, row.word, row.text);
        }
    }
}
