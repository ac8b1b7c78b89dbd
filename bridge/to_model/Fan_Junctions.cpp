/*
 * Writes links into the interim rows and splices AND fan junctions into existing links where a
 * side of a node is already taken. Each public function opens a transaction and runs one inner
 * function, which reads the use counter first, hands it to every step that adds a row and stores
 * it only after the last step succeeded. fan_state() carries data between calls:
 * insert_fan_in_async_and leaves the number of its junction there, and link_fan_members later
 * leads the listed members into that number.
 */
#include "bridge/to_model/Fan_Junctions.h"

#include "bridge/to_model/Junction_Rows.h"

#include <optional>

namespace fw {
namespace {

// An empty optional, as for a neighbour that is not a junction, answers false. So does a junction
// of any type but the two AND ones; a link past it then needs a junction of its own.
bool joins(const std::optional<Junction_Row>& junction, std::string_view cardinality) {
    return junction && junction->cardinality == cardinality &&
           (junction->type == async_and || junction->type == sync_and);
}

// The node the new link leaves from: the origin, an AND fan-out behind it, or a new fan-out
// spliced into its first link.
ado::Status resolve_start(Use_Counter& counter, std::int16_t origin, std::int16_t& start) {
    start = origin;
    std::optional<Link_Row> leaving;
    // Without a leaving link the status is ok and start stays the origin, so the new link attaches
    // to it directly.
    if (const ado::Status status = first_link_from(origin, leaving);
        status != ado::ok || !leaving) {
        return status;
    }
    std::optional<Junction_Row> behind;
    if (const ado::Status status = find_junction(leaving->destination, behind); status != ado::ok) {
        return status;
    }
    if (joins(behind, fan_out)) {
        start = leaving->destination;
        return ado::ok;
    }
    std::int16_t split = 0;
    if (const ado::Status status = add_junction(counter, fan_out, async_and, split);
        status != ado::ok) {
        return status;
    }
    // The link found is shortened to end at the new fan-out, while leaving still holds the old
    // destination for the second half. With 5 to 9 stored and 12 as the new number, the row
    // becomes 5 to 12, 12 to 9 is added, and the caller's link starts at 12.
    if (const ado::Status status = move_link_destination(*leaving, split); status != ado::ok) {
        return status;
    }
    start = split;
    return add_link(counter, split, leaving->destination);
}

// The node the new link enters: the destination, an AND fan-in (or a junction nothing enters)
// in front of it, or a new fan-in spliced into its first link.
ado::Status resolve_end(Use_Counter& counter, std::int16_t destination, std::int16_t& end) {
    end = destination;
    std::optional<Link_Row> entering;
    if (const ado::Status status = first_link_into(destination, entering);
        status != ado::ok || !entering) {
        return status;
    }
    std::optional<Junction_Row> before;
    if (const ado::Status status = find_junction(entering->origin, before); status != ado::ok) {
        return status;
    }
    if (joins(before, fan_in)) {
        end = entering->origin;
        return ado::ok;
    }
    // A junction that nothing enters can take the new link itself, whatever its type or
    // cardinality. One that is already entered, and is no AND fan-in, stays as it is and a new
    // fan-in goes between it and the destination.
    if (before) {
        std::optional<Link_Row> feeding;
        if (const ado::Status status = first_link_into(entering->origin, feeding);
            status != ado::ok) {
            return status;
        }
        if (!feeding) {
            end = entering->origin;
            return ado::ok;
        }
    }
    std::int16_t join = 0;
    if (const ado::Status status = add_junction(counter, fan_in, async_and, join);
        status != ado::ok) {
        return status;
    }
    // The mirror image of the splice in resolve_start: 7 to 9 with the new junction 13 becomes 13
    // to 9, then 7 to 13 is added and the caller's link ends at 13.
    if (const ado::Status status = move_link_origin(*entering, join); status != ado::ok) {
        return status;
    }
    end = join;
    return add_link(counter, entering->origin, join);
}

ado::Status link_with_junctions(std::int16_t origin, std::int16_t destination) {
    Use_Counter counter;
    if (const ado::Status status = counter.read(); status != ado::ok) {
        return status;
    }
    std::int16_t start = 0;
    std::int16_t end = 0;
    if (const ado::Status status = resolve_start(counter, origin, start); status != ado::ok) {
        return status;
    }
    // The rows changed by resolve_start are already written here, so this search sees the spliced
    // links and not the former ones.
    if (const ado::Status status = resolve_end(counter, destination, end); status != ado::ok) {
        return status;
    }
    // Both sides can resolve to one node, as when origin and destination are the same number and
    // it has no links; a link into itself is not stored.
    if (start != end) {
        if (const ado::Status status = add_link(counter, start, end); status != ado::ok) {
            return status;
        }
    }
    return counter.store();
}

ado::Status insert_fan_in(std::int16_t task) {
    Use_Counter counter;
    if (const ado::Status status = counter.read(); status != ado::ok) {
        return status;
    }
    std::int16_t join = 0;
    if (const ado::Status status = add_junction(counter, fan_in, async_and, join);
        status != ado::ok) {
        return status;
    }
    // Set before the links are changed, so the number stands in the shared state even when a later
    // step fails.
    fan_state().link_destination_num = join;
    std::optional<Link_Row> entering;
    if (const ado::Status status = first_link_into(task, entering); status != ado::ok) {
        return status;
    }
    ado::Status status = ado::ok;
    // Only the first entering link is moved. With 7 to 9 stored and junction 13, the rows become
    // 13 to 9 and 7 to 13. A task that nothing enters just gets 13 to 9, and the junction waits
    // for its members.
    if (entering) {
        status = move_link_origin(*entering, join);
        if (status == ado::ok) {
            status = add_link(counter, entering->origin, join);
        }
    } else {
        status = add_link(counter, join, task);
    }
    return status == ado::ok ? counter.store() : status;
}

ado::Status link_member(Use_Counter& counter, std::int16_t member, std::int16_t target) {
    std::optional<Link_Row> leaving;
    if (const ado::Status status = first_link_from(member, leaving); status != ado::ok) {
        return status;
    }
    if (!leaving) {
        return add_link(counter, member, target);
    }
    // A new fan-out is made even when the member already leads into one; resolve_start, by
    // contrast, reuses an AND fan-out. For member 5 with 5 to 8 stored, target 13 and new number
    // 14, the result is 5 to 14, 14 to 8 and 14 to 13.
    std::int16_t split = 0;
    if (const ado::Status status = add_junction(counter, fan_out, async_and, split);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = move_link_destination(*leaving, split); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = add_link(counter, split, leaving->destination);
        status != ado::ok) {
        return status;
    }
    return add_link(counter, split, target);
}

ado::Status link_members() {
    Use_Counter counter;
    if (const ado::Status status = counter.read(); status != ado::ok) {
        return status;
    }
    Fan_State& state = fan_state();
    // The list is read but not emptied, so a caller that reuses it must clear it first. After a
    // failure link_origin_num still names the member that failed.
    for (const std::int16_t member : state.fan_members) {
        state.link_origin_num = member;
        if (const ado::Status status = link_member(counter, member, state.link_destination_num);
            status != ado::ok) {
            return status;
        }
    }
    return counter.store();
}

} // namespace

Fan_State& fan_state() {
    static Fan_State state;
    return state;
}

ado::Status add_link_with_junctions(std::int16_t origin, std::int16_t destination) {
    Builder_Transaction transaction;
    return transaction.finish(link_with_junctions(origin, destination));
}

ado::Status insert_fan_in_async_and(std::int16_t task_use_number) {
    Builder_Transaction transaction;
    return transaction.finish(insert_fan_in(task_use_number));
}

ado::Status link_fan_members() {
    Builder_Transaction transaction;
    return transaction.finish(link_members());
}

} // namespace fw
