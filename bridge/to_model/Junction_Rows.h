#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ado {
class Connection;
}

// The links and junctions of the scenario being filled (mpx_state().current_scenario_num) of the
// plan coming back (conversion_state().project_id), as the junction builders read and change
// them. Every value is bound; numbers are the project's 16-bit use numbers.
namespace fw {

inline constexpr std::string_view fan_in = "Fan In";
inline constexpr std::string_view fan_out = "Fan Out";
inline constexpr std::string_view sync_and = "Sync. AND";
inline constexpr std::string_view async_and = "Async. AND";
inline constexpr std::string_view junction_end = "Junction";
inline constexpr std::string_view occurrence_end = "Process-Occurrence";

// True when the scenario holds a junction with this number.
[[nodiscard]] ado::Status is_junction_in_scenario(std::int16_t number, bool& answer);

struct Link_Row {
    std::int16_t num = 0;
    std::int16_t origin = 0;
    std::int16_t destination = 0;
};

struct Junction_Row {
    std::int16_t num = 0;
    std::string cardinality;
    std::string type;
};

// The first link of the scenario leaving or entering a node (the row the query answers first);
// none when there is no such link. A Null or out-of-range number in it fails, naming the link.
[[nodiscard]] ado::Status first_link_from(std::int16_t node, std::optional<Link_Row>& out);
[[nodiscard]] ado::Status first_link_into(std::int16_t node, std::optional<Link_Row>& out);
// The link from origin to destination, when the scenario has one.
[[nodiscard]] ado::Status link_between(std::int16_t origin, std::int16_t destination,
                                       std::optional<Link_Row>& out);
// The scenario's junction with this number.
[[nodiscard]] ado::Status find_junction(std::int16_t number, std::optional<Junction_Row>& out);

[[nodiscard]] ado::Status delete_link(const Link_Row& link);
// Moves one end of a link; the end's type becomes "Junction" or "Process-Occurrence" by the
// kind test of its new number, and its name is emptied.
[[nodiscard]] ado::Status move_link_destination(const Link_Row& link, std::int16_t destination);
[[nodiscard]] ado::Status move_link_origin(const Link_Row& link, std::int16_t origin);
[[nodiscard]] ado::Status set_junction_type(std::int16_t number, std::string_view type);

// The project's use counter (MSP_PROJECTS.Qx3_PROJ_Max_Use_ID), read once, counted in memory
// and stored once. A missing project row, a Null counter and a number past 32767 fail with a
// message that says which.
class Use_Counter {
public:
    [[nodiscard]] ado::Status read();
    [[nodiscard]] ado::Status next(std::int16_t& number);
    [[nodiscard]] ado::Status store() const;
    std::int16_t value() const { return value_; }

private:
    std::int16_t value_ = 0;
};

// A new junction of the scenario with the next number.
[[nodiscard]] ado::Status add_junction(Use_Counter& counter, std::string_view cardinality,
                                       std::string_view type, std::int16_t& number);
// A new link of the scenario with the next number, its end types by the kind test; a link
// between the same two ends that the scenario already has is not added again (no number taken).
[[nodiscard]] ado::Status add_link(Use_Counter& counter, std::int16_t origin,
                                   std::int16_t destination);

// Runs a builder's changes as one: a transaction of its own when none is open, so that a
// failure leaves every table as it was; inside an open one (the conversion's) the failure
// travels up and the conversion's transaction is rolled back.
class Builder_Transaction {
public:
    Builder_Transaction();
    ~Builder_Transaction();
    Builder_Transaction(const Builder_Transaction&) = delete;
    Builder_Transaction& operator=(const Builder_Transaction&) = delete;

    // Commits its own transaction when the builder answered ok; answers the status to pass up.
    [[nodiscard]] ado::Status finish(ado::Status status);

private:
    ado::Connection* own_ = nullptr;
    ado::Status begun_ = ado::ok;
};

} // namespace fw
