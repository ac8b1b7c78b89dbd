#pragma once

#include <functional>
#include <string>
#include <string_view>

// Statuses of the automation members, the failure report and the fault hook of tests.
namespace visio {

enum Status : int {
    ok = 0,
    not_found = 1,        // no such item, index, name, cell or row
    invalid_argument = 2, // an argument the member does not take
    no_application = 3,   // the application is not running (or quit under the caller)
    file_error = 4,       // a file that could not be read or written
    bad_drawing = 5,      // a drawing file that is not one this layer reads
    bad_formula = 6,      // a formula that cannot be evaluated
    injected = 7,         // failed by the fault hook
};

// The failure report of the members whose failures the user hears of at once (reads of names,
// texts, counts, indexes and Version, Documents.Add of a named file, SaveAs and the row
// operations): the member, then what went wrong. Without a reporter nothing is shown.
using Reporter = std::function<void(std::string_view member, std::string_view reason)>;
void set_reporter(Reporter reporter);
void report(std::string_view member, std::string_view reason);
// The last failure reported, as "member: reason" (empty when none since the last clear), so
// that a caller can answer the place a refused drawing names after the user has seen it.
const std::string& last_failure();
void clear_last_failure();

// Fault hook: the n-th call from now of the named member ("Page.Drop", "Cell.GlueToPos", ...)
// fails with injected. One member is armed at a time; n 0 disarms.
void fail_call_at(std::string_view member, int n);
// Asked by every member first; true when this call is the one to fail.
[[nodiscard]] bool fault_hit(std::string_view member);
// How many times each member was called since the last reset, for tests that step through.
int call_count(std::string_view member);
void reset_call_counts();

} // namespace visio
