// The pieces of the database import that read a planning database's tasks, start date and
// resources.
#include "database/Qx_ODBC_Import.h"

#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Unknown.h"

namespace {

constexpr int kGlossaryTooLong = 8;
constexpr int kNoSuchItem = 15;
constexpr std::string_view kNotesMarker = "\\viewkind4\\uc1\\pard\\f0\\fs";
// The marker, two digits of font size and a blank.
constexpr std::size_t kNotesBodyOffset = 28;
constexpr std::string_view kParagraph = "\\par";
constexpr std::string_view kSimulationUse = "@Simulation Information";
constexpr std::string_view kProjectEntity = "Project_Entity";

// Takes the digits 0-9 and the capitals A-F; a lower-case letter gives -1 like any other
// character, so "3c" is refused where "3C" is read.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

} // namespace

// Does nothing by default, so a format reader overrides it only when its planning kinds have
// details beyond the description.
void Qx_ODBC_Import::read_class_details_alt(Qx_Pool_Item& /*item*/, std::int32_t /*key*/) {}

// Joins two digits into one byte, the first as the high half: "5C" gives 5 * 16 + 12 = 92, the
// backslash. The result lies in 0..255, which leaves -1 free to mean a bad pair.
int Qx_ODBC_Import::hex_pair_value(std::string_view text) {
    if (text.size() != 2) {
        return -1;
    }
    const int high = hex_digit(text[0]);
    const int low = hex_digit(text[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Works in two passes: the hexadecimal pairs become bytes, then the text is cut out of the decoded
// RTF. An empty result means there is no text to take, while nothing at all means the input was
// bad; planning_description_text reports only the second.
std::optional<std::string> Qx_ODBC_Import::task_notes_text(std::string_view hex) {
    std::string decoded;
    // Steps by whole pairs, so a single digit left over at the end is ignored and does not count
    // as bad.
    for (std::size_t at = 0; at + 2 <= hex.size(); at += 2) {
        const int value = hex_pair_value(hex.substr(at, 2));
        if (value < 0) {
            return std::nullopt;
        }
        // Zero bytes are left out of the decoded text, so the searches below never meet one.
        if (value != 0) {
            decoded += static_cast<char>(value);
        }
    }
    const std::size_t marker = decoded.find(kNotesMarker);
    const std::size_t end = decoded.rfind('}');
    // The last test keeps the subtraction below from wrapping round: the closing brace must not
    // stand before the place where the body starts. With the marker at 100 the body starts at 128,
    // so a last brace at 120 gives an empty text.
    if (marker == std::string::npos || end == std::string::npos ||
        end < marker + kNotesBodyOffset) {
        return std::string();
    }
    const std::string body =
        decoded.substr(marker + kNotesBodyOffset, end - (marker + kNotesBodyOffset));
    std::string text;
    std::size_t cut = 0;
    for (std::size_t p = body.find(kParagraph); p != std::string::npos && p > 0;
         p = body.find(kParagraph, cut)) {
        // Appends the stretch from the previous cut up to this mark and moves the cut behind the
        // mark, so the marks themselves never reach the text. Nothing is put in their place.
        text += body.substr(cut, p - cut);
        cut = p + kParagraph.size();
    }
    return text;
}

std::string Qx_ODBC_Import::start_date_description(std::string_view dates) {
    return "Type:  Integer\r\nValue\r\n" + std::string(dates) +
           "\r\nEnd  Value\r\nDescription\r\nEnd  Description";
}

std::string Qx_ODBC_Import::resource_simulation_text(std::string_view name) {
    return "Sim_Widget\r\nAlias:  " + std::string(name) +
           "\r\nIcon:  1\r\nEnd  Sim_Widget\r\nSim_Shared\r\nQuantity:  1\r\nEnd Sim_Shared";
}

// Runs in two passes over the same pool: the rows first make or find the items and pair them with
// their keys, then the details pass looks those pairs up. The pairs must therefore be filled
// before read_planning_pool_details starts.
void Qx_ODBC_Import::read_planning_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                        const Qx_Import_Name_List& names,
                                        std::string_view kind_word, const char* operation) {
    job_status_.set_operation(operation);
    tables_.show_counts();
    // The plan's number goes into the statements below. When the version text is no usable number,
    // project_version has already stopped the read with a message, so this simply leaves.
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan || tables_.halted()) {
        return;
    }
    const bool objects = kind_word == "Object";
    stream_.reset_statement();
    if (kind_word == "Process") {
        stream_ << "SELECT TASK_UID, TASK_NAME FROM MSP_TASKS WHERE TASK_UID > 0 AND PROJ_ID = "
                << *plan << " ORDER BY TASK_UID";
    } else if (kind_word == "Property") {
        stream_ << "SELECT PROJ_INFO_START_DATE FROM MSP_PROJECTS WHERE PROJ_ID = " << *plan;
    } else if (objects) {
        // The resource's RES_UID follows its name: assignments name resources by it.
        stream_ << "SELECT RES_NAME, RES_UID FROM MSP_RESOURCES WHERE RES_ID > 0 AND PROJ_ID = "
                << *plan << " ORDER BY RES_UID";
    } else {
        // Any other kind word ends here, before a statement is run or a detail read.
        return;
    }
    // The table name passed here only words the message of a failed read; it has to follow the
    // same choice of kind as the statement above.
    auto result = tables_.run_select(kind_word == "Process" ? "MSP_TASKS"
                                     : objects              ? "MSP_RESOURCES"
                                                            : "MSP_PROJECTS");
    if (result) {
        // Halting is checked before each row, so a user's abort or a stopped read takes effect
        // between rows.
        for (std::size_t row = 0; row < result->row_count() && !tables_.halted(); ++row) {
            read_pool_items_by_kind(*result, row, pool, pairs, names);
        }
        if (objects && !tables_.halted()) {
            // One past the last row: the reader makes the plan's entity object there.
            read_pool_items_by_kind(*result, result->row_count(), pool, pairs, names);
        }
    }
    // Releases the rows before the details pass, which runs statements of its own on the same
    // stream.
    result.reset();
    read_planning_pool_details(pool, kind_word, pairs);
}

// Walks the whole pool, not just the items of this import; read_planning_item_details leaves those
// without a paired key alone.
void Qx_ODBC_Import::read_planning_pool_details(Qx_Pool& pool, std::string_view kind_word,
                                                Qx_Import_Pair_List& pairs) {
    auto items = pool.make_item_list(false, nullptr);
    if (!items) {
        return;
    }
    for (Qx_List_Iterator it(*items); !it.at_end() && !tables_.halted(); it.next_item()) {
        auto* item = element_as<Qx_Pool_Item>(it.current_item());
        if (item == nullptr) {
            continue;
        }
        read_planning_item_details(*item, kind_word, pairs);
        if (auto* unknown = element_as<Qx_Unknown>(item)) {
            // The reference is added before the item goes into the session's list of unknowns.
            unknown->add_reference();
            import_info_.unknowns.append(unknown);
        }
        // Counts the item even when it had no key, so the record count here follows the pool's
        // items and not the rows read.
        tables_.next_record();
    }
}

void Qx_ODBC_Import::read_planning_item_details(Qx_Pool_Item& item, std::string_view kind_word,
                                                const Qx_Import_Pair_List& pairs) {
    // Turns the item's id back into the key its row had. Zero means no such key is on record, and
    // the item stays as it is.
    const std::int32_t key = pairs.old_number_for(item.id());
    if (key == 0) {
        return;
    }
    read_planning_description(item, kind_word, key);
    read_class_details_alt(item, key);
    // The rest concerns resources only. Halting is tested again because reading the description or
    // the class details may have stopped the import.
    if (kind_word != "Object" || tables_.halted()) {
        return;
    }
    const std::string use_name(kSimulationUse);
    const Qx_Ref<Qx_Property_Use> use =
        project_.create_property_use_for(item, use_name.c_str(), nullptr);
    if (!use) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        return;
    }
    // The plan's entity object gets the property use too, but keeps its value text: the widget
    // text with the item's name as alias is for resources.
    if (const Qx_Ref<Qx_Glossary> glossary = use->value_glossary()) {
        if (item.name() != kProjectEntity) {
            glossary->replace_text(resource_simulation_text(item.name()));
        }
    }
    tables_.copy_attachment_information(item, *use, std::string());
}

