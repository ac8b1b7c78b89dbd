/*
 * Stamps a whole read with its connection, project, scenario and the generation of the named
 * tables, and later compares that stamp with the present values to tell whether the kept rows
 * still answer.
 */
#include "bridge/to_model/Kept_Read.h"

#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>

namespace fw {

Kept_Read::Kept_Read(std::initializer_list<const char*> tables)
    : tables_(tables.begin(), tables.end()), seen_(tables_.size()) {
    for (std::string& table : tables_) {
        std::transform(table.begin(), table.end(), table.begin(),
                       [](char c) { return ascii::lower(c); });
    }
}

bool Kept_Read::current(const ado::Connection_Ref& connection, std::int32_t project,
                        std::int16_t scenario) const {
    // The weak reference locks to null once the old connection is gone, so a later connection
    // cannot pass for it, even at the same address. A null argument is refused first because it
    // would equal that null.
    if (!read_ || !connection || connection_.lock() != connection || project_ != project ||
        scenario_ != scenario) {
        return false;
    }
    for (std::size_t table = 0; table < tables_.size(); ++table) {
        if (seen_[table] != connection->generation(tables_[table])) {
            return false;
        }
    }
    return true;
}

void Kept_Read::read(const ado::Connection_Ref& connection, std::int32_t project,
                     std::int16_t scenario) {
    connection_ = connection;
    project_ = project;
    scenario_ = scenario;
    read_ = connection != nullptr;
    noted();
}

void Kept_Read::noted() {
    if (const ado::Connection_Ref connection = connection_.lock()) {
        for (std::size_t table = 0; table < tables_.size(); ++table) {
            seen_[table] = connection->generation(tables_[table]);
        }
    }
}

} // namespace fw
