#include "bridge/to_model/Junction_Rows.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <limits>

namespace fw {
namespace {

constexpr std::int16_t max_use_number = std::numeric_limits<std::int16_t>::max();

ado::Variant scenario_value() {
    return ado::Variant(mpx_state().current_scenario_num);
}

std::string project_text() {
    return std::to_string(conversion_state().project_id);
}

ado::Status read_number(ado::Recordset& rows, std::string_view column, std::string_view what,
                        std::int16_t& out) {
    ado::Variant value;
    if (const ado::Status status = rows.get(column, value); status != ado::ok) {
        return status;
    }
    const ado::Status status = value.to_int16(out);
    if (status == ado::ok) {
        return status;
    }
    return ado::raise(status, std::string(what) + " of scenario " +
                                  std::to_string(mpx_state().current_scenario_num) +
                                  " of project " + project_text() + " has no 16-bit " +
                                  std::string(column) + " (\"" + value.text_or_empty() + "\").");
}

ado::Status read_link(ado::Recordset& rows, std::optional<Link_Row>& out) {
    out.reset();
    if (rows.Eof() || rows.Bof()) {
        return ado::ok;
    }
    Link_Row link;
    ado::Status status = read_number(rows, "Num", "A link", link.num);
    if (status == ado::ok) {
        status = read_number(rows, "Origin_Num", "A link", link.origin);
    }
    if (status == ado::ok) {
        status = read_number(rows, "Destination_Num", "A link", link.destination);
    }
    if (status == ado::ok) {
        out = link;
    }
    return status;
}

ado::Status first_link(std::string_view end, std::int16_t node, std::optional<Link_Row>& out) {
    ado::Recordset rows;
    if (const ado::Status status =
            open_interim_rows(rows,
                              "Select * from Links_in_Scenario Where Scenario_Num = ? AND " +
                                  std::string(end) + " = ? and Msp_ProjID = ?",
                              {scenario_value(), ado::Variant(node), project_value()});
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = read_link(rows, out); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

// Opens the one link row and stands on it.
ado::Status open_link(ado::Recordset& rows, const Link_Row& link) {
    if (const ado::Status status = open_interim_rows(
            rows,
            "Select * from Links_in_Scenario Where Scenario_Num = ? AND Num = ? AND "
            "Origin_Num = ? AND Destination_Num = ? and Msp_ProjID = ?",
            {scenario_value(), ado::Variant(link.num), ado::Variant(link.origin),
             ado::Variant(link.destination), project_value()});
        status != ado::ok) {
        return status;
    }
    if (rows.Eof()) {
        return ado::raise(ado::err_no_current_record,
                          "Link " + std::to_string(link.num) + " of scenario " +
                              std::to_string(mpx_state().current_scenario_num) + " is gone.");
    }
    return ado::ok;
}

ado::Status end_type(std::int16_t number, std::string_view& type) {
    bool junction = false;
    if (const ado::Status status = is_junction_in_scenario(number, junction); status != ado::ok) {
        return status;
    }
    type = junction ? junction_end : occurrence_end;
    return ado::ok;
}

ado::Status move_end(const Link_Row& link, std::int16_t number, std::string_view prefix) {
    std::string_view type;
    if (const ado::Status status = end_type(number, type); status != ado::ok) {
        return status;
    }
    ado::Recordset rows;
    if (const ado::Status status = open_link(rows, link); status != ado::ok) {
        return status;
    }
    Row_Fields fields;
    fields.value(std::string(prefix) + "_Num", ado::Variant(number))
        .value(std::string(prefix) + "_Type", ado::Variant(std::string(type)))
        .value(std::string(prefix) + "_Name", ado::Variant(std::string()));
    if (const ado::Status status = fields.set_on(rows); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status project_row(ado::Recordset& rows) {
    if (const ado::Status status = open_interim_rows(
            rows, "Select * from MSP_PROJECTS Where Proj_ID = ?", {project_value()});
        status != ado::ok) {
        return status;
    }
    if (rows.Eof()) {
        return ado::raise(ado::err_no_current_record,
                          "Project " + project_text() + " has no row in MSP_PROJECTS.");
    }
    return ado::ok;
}

} // namespace

ado::Status is_junction_in_scenario(std::int16_t number, bool& answer) {
    std::optional<Junction_Row> junction;
    const ado::Status status = find_junction(number, junction);
    answer = junction.has_value();
    return status;
}

ado::Status first_link_from(std::int16_t node, std::optional<Link_Row>& out) {
    return first_link("Origin_Num", node, out);
}

ado::Status first_link_into(std::int16_t node, std::optional<Link_Row>& out) {
    return first_link("Destination_Num", node, out);
}

ado::Status link_between(std::int16_t origin, std::int16_t destination,
                         std::optional<Link_Row>& out) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(
            rows,
            "Select * from Links_in_Scenario Where Scenario_Num = ? AND Origin_Num = ? and "
            "Destination_Num = ? and Msp_ProjID = ?",
            {scenario_value(), ado::Variant(origin), ado::Variant(destination), project_value()});
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = read_link(rows, out); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status find_junction(std::int16_t number, std::optional<Junction_Row>& out) {
    out.reset();
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(
            rows,
            "Select * from Junctions_in_Scenario Where Scenario_Num = ? AND Num = ? and "
            "Msp_ProjID = ?",
            {scenario_value(), ado::Variant(number), project_value()});
        status != ado::ok) {
        return status;
    }
    if (!rows.Eof() && !rows.Bof()) {
        Junction_Row junction;
        junction.num = number;
        ado::Variant cardinality;
        ado::Variant type;
        ado::Status status = rows.get("Cardinality", cardinality);
        if (status == ado::ok) {
            status = rows.get("Type", type);
        }
        if (status != ado::ok) {
            return status;
        }
        junction.cardinality = cardinality.text_or_empty();
        junction.type = type.text_or_empty();
        out = junction;
    }
    return rows.Close();
}

ado::Status delete_link(const Link_Row& link) {
    ado::Recordset rows;
    if (const ado::Status status = open_link(rows, link); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = rows.Delete(); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status move_link_destination(const Link_Row& link, std::int16_t destination) {
    return move_end(link, destination, "Destination");
}

ado::Status move_link_origin(const Link_Row& link, std::int16_t origin) {
    return move_end(link, origin, "Origin");
}

ado::Status set_junction_type(std::int16_t number, std::string_view type) {
    return execute_interim(
        "UPDATE Junctions_in_Scenario SET Type = ? WHERE Scenario_Num = ? AND "
        "Num = ? AND Msp_ProjID = ?",
        {ado::Variant(std::string(type)), scenario_value(), ado::Variant(number), project_value()});
}

ado::Status Use_Counter::read() {
    ado::Recordset rows;
    if (const ado::Status status = project_row(rows); status != ado::ok) {
        return status;
    }
    ado::Variant value;
    if (const ado::Status status = rows.get("Qx3_PROJ_max_Use_Id", value); status != ado::ok) {
        return status;
    }
    if (value.is_null()) {
        return ado::raise(ado::err_invalid_use_of_null,
                          "Project " + project_text() + " has no use counter (it is Null).");
    }
    if (const ado::Status status = value.to_int16(value_); status != ado::ok) {
        return ado::raise(status, "The use counter of project " + project_text() + ", " +
                                      value.text_or_empty() + ", is no 16-bit number.");
    }
    return rows.Close();
}

ado::Status Use_Counter::next(std::int16_t& number) {
    if (value_ >= max_use_number) {
        return ado::raise(ado::err_overflow, "The use counter of project " + project_text() +
                                                 " would pass 32767: no number is left for a "
                                                 "junction or a link.");
    }
    number = ++value_;
    return ado::ok;
}

ado::Status Use_Counter::store() const {
    ado::Recordset rows;
    if (const ado::Status status = project_row(rows); status != ado::ok) {
        return status;
    }
    Row_Fields counter;
    counter.value("Qx3_PROJ_Max_Use_ID", ado::Variant(value_));
    if (const ado::Status status = counter.set_on(rows); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status add_junction(Use_Counter& counter, std::string_view cardinality, std::string_view type,
                         std::int16_t& number) {
    if (const ado::Status status = counter.next(number); status != ado::ok) {
        return status;
    }
    Row_Fields junction;
    junction.value("Scenario_Num", scenario_value())
        .value("Num", ado::Variant(number))
        .text("Cardinality", cardinality)
        .text("Type", type)
        .value("Msp_ProjID", project_value());
    return add_interim_row("Select * from Junctions_in_Scenario Where Scenario_Num = ? and "
                           "Msp_ProjID = ?",
                           {scenario_value(), project_value()}, junction);
}

ado::Status add_link(Use_Counter& counter, std::int16_t origin, std::int16_t destination) {
    std::optional<Link_Row> existing;
    if (const ado::Status status = link_between(origin, destination, existing);
        status != ado::ok || existing) {
        return status;
    }
    std::string_view origin_type;
    std::string_view destination_type;
    if (const ado::Status status = end_type(origin, origin_type); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = end_type(destination, destination_type); status != ado::ok) {
        return status;
    }
    std::int16_t number = 0;
    if (const ado::Status status = counter.next(number); status != ado::ok) {
        return status;
    }
    Row_Fields link;
    link.value("Scenario_Num", scenario_value())
        .value("Num", ado::Variant(number))
        .value("Origin_Num", ado::Variant(origin))
        .value("Destination_Num", ado::Variant(destination))
        .text("Origin_Type", origin_type)
        .text("Destination_Type", destination_type)
        .value("Msp_ProjID", project_value());
    return add_interim_row(
        "Select * from Links_in_Scenario Where Scenario_Num = ? and Msp_ProjID = ?",
        {scenario_value(), project_value()}, link);
}

Builder_Transaction::Builder_Transaction() {
    ado::Connection* connection = conversion_state().interim_connection.get();
    if (connection == nullptr || !connection->is_open() || connection->in_transaction()) {
        return;
    }
    begun_ = connection->BeginTrans();
    if (begun_ == ado::ok) {
        own_ = connection;
    }
}

Builder_Transaction::~Builder_Transaction() {
    if (own_ != nullptr) {
        (void)own_->RollbackTrans();
    }
}

ado::Status Builder_Transaction::finish(ado::Status status) {
    if (begun_ != ado::ok) {
        return begun_;
    }
    if (status != ado::ok || own_ == nullptr) {
        return status;
    }
    ado::Connection* connection = own_;
    own_ = nullptr;
    return connection->CommitTrans();
}

} // namespace fw
