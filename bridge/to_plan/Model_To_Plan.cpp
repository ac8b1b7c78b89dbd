// The model-to-plan conversion: reading, translating and writing in one transaction, the MPX
// file put in place only once the rows are committed.
#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/to_plan/Text_To_Interim.h"
#include "platform/common/Staged_File.h"

#include <memory>
#include <optional>

namespace fw {
namespace {

// Writes the MPX bytes into a new file beside the target, which takes the target's name only
// when the conversion has committed its rows.
ado::Status write_staged(const std::string& mpx_path, const std::string& bytes,
                         std::unique_ptr<Staged_File>& staged) {
    staged = Staged_File::create(mpx_path);
    if (staged == nullptr) {
        return ado::raise(ado::err_path_file_access,
                          "The MPX file " + mpx_path + " cannot be created.");
    }
    if (!staged->write(bytes)) {
        staged.reset();
        return ado::raise(ado::err_device_io,
                          "The MPX file " + mpx_path + " cannot be written completely.");
    }
    return ado::ok;
}

} // namespace

ado::Status convert_model_to_plan(const std::string& text_path, const std::string& mpx_path) {
    Interim_State& state = interim_state();
    if (!state.interim_connection) {
        (void)ado::raise(ado::err_object_not_set);
        return report_error_and_end();
    }
    const ado::Kept_Statements kept(state.interim_connection);
    std::optional<ado::Transaction> transaction(std::in_place, *state.interim_connection);
    if (transaction->status() != ado::ok) {
        transaction.reset();
        return report_error_and_end();
    }
    // The reading shows its own failures; the conversion then stops with nothing stored.
    if (const ado::Status read = read_neutral_text(text_path); read != ado::ok) {
        return read;
    }
    std::string mpx;
    ado::Status status = write_planning_data(mpx_path, mpx);
    std::unique_ptr<Staged_File> staged;
    if (status == ado::ok && !mpx_path.empty()) {
        status = write_staged(mpx_path, mpx, staged);
    }
    if (status == ado::ok) {
        status = transaction->commit();
    }
    if (status == ado::ok && staged != nullptr && staged->commit() != 0) {
        status = ado::raise(ado::err_path_file_access,
                            "The MPX file " + mpx_path + " cannot be put in place.");
    }
    // A new file not put in place goes with the staging.
    staged.reset();
    // Nothing of a conversion that failed stays: the rows are rolled back before anyone is told.
    transaction.reset();
    if (status == end_program) {
        return status;
    }
    if (status != ado::ok) {
        return report_error_and_end();
    }
    if (close_interim_connection() != ado::ok) {
        user().message_box(ado::err().description, "", mb_ok);
        return ado::err().number;
    }
    return ado::ok;
}

} // namespace fw
