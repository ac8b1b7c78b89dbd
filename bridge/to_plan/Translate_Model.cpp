/*
 * Runs the reading of a neutral text and the two steps that work on its rows as one transaction,
 * committed only when all succeed.
 */
#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Text_To_Interim.h"

namespace fw {

ado::Status read_and_translate(const std::string& text_path) {
    Interim_State& state = interim_state();
    if (!state.interim_connection) {
        (void)ado::raise(ado::err_object_not_set);
        return report_error_and_end();
    }
    // Opened before the reading, so that read_neutral_text finds a transaction in progress and
    // leaves the commit to this function.
    ado::Transaction transaction(*state.interim_connection);
    if (transaction.status() != ado::ok) {
        return report_error_and_end();
    }
    // A failure here has already been reported, so it is passed on without a second message.
    if (const ado::Status status = read_neutral_text(text_path); status != ado::ok) {
        return status;
    }
    ado::Status status = compute_outline_and_order();
    if (status == ado::ok) {
        status = resolve_branch_junctions();
    }
    if (status == end_program) {
        return status;
    }
    if (status != ado::ok || transaction.commit() != ado::ok) {
        return report_error_and_end();
    }
    return ado::ok;
}

} // namespace fw
