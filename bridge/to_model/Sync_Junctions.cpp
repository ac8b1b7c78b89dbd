#include "bridge/to_model/Sync_Junctions.h"

#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Mpx_Fields.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <limits>
#include <optional>

namespace fw {
namespace {

// Start-to-start works on the links entering the two nodes, finish-to-finish on those leaving
// them; everything else is the same walk.
enum class Side { starts, finishes };

struct Sync_Kind {
    Side side;
    // The junction both nodes share, and the kind of the one that gathers on its far side.
    std::string_view shared_cardinality;
    std::string_view gathering_cardinality;
    // Finish-to-finish by ids takes any fan-in and makes it synchronous.
    bool any_shared_type;
};

constexpr Sync_Kind start_to_start{Side::starts, fan_out, fan_in, false};
constexpr Sync_Kind finish_to_finish{Side::finishes, fan_in, fan_out, false};
constexpr Sync_Kind finish_to_finish_by_pid{Side::finishes, fan_in, fan_out, true};

// The first link on the node's side of the relation, and the node at its far end.
ado::Status near_link(const Sync_Kind& kind, std::int16_t node, std::optional<Link_Row>& link) {
    return kind.side == Side::starts ? first_link_into(node, link) : first_link_from(node, link);
}

std::int16_t far_end(const Sync_Kind& kind, const Link_Row& link) {
    return kind.side == Side::starts ? link.origin : link.destination;
}

// A link between the far node and the near one, in the relation's direction.
ado::Status add_directed(const Sync_Kind& kind, Use_Counter& counter, std::int16_t far,
                         std::int16_t near) {
    return kind.side == Side::starts ? add_link(counter, far, near) : add_link(counter, near, far);
}

// The shared junction already next to a node, when its first link reaches one.
ado::Status shared_next_to(const Sync_Kind& kind, std::int16_t node,
                           std::optional<std::int16_t>& shared) {
    shared.reset();
    std::optional<Link_Row> link;
    if (const ado::Status status = near_link(kind, node, link); status != ado::ok || !link) {
        return status;
    }
    std::optional<Junction_Row> junction;
    if (const ado::Status status = find_junction(far_end(kind, *link), junction);
        status != ado::ok || !junction) {
        return status;
    }
    if (junction->cardinality != kind.shared_cardinality) {
        return ado::ok;
    }
    if (junction->type != sync_and) {
        if (!kind.any_shared_type) {
            return ado::ok;
        }
        if (const ado::Status status = set_junction_type(junction->num, sync_and);
            status != ado::ok) {
            return status;
        }
    }
    shared = junction->num;
    return ado::ok;
}

// Puts `moved` (a former neighbour of a node) on the far side of the shared junction: straight
// when nothing is there yet, through the synchronous gathering junction already there, or
// through a new asynchronous one that also takes what was there.
ado::Status move_behind(const Sync_Kind& kind, Use_Counter& counter, std::int16_t shared,
                        std::int16_t moved) {
    std::optional<Link_Row> there;
    if (const ado::Status status = near_link(kind, shared, there); status != ado::ok) {
        return status;
    }
    if (!there) {
        return add_directed(kind, counter, moved, shared);
    }
    const std::int16_t beyond = far_end(kind, *there);
    if (beyond == moved) {
        return ado::ok;
    }
    std::optional<Junction_Row> junction;
    if (const ado::Status status = find_junction(beyond, junction); status != ado::ok) {
        return status;
    }
    if (junction && junction->type == sync_and &&
        junction->cardinality == kind.gathering_cardinality) {
        return add_directed(kind, counter, moved, beyond);
    }
    if (const ado::Status status = delete_link(*there); status != ado::ok) {
        return status;
    }
    std::int16_t gathering = 0;
    if (const ado::Status status =
            add_junction(counter, kind.gathering_cardinality, async_and, gathering);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = add_directed(kind, counter, moved, gathering);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = add_directed(kind, counter, beyond, gathering);
        status != ado::ok) {
        return status;
    }
    return add_directed(kind, counter, gathering, shared);
}

// Joins a node to the shared junction; its former neighbour on that side moves behind it.
ado::Status attach(const Sync_Kind& kind, Use_Counter& counter, std::int16_t shared,
                   std::int16_t node) {
    std::optional<Link_Row> link;
    if (const ado::Status status = near_link(kind, node, link); status != ado::ok) {
        return status;
    }
    if (link) {
        const std::int16_t former = far_end(kind, *link);
        if (former == shared) {
            return ado::ok;
        }
        if (const ado::Status status = delete_link(*link); status != ado::ok) {
            return status;
        }
        if (const ado::Status status = move_behind(kind, counter, shared, former);
            status != ado::ok) {
            return status;
        }
    }
    return add_directed(kind, counter, shared, node);
}

ado::Status build(const Sync_Kind& kind, std::int16_t first, std::int16_t second) {
    Use_Counter counter;
    if (const ado::Status status = counter.read(); status != ado::ok) {
        return status;
    }
    std::optional<std::int16_t> shared;
    bool first_joined = false;
    if (const ado::Status status = shared_next_to(kind, first, shared); status != ado::ok) {
        return status;
    }
    first_joined = shared.has_value();
    bool second_joined = false;
    if (!shared) {
        if (const ado::Status status = shared_next_to(kind, second, shared); status != ado::ok) {
            return status;
        }
        second_joined = shared.has_value();
    }
    if (!shared) {
        std::int16_t made = 0;
        if (const ado::Status status =
                add_junction(counter, kind.shared_cardinality, sync_and, made);
            status != ado::ok) {
            return status;
        }
        shared = made;
    }
    if (!first_joined) {
        if (const ado::Status status = attach(kind, counter, *shared, first); status != ado::ok) {
            return status;
        }
    }
    if (!second_joined) {
        if (const ado::Status status = attach(kind, counter, *shared, second); status != ado::ok) {
            return status;
        }
    }
    return counter.store();
}

// The occurrence number of a planning task: Text1 of its ProjectAct row when that is a whole
// number; none otherwise.
ado::Status occurrence_of(std::int16_t pid, std::optional<std::int16_t>& occurrence) {
    occurrence.reset();
    ado::Recordset rows;
    if (const ado::Status status =
            open_interim_rows(rows, "Select * from ProjectAct Where PID = ? and Msp_ProjID = ?",
                              {ado::Variant(pid), project_value()});
        status != ado::ok) {
        return status;
    }
    if (rows.Eof() || rows.Bof()) {
        return rows.Close();
    }
    ado::Variant text1;
    if (const ado::Status status = rows.get("Text1", text1); status != ado::ok) {
        return status;
    }
    const Plain_Integer number =
        plain_integer(text1.text_or_empty(), std::numeric_limits<std::int16_t>::max());
    if (number.integer && !number.fits) {
        return ado::raise(ado::err_overflow, "Text1 of planning task " + std::to_string(pid) +
                                                 ", " + text1.text_or_empty() +
                                                 ", lies past 32767.");
    }
    if (number.fits) {
        occurrence = static_cast<std::int16_t>(number.value);
    }
    return rows.Close();
}

ado::Status build_by_pid(const Sync_Kind& kind, std::int16_t task, std::int16_t predecessor) {
    std::optional<std::int16_t> task_node;
    std::optional<std::int16_t> predecessor_node;
    if (const ado::Status status = occurrence_of(task, task_node);
        status != ado::ok || !task_node) {
        return status;
    }
    if (const ado::Status status = occurrence_of(predecessor, predecessor_node);
        status != ado::ok || !predecessor_node) {
        return status;
    }
    return build(kind, *task_node, *predecessor_node);
}

ado::Status as_one(ado::Status (*run)(const Sync_Kind&, std::int16_t, std::int16_t),
                   const Sync_Kind& kind, std::int16_t first, std::int16_t second) {
    Builder_Transaction transaction;
    return transaction.finish(run(kind, first, second));
}

} // namespace

ado::Status add_start_to_start_junction(std::int16_t first, std::int16_t second) {
    return as_one(build, start_to_start, first, second);
}

ado::Status add_start_to_start_junction_by_pid(std::int16_t task, std::int16_t predecessor) {
    return as_one(build_by_pid, start_to_start, task, predecessor);
}

ado::Status add_finish_to_finish_link(std::int16_t origin, std::int16_t destination) {
    return as_one(build, finish_to_finish, origin, destination);
}

ado::Status add_finish_to_finish_junction_by_pid(std::int16_t task, std::int16_t predecessor) {
    return as_one(build_by_pid, finish_to_finish_by_pid, task, predecessor);
}

} // namespace fw
