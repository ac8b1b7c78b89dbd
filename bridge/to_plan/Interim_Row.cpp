/*
 * Gathers the fields of a row as two parallel lists and adds them to an interim table through
 * AddNew. A row can go in by itself, with a record set opened and closed around it, or through the
 * adder, which keeps its sets open until close() is called. Both ways need interim_connection to
 * be open already.
 */
#include "bridge/to_plan/Interim_Row.h"

#include "bridge/to_plan/Interim_Db.h"

namespace fw {

void Interim_Row::text(std::string name, const std::string& value) {
    // Name and value are added or left out together; a name without its value would shift every
    // later pair.
    if (!value.empty()) {
        names_.push_back(std::move(name));
        values_.emplace_back(value);
    }
}

void Interim_Row::number(std::string name, std::int16_t value) {
    if (value != 0) {
        names_.push_back(std::move(name));
        values_.emplace_back(value);
    }
}

void Interim_Row::real(std::string name, double value) {
    if (value != 0) {
        names_.push_back(std::move(name));
        values_.emplace_back(value);
    }
}

void Interim_Row::always(std::string name, ado::Variant value) {
    names_.push_back(std::move(name));
    values_.push_back(std::move(value));
}

ado::Status Interim_Row::add_through(ado::Recordset& rows) const {
    return rows.AddNew(names_, values_);
}

ado::Status Interim_Row::add_to(const std::string& table) const {
    ado::Recordset rows;
    if (const ado::Status status =
            rows.Open("select * from " + table, interim_state().interim_connection,
                      ado::adOpenDynamic, ado::adLockOptimistic);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = add_through(rows); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status Interim_Row_Adder::add(std::string_view table, const Interim_Row& row) {
    // The lookup is case-sensitive: the same table spelled in two ways would get two record sets.
    auto found = tables_.find(table);
    if (found == tables_.end()) {
        auto rows = std::make_unique<ado::Recordset>();
        if (const ado::Status status = rows->Open("select * from " + std::string(table),
                                                  interim_state().interim_connection,
                                                  ado::adOpenDynamic, ado::adLockOptimistic);
            status != ado::ok) {
            return status;
        }
        // Kept only once it is open, so after a failed open the next add for that table tries
        // again.
        found = tables_.emplace(std::string(table), std::move(rows)).first;
    }
    return row.add_through(*found->second);
}

ado::Status Interim_Row_Adder::close() {
    ado::Status first = ado::ok;
    for (auto& [table, rows] : tables_) {
        // A failure does not stop the loop; the remaining sets are still closed.
        if (const ado::Status status = rows->Close(); status != ado::ok && first == ado::ok) {
            first = status;
        }
    }
    // Emptied even after a failure; a later add() opens its table anew.
    tables_.clear();
    return first;
}

} // namespace fw