void Qx_ODBC_Import::read_planning_description(Qx_Pool_Item& item, std::string_view kind_word,
                                               std::int32_t key) {
    const std::string text = planning_description_text(item, kind_word, key);
    // After a halt the text may be empty merely because the read failed, so it must not be merged
    // into the item's description.
    if (!tables_.halted()) {
        merge_description_alt(item, text);
    }
}

std::string Qx_ODBC_Import::planning_description_text(Qx_Pool_Item& item,
                                                      std::string_view kind_word,
                                                      std::int32_t key) {
    // Properties are recognised by the item's type and processes by the kind word; other items get
    // an empty description without a statement being run.
    const bool property = is_element<Qx_Property>(&item);
    if (!property && kind_word != "Process") {
        return {};
    }
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan || tables_.halted()) {
        return {};
    }
    stream_.reset_statement();
    if (property) {
        stream_ << "SELECT PROJ_INFO_START_DATE FROM MSP_PROJECTS WHERE PROJ_ID = " << *plan;
    } else {
        stream_ << "SELECT TASK_RTF_NOTES FROM MSP_TASKS WHERE TASK_UID = " << key
                << " AND PROJ_ID = " << *plan;
    }
    const std::string_view table = property ? "MSP_PROJECTS" : "MSP_TASKS";
    auto result = tables_.run_select(table);
    if (!result) {
        return {};
    }
    std::string text;
    if (property) {
        std::string dates;
        // The cells are joined without a separator, and one missing cell gives up the whole text.
        // With no rows the description is still built, around an empty value.
        for (std::size_t row = 0; row < result->row_count(); ++row) {
            const auto cell = tables_.cell_text(*result, table, row, 0);
            if (!cell) {
                return {};
            }
            dates += *cell;
        }
        text = start_date_description(dates);
    } else if (result->row_count() == 1) {
        const auto cell = tables_.cell_text(*result, table, 0, 0);
        if (!cell) {
            return {};
        }
        // Bad notes cost this task its description but do not stop the import: the message goes in
        // through add_message, not stop_read, so halted() stays as it was and the next item is
        // read.
        const auto notes = task_notes_text(*cell);
        if (!notes) {
            tables_.add_message(
                Qx_ODBC_Tables::stopped_read_code,
                ("Table MSP_TASKS, task " + std::to_string(key) +
                 ": the notes are not hexadecimal digits; the description stays empty.")
                    .c_str(),
                1);
            return {};
        }
        text = *notes;
    }
    // Too long a text is reported but still returned uncut.
    if (text.size() > Qx_Glossary::text_limit) {
        tables_.add_message(kGlossaryTooLong, nullptr, 1);
    }
    return text;
}
