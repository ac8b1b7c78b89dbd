#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// The fields of one interim row to add, in order. The readers store only what an element
// gives: `text`, `number` and `real` leave out empty texts and zero numbers; `always` keeps
// whatever it is given.
class Interim_Row {
public:
    void text(std::string name, const std::string& value);
    void number(std::string name, std::int16_t value);
    void real(std::string name, double value);
    void always(std::string name, ado::Variant value);

    // Adds the row through a record set opened on its table for adding.
    [[nodiscard]] ado::Status add_through(ado::Recordset& rows) const;
    // Opens "select * from <table>" on interim_connection, adds the row and closes the set.
    [[nodiscard]] ado::Status add_to(const std::string& table) const;

private:
    // Side by side, in the order given, as AddNew takes them.
    std::vector<std::string> names_;
    std::vector<ado::Variant> values_;
};

// One record set per interim table, opened on interim_connection at the first row added to
// that table and kept for the next, so that a long list of elements prepares each insert only
// once. Tables are named as the queries name them.
class Interim_Row_Adder {
public:
    [[nodiscard]] ado::Status add(std::string_view table, const Interim_Row& row);
    // Closes every set; the first failure is answered.
    [[nodiscard]] ado::Status close();

private:
    std::map<std::string, std::unique_ptr<ado::Recordset>, std::less<>> tables_;
};

} // namespace fw
