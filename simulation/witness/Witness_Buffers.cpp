// The details of buffers and labor, and the set-up and breakdown blocks of a location machine.
#include "simulation/witness/Witness_Buffers.h"

#include "model/Qx_Id_Map.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Setup_Struct.h"
#include "simulation/witness/Witness_Actions.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Series.h"
#include "simulation/witness/Witness_Version.h"

#include <string>

namespace {

// The limit applies to the raw description, before statement_text turns it into statement form.
constexpr std::size_t setup_description_length = 19;

namespace text_id {
constexpr unsigned labor_heading = 28825;
constexpr unsigned queue_heading = 28826;
} // namespace text_id

// A labour rule that names no labour reads "None" (an older text stores its tail "ne").
bool names_no_labor(const std::string& rule) {
    return rule == "None" || rule == "ne";
}

// Both spellings that names_no_labor accepts come out as "None"; other text, an empty rule
// included, goes through statement_text.
std::string labor_rule_text(const std::string& rule) {
    return names_no_labor(rule) ? std::string("None") : Witness_Lines::statement_text(rule);
}

// The returned text already carries its closing semicolon, so a caller must not add one.
const char* breakdown_mode_text(std::int32_t mode) {
    switch (mode) {
    case Sim_Breakdown_Struct::busy_time:
        return "Busy Time;";
    case Sim_Breakdown_Struct::available_time:
        return "Available Time;";
    default:
        return "Operations;";
    }
}

} // namespace

// --- buffers

void Witness_Buffers::write_queue_details() {
    // Several queue records can share one owner object; the first one met gives the buffer its
    // detail and later ones are skipped. An owner id of 0 is not treated as a duplicate, so
    // records without an owner are each written.
    Qx_Id_Set written;
    // The heading state goes into write_comment and is replaced by what it returns. Both loops
    // carry the same variable, so the second list continues from the state the first one left.
    int heading = 1;
    for (W_TList_Iterator<Sim_Queue> it(ctx_.queues); Sim_Queue* queue = it.next_item();) {
        const std::uint32_t owner = queue->owner_id();
        if (owner != 0 && written.met_before(owner)) {
            continue;
        }
        heading = write_comment(text_id::queue_heading, 0, heading, 1);
        write_buffer_detail(*queue);
    }
    // These queues are written without the owner check, so two records of one object in this list
    // would give two details.
    for (W_TList_Iterator<Sim_Queue> it(ctx_.other_queues); Sim_Queue* queue = it.next_item();) {
        heading = write_comment(text_id::queue_heading, 0, heading, 1);
        write_buffer_detail(*queue);
    }
    ctx_.other_queues.clear();
}

// The block opens with the alias and must close with END and the same alias. Delay, input
// position, actions and notes belong between the two, so a new line of detail has to go before the
// END line.
void Witness_Buffers::write_buffer_detail(Sim_Queue& queue) {
    write_line(2, queue.alias());
    write_line(2, "Name of Buffer:", queue.alias(), ";");
    out() << indent(2) << "Quantity:" << queue.quantity << ';' << end_line();
    // The cast prints the capacity as an unsigned number: a value of -1 would come out as
    // 4294967295.
    out() << indent(2) << "Capacity:" << static_cast<std::uint32_t>(queue.capacity) << ';'
          << end_line();
    write_buffer_delay(queue);
    // Any order other than front is written as Rear.
    write_line(2, queue.input_order == Sim_Queue::front ? "Input Position:Front;"
                                                        : "Input Position:Rear;");
    actions_.write_element_actions(queue);
    series_.write_element_notes(queue);
    write_line(2, "END ", queue.alias());
    write_empty_line_here();
}

// Writes the delay in the form the target version takes. Version 6 gets one "Delay Time" line from
// the minimum time, whatever the delay mode; other targets get a mode line followed by the times
// that mode uses.
void Witness_Buffers::write_buffer_delay(const Sim_Queue& queue) {
    const std::string shortest = statement_text(queue.min_delay_time);
    const std::string longest = statement_text(queue.max_delay_time);
    if (ctx_.version_code == witness_version::witness_6) {
        write_line(2, "Delay Time:", shortest, ";");
        return;
    }
    switch (queue.delay_mode) {
    case Sim_Queue::min_delay:
        write_line(2, "Delay Mode:Min;");
        write_line(2, "* Minimum Time :", shortest, ";");
        return;
    case Sim_Queue::max_delay:
        write_line(2, "Delay Mode:Max;");
        write_line(2, "* Maximum Time :", longest, ";");
        // The exit rule goes with the two modes that have a maximum time; a minimum-only buffer
        // gets none.
        write_line(2, "Exit Rule: PUSH to SCRAP;");
        return;
    case Sim_Queue::both_delays:
        write_line(2, "Delay Mode:Both;");
        write_line(2, "* Minimum Time :", shortest, ";");
        write_line(2, "* Maximum Time :", longest, ";");
        write_line(2, "Exit Rule: PUSH to SCRAP;");
        return;
    default:
        // A queue in any other mode gets a fixed zero delay, and its stored times are not written.
        write_line(2, "Delay Time: 0.0;");
        return;
    }
}

// --- labor

