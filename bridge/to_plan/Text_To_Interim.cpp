#include "bridge/to_plan/Text_To_Interim.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Neutral_Text_Reading.h"
#include "bridge/to_plan/Pool_Readers.h"
#include "bridge/to_plan/Scenario_Readers.h"

namespace fw {
namespace {

constexpr std::string_view reading_title = "IDEF3 to Project 2000";
constexpr std::string_view header_words = "Tellum Neutral Text";
constexpr int pointer_arrow = 1;
constexpr std::string_view ostn_words = "OSTN List";

} // namespace

ado::Status open_neutral_text(Neutral_Text_Reading& text, const std::string& path) {
    ado::Status status = text.open(path);
    if (status == ado::ok && !text.at_end()) {
        status = text.next_line("the header line");
    } else if (status == ado::ok) {
        status = ado::err_input_past_end;
    }
    if (status != ado::ok) {
        // A file past the readers' limits is told with the limit it passed.
        user().message_box(status == ado::err_overflow ? ado::err().description
                                                       : "cannot open the kalvex input text file",
                           reading_title, mb_ok | mb_icon_critical);
        return end_program;
    }
    if (text.current_line().find(header_words) == std::string::npos) {
        user().message_box("Kalvex input text file is not valid", reading_title,
                           mb_ok | mb_icon_critical);
    }
    return ado::ok;
}

namespace {

ado::Status read_blocks(Neutral_Text_Reading& text) {
    Pool_Reading reading{text, {}};
    using Reader = ado::Status (*)(Pool_Reading&);
    constexpr Reader readers[] = {read_project_summary, read_process_pool, read_object_pool,
                                  read_state_pool,      read_fact_pool,    read_property_pool,
                                  read_misc_pools,      read_scenario_list};
    for (const Reader reader : readers) {
        if (const ado::Status status = reader(reading); status != ado::ok) {
            return status;
        }
    }
    // A text without an OSTN List ends here; the words anywhere in a line will do.
    while (text.current_line().find(ostn_words) == std::string::npos) {
        if (text.at_end()) {
            return ado::ok;
        }
        if (const ado::Status status = text.next_line("the OSTN List"); status != ado::ok) {
            return status;
        }
    }
    return read_ostn_list(reading);
}

} // namespace

ado::Status read_neutral_text_blocks(Neutral_Text_Reading& text) {
    const ado::Status status = read_blocks(text);
    // A database failure says where in the text the reading stopped, as a failure of the text
    // itself does.
    return status == ado::ok || status == end_program ? status : text.locate(status);
}

ado::Status report_error_and_end() {
    user().set_mouse_pointer(pointer_arrow);
    user().message_box(ado::err().description, "IDEF3 to Project", mb_ok | mb_icon_critical);
    return end_program;
}

ado::Status read_neutral_text(const std::string& path) {
    Interim_State& state = interim_state();
    if (!state.interim_connection) {
        (void)ado::raise(ado::err_object_not_set);
        return report_error_and_end();
    }
    Neutral_Text_Reading text;
    if (const ado::Status status = open_neutral_text(text, path); status != ado::ok) {
        return status;
    }
    // Inside a conversion's own transaction the reading is one of its steps, and the conversion
    // commits or rolls back.
    if (state.interim_connection->in_transaction()) {
        const ado::Status status = read_neutral_text_blocks(text);
        if (status != ado::ok && status != end_program) {
            report_error();
        }
        return status;
    }
    ado::Transaction transaction(*state.interim_connection);
    if (transaction.status() != ado::ok) {
        report_error();
        return transaction.status();
    }
    const ado::Status status = read_neutral_text_blocks(text);
    if (status == end_program) {
        return status;
    }
    if (status != ado::ok) {
        // Nothing of a text read in part stays: the transaction is rolled back on return.
        report_error();
        return status;
    }
    if (transaction.commit() != ado::ok) {
        return report_error_and_end();
    }
    return ado::ok;
}

} // namespace fw