void Witness_Buffers::write_labor_details() {
    // Works as in write_queue_details: the first record of an owner supplies alias, quantity and
    // notes for the whole labor element.
    Qx_Id_Set written;
    int heading = 1;
    for (W_TList_Iterator<Sim_Shared> it(ctx_.resources); Sim_Shared* resource = it.next_item();) {
        const std::uint32_t owner = resource->owner_id();
        if (owner != 0 && written.met_before(owner)) {
            continue;
        }
        heading = write_comment(text_id::labor_heading, 0, heading, 1);
        write_labor_detail(*resource);
    }
    // This has to follow the loop, because resources with an element id of 0 still need their
    // labor detail. The second function deletes the dropped records, so no pointer to one of them
    // may be kept past this call. Afterwards a search of ctx_.resources by element id, as the cost
    // section does, no longer meets them.
    ctx_.resources.remove_all_if(
        [](const Sim_Shared* resource) { return resource->element_id == 0; },
        [](Sim_Shared* resource) { delete resource; });
}

void Witness_Buffers::write_labor_detail(const Sim_Shared& resource) {
    write_line(2, resource.alias());
    write_line(2, "Name of Labor:", resource.alias(), ";");
    out() << indent(2) << "Quantity no shift:" << resource.quantity << ';' << end_line();
    write_line(2, "Reporting:Yes;");
    series_.write_element_notes(resource);
    write_line(2, "END ", resource.alias());
    write_empty_line_here();
}

// --- set-ups and breakdowns of a location machine

void Witness_Buffers::write_setup_detail(const Sim_Setup_Struct& setup) {
    write_line(2, "SETUP_DETAIL");
    write_line(4, "Setup Number:1");
    // Value change is written with a fixed expression, and any mode not named here becomes a part
    // change. For by_operations the two counts are copied as they are: 5 before and 20 between
    // give "*Ops to first:5;" and "*Ops between Setup:20;".
    switch (setup.mode) {
    case Sim_Setup_Struct::value_change:
        write_line(4, "*Mode:Value Change;");
        write_line(4, "*Expression:1000;");
        break;
    case Sim_Setup_Struct::by_operations:
        write_line(4, "*Mode:Operations;");
        out() << indent(4) << "*Ops to first:" << setup.operations_before << ';' << end_line();
        out() << indent(4) << "*Ops between Setup:" << setup.operations_between << ';'
              << end_line();
        break;
    default:
        write_line(4, "*Mode:Part Change;");
        break;
    }
    write_line(4, "*Setup Time:", statement_text(setup.setup_time), ";");
    // A description of 25 characters keeps its first 19, and a shorter one is kept whole. An empty
    // one is replaced by "d" below, so the description line always has a text.
    const std::string description = setup.description.substr(0, setup_description_length);
    write_line(4, "*Description:" +
                      (description.empty() ? std::string("d") : statement_text(description)));
    write_line(4, "*Station number:1");
    write_line(4, "Labor:");
    write_line(6, "Setup:  ", labor_rule_text(setup.labor_rule), ";");
    write_line(4, "END");
    write_line(2, "END SETUP_DETAIL");
}

// Writes one breakdown in one of two layouts. Version 6 gets a single "BREAKDOWNS:" opening line;
// other targets get a numbered block with a description, a cycle-start check and its own closing
// line. The repair, scrap, set-up and labor lines are common to both.
void Witness_Buffers::write_breakdown_detail(const Sim_Breakdown_Struct& breakdown) {
    // The flag is tested at the opening, in the middle and at the close; these tests must agree,
    // or a block would be opened and not closed.
    const bool numbered = ctx_.version_code != witness_version::witness_6;
    if (numbered) {
        write_line(2, "BREAKDOWN_DETAIL");
        write_line(4, "Breakdown number: 1");
        write_line(4, "* Mode: ", breakdown_mode_text(breakdown.mode));
    } else {
        write_line(2, "BREAKDOWNS: ", breakdown_mode_text(breakdown.mode));
    }
    // A breakdown by operations is spaced by a count of operations, the other modes by the time in
    // down_time.
    if (breakdown.mode == Sim_Breakdown_Struct::by_operations) {
        out() << indent(4) << "* Ops between breakdown:" << breakdown.operations_between << ';'
              << end_line();
    } else {
        write_line(4, "* Down interval:", statement_text(breakdown.down_time), ";");
    }
    write_line(4, "* Repair Time:", statement_text(breakdown.repair_time), ";");
    write_line(4, "* Scrap Part: No;");
    if (numbered) {
        write_line(4, "* Description: Breakdown Number 1");
    }
    // A nonzero setup_after puts the percentage straight after the comma: a text of 50 gives "*
    // Setup on repair:Yes,50;".
    write_line(4, breakdown.setup_after != 0
                      ? "* Setup on repair:Yes," + statement_text(breakdown.setup_pct_left) + ";"
                      : std::string("* Setup on repair:No;"));
    if (numbered) {
        write_line(4, "* Check at cycle start only: Yes;");
    }
    write_line(4, "LABOR:");
    // The rule is tested here rather than passed to labor_rule_text because the answer also
    // decides whether the pre-empt line is written.
    if (names_no_labor(breakdown.labor_rule)) {
        write_line(6, "Repair: None;");
    } else {
        write_line(6, "Repair: ", statement_text(breakdown.labor_rule), ";");
        write_line(6, "Pre-empt level: None;");
    }
    // This END is written in both layouts; the outer closing line below belongs to the numbered
    // one.
    write_line(4, "END");
    if (numbered) {
        write_line(2, "END BREAKDOWN_DETAIL");
    }
}
