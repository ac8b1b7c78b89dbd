/*
 * Reads the project summary and the pools of the neutral text line by line and stores them in the
 * interim database. Processes, objects and facts share one loop, steered by a Family, that fills
 * an Item and adds it as a row; the other pools are gathered as whole texts for the Misc table.
 * Each step goes on from the line where the last one stopped, so the readers must follow the order
 * of the text. read_project_summary adds the row that read_property_pool may update, and
 * read_state_pool adds the row that read_misc_pools completes.
 */
#include "bridge/to_plan/Pool_Readers.h"

#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Interim_Row.h"
#include "bridge/to_plan/Neutral_Text_Reading.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Vb_Text.h"
#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fw {
namespace {

// Serves both the number in an item's header and the ID line of a process, so a change affects the
// two.
constexpr std::size_t header_length = 4;
constexpr std::size_t name_length = 250;
constexpr std::size_t creator_length = 100;
constexpr std::size_t date_length = 25;
constexpr std::size_t ref_length = 250;
constexpr std::size_t type_length = 25;
constexpr std::size_t summary_length = 100;
constexpr std::size_t key_start = 3;
constexpr std::size_t block_limit = 64000;
constexpr std::int16_t fix_cost_accrual = 2;
constexpr std::int16_t overtime_rate = 15;
constexpr std::int16_t standard_rate = 10;
constexpr std::string_view empty_property_pool = "No peoperty pool";
constexpr std::string_view crlf = "\r\n";
constexpr std::string_view reading_title = "IDEF3 to Project 2000";

using Row = Interim_Row;

// An empty text answers false, even for an empty part, because the search then ends where it
// began. The callers here look for fixed parts that are not empty.
bool contains_ignoring_case(std::string_view text, std::string_view part) {
    const auto found =
        std::search(text.begin(), text.end(), part.begin(), part.end(),
                    [](char a, char b) { return ascii::lower(a) == ascii::lower(b); });
    return found != text.end();
}

// With equal lengths, being contained can only mean being equal, so the search above does the
// whole comparison.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && contains_ignoring_case(a, b);
}

// The value of the next line, read as a key line.
ado::Status next_value(Neutral_Text_Reading& text, std::string_view expected, std::size_t length,
                       std::string& out) {
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    out = line_value(text.current_line(), key_start, length);
    return ado::ok;
}

// One process, object or fact while its lines are read. The members a family does not read keep
// their defaults, and store_item leaves them out of its row.
struct Item {
    std::int16_t num = 0;
    std::string name;
    std::string creator;
    std::string date_created;
    std::string last_modified;
    std::string glossary;
    std::string note_list;
    std::string source_list;
    std::string property_list;
    std::int16_t id = 0;
    std::string ref;
    double quantity = 0;
    std::string alias;
    std::string tellum_type;
    std::string kalvex_type;
    std::string object_occ_list;
    std::string fact_list;
    std::string constraint_list;
};

enum class Kind { process, object, fact };

// What differs between the three item pools. Opener and closer are compared with whole lines, so
// the two blanks after "End" count; `word` serves the messages only, and `table` is where
// store_item adds the row.
struct Family {
    Kind kind;
    std::string_view word;
    std::string_view opener;
    std::string_view closer;
    std::string_view table;
};

constexpr Family process_family{Kind::process, "process", "Process Pool", "End  Process Pool",
                                "Activity_Pool"};
constexpr Family object_family{Kind::object, "object", "Object Pool", "End  Object Pool",
                               "Object_Pool"};
constexpr Family fact_family{Kind::fact, "fact", "Fact Pool", "End  Fact Pool", "Fact_Pool"};

// Expects the header to be the current line already, read by read_pool or read_next_header, and
// leaves the last-modified line as the current one. A name is checked as soon as it is read, so
// the user hears of a bad one before the rest of the item is looked at.
ado::Status read_header_lines(Neutral_Text_Reading& text, const Family& family, Item& item) {
    const std::string number = line_value(text.current_line(), 1, header_length);
    // Tested ahead of to_int16 so that a line which is no header at all is answered with what was
    // expected in its place and not as a bad number.
    if (!vb_text::is_numeric(std::string_view(number))) {
        return text.fail(ado::err_type_mismatch, "expected a " + std::string(family.word) +
                                                     " header (a kind, two blanks "
                                                     "and a number) or \"" +
                                                     std::string(family.closer) + "\", found \"" +
                                                     text.current_line() + "\".");
    }
    if (const ado::Status status =
            text.to_int16(number, std::string(family.word) + " number", item.num);
        status != ado::ok) {
        return status;
    }
    const std::string expected =
        "the lines of " + std::string(family.word) + " " + std::to_string(item.num);
    if (const ado::Status status = next_value(text, expected, name_length, item.name);
        status != ado::ok) {
        return status;
    }
    // Processes and objects have different name rules; the names of facts are not checked.
    if (family.kind == Kind::process) {
        if (const ado::Status status = check_uob_name(item.name); status != ado::ok) {
            return status;
        }
    } else if (family.kind == Kind::object) {
        if (const ado::Status status = check_object_name(item.name); status != ado::ok) {
            return status;
        }
    }
    ado::Status status = next_value(text, expected, creator_length, item.creator);
    if (status == ado::ok) {
        status = next_value(text, expected, date_length, item.date_created);
    }
    if (status == ado::ok) {
        status = next_value(text, expected, date_length, item.last_modified);
    }
    return status;
}

// Quantity and Alias from the lines of an object's property list, gathered just before the
// list's closer (the current line).
ado::Status scan_property_lines(Neutral_Text_Reading& text, Item& item) {
    const std::string& lines = item.property_list;
    long line_number = text.line_number();
    for (std::size_t at = lines.find(crlf); at != std::string::npos;
         at = lines.find(crlf, at + crlf.size())) {
        --line_number;
    }
    for (std::size_t start = 0; start < lines.size(); ++line_number) {
        // Relies on every gathered line ending in a line break, the last one included; without it
        // `end` would be npos and the length would reach past the text.
        const std::size_t end = lines.find(crlf, start);
        const std::string_view line(lines.data() + start, end - start);
        start = end + crlf.size();
        const std::size_t pair = line.find("  ");
        if (pair == std::string_view::npos) {
            continue;
        }
        // The value is what follows the first two blanks: "Quantity:  4" is split at position 9
        // and gives "4". Quantity must be the whole key, while "Alias:" may stand anywhere in the
        // line. When a key comes twice, the later line wins.
        if (line.substr(0, pair) == "Quantity:") {
            if (const ado::Status status = text.to_double(
                    line.substr(pair + 2), "the quantity of object " + std::to_string(item.num),
                    item.quantity, line_number);
                status != ado::ok) {
                return status;
            }
        } else if (line.find("Alias:") != std::string_view::npos) {
            item.alias = std::string(line.substr(pair + 2));
        }
    }
    return ado::ok;
}

ado::Status read_lists(Neutral_Text_Reading& text, const Family& family, Item& item) {
    struct List {
        std::string_view opener;
        std::string_view closer;
        std::string* into;
    };
    // In the order the lists have in the text. The property list must stay last, because
    // scan_property_lines counts back from its closer as the current line.
    const List lists[] = {{"  Glossary", "  End  Glossary", &item.glossary},
                          {"  Note List", "  End  Note List", &item.note_list},
                          {"  Source List", "  End  Source List", &item.source_list},
                          {"  Property List", "  End  Property List", &item.property_list}};
    for (const List& list : lists) {
        if (const ado::Status status = text.collect_block(list.opener, list.closer, *list.into);
            status != ado::ok) {
            return status;
        }
    }
    // A glossary of one empty line arrives as a bare line break and counts as none for processes
    // and objects. Facts keep it as it was gathered.
    if (family.kind != Kind::fact && item.glossary == crlf) {
        item.glossary.clear();
    }
    if (family.kind == Kind::object) {
        return scan_property_lines(text, item);
    }
    return ado::ok;
}

// Called for processes and objects only; a fact has no such lines. Processes have an ID and a
// reference here, objects their two types.
ado::Status read_after_property_list(Neutral_Text_Reading& text, const Family& family, Item& item) {
    const std::string expected = "the lines after the property list of " +
                                 std::string(family.word) + " " + std::to_string(item.num);
    if (family.kind == Kind::process) {
        std::string id;
        if (const ado::Status status = next_value(text, expected, header_length, id);
            status != ado::ok) {
            return status;
        }
        // A blank ID line is allowed and leaves the ID at 0; anything else must be a number that
        // fits 16 bits.
        if (!id.empty()) {
            if (const ado::Status status =
                    text.to_int16(id, "the ID of process " + std::to_string(item.num), item.id);
                status != ado::ok) {
                return status;
            }
        }
        return next_value(text, expected, ref_length, item.ref);
    }
    if (const ado::Status status = next_value(text, expected, type_length, item.tellum_type);
        status != ado::ok) {
        return status;
    }
    return next_value(text, expected, type_length, item.kalvex_type);
}

// Only processes and objects have these three lists; read_item finishes a fact before it would
// come here.
ado::Status read_elaboration(Neutral_Text_Reading& text, Item& item) {
    ado::Status status = text.collect_block(
        "    Object Occurrence List", "    End  Object Occurrence List", item.object_occ_list);
    if (status == ado::ok) {
        status = text.collect_block("    Fact List", "    End  Fact List", item.fact_list);
    }
    if (status == ado::ok) {
        status = text.collect_block("    Constraint List", "    End  Constraint List",
                                    item.constraint_list);
    }
    return status;
}

// An item with number 0, or any item while the project number is 0, is passed over without a
// failure, so the reading of the text goes on. Facts get just the common columns.
ado::Status store_item(const Family& family, const Item& item) {
    const std::int16_t project = interim_state().planning_project_id;
    if (item.num == 0 || project == 0) {
        return ado::ok;
    }
    Row row;
    row.always("Num", ado::Variant(item.num));
    row.always("Msp_ProjID", ado::Variant(project));
    row.text("Name", item.name);
    row.text("Creator", item.creator);
    row.text("Date_Created", item.date_created);
    row.text("Last_Modified", item.last_modified);
    row.text("Glossary", item.glossary);
    row.text("Note_List", item.note_list);
    row.text("Source_List", item.source_list);
    row.text("Property_List", item.property_list);
    if (family.kind == Kind::process) {
        row.number("ID", item.id);
        row.text("Ref", item.ref);
    }
    if (family.kind == Kind::object) {
        row.real("Quantity", item.quantity);
        row.text("Alias", item.alias);
        row.text("Tellum_Type", item.tellum_type);
        row.text("Kalvex_Type", item.kalvex_type);
    }
    if (family.kind != Kind::fact) {
        row.text("Object_Occ_List", item.object_occ_list);
        row.text("Fact_List", item.fact_list);
        row.text("Constraint_List", item.constraint_list);
    }
    return row.add_to(std::string(family.table));
}

// At an item's last trailing line: answers in `done` whether it is the pool's closer, else
// reads the next item's header. The pool's closer in the header's place means that the line
// before it stood where the closer belongs (an extra line after the item's end): that line is
// the one the failure quotes.
ado::Status read_next_header(Neutral_Text_Reading& text, const Family& family, bool& done) {
    done = text.current_line() == family.closer;
    if (done) {
        return ado::ok;
    }
    // Kept before reading on, because only the next line shows whether this one was out of place;
    // by then the reading has moved past it.
    const long stray_line = text.line_number();
    const std::string stray = text.current_line();
    if (const ado::Status status =
            text.next_line("the header of the next " + std::string(family.word));
        status != ado::ok) {
        return status;
    }
    // Any other line is taken for a header here; read_header_lines tests whether it holds a
    // number.
    if (text.current_line() != family.closer) {
        return ado::ok;
    }
    return text.fail_at(stray_line, ado::err_type_mismatch,
                        "expected \"" + std::string(family.closer) + "\" (no " +
                            std::string(family.word) + " follows), found \"" + stray + "\".");
}

// Reads `count` lines after an item's last list, then the pool's closer or the next header.
ado::Status read_item_end(Neutral_Text_Reading& text, const Family& family, int count, bool& done) {
    const std::string expected =
        "the end of the " + std::string(family.word) + " or \"" + std::string(family.closer) + "\"";
    // Only the last of these lines is looked at, by read_next_header; the others are skipped
    // whatever they hold. For a fact, with two lines, the first is skipped and the second is
    // either the pool's closer or the line before the next header.
    for (int i = 0; i < count; ++i) {
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
    }
    return read_next_header(text, family, done);
}

// Starts with the item's header as the current line and ends on the next header, or on the pool's
// closer with `done` set. The three families store their row at different points of their end,
// which decides whether a failure of the text or of the database is met first.
ado::Status read_item(Neutral_Text_Reading& text, const Family& family, bool& done) {
    Item item;
    if (const ado::Status status = read_header_lines(text, family, item); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = read_lists(text, family, item); status != ado::ok) {
        return status;
    }
    if (family.kind == Kind::fact) {
        constexpr int fact_trailing_lines = 2;
        ado::Status status = read_item_end(text, family, fact_trailing_lines, done);
        // A fact is stored only after the line behind its end has been read, so a misplaced line
        // there is answered before the row is tried.
        return status == ado::ok ? store_item(family, item) : status;
    }
    if (const ado::Status status = read_after_property_list(text, family, item);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = read_elaboration(text, item); status != ado::ok) {
        return status;
    }
    constexpr int trailing_lines = 3;
    if (family.kind == Kind::process) {
        // A process is stored before its closing lines are read, so a database failure comes ahead
        // of any fault in those lines.
        if (const ado::Status status = store_item(family, item); status != ado::ok) {
            return status;
        }
        return read_item_end(text, family, trailing_lines, done);
    }
    // An object's row is stored after its closing lines are read, but before the next header.
    const std::string expected = "the end of the object or \"" + std::string(family.closer) + "\"";
    // Reads the same number of lines as read_item_end does for a process, but apart from it,
    // because the row has to be stored between these lines and the next header.
    for (int i = 0; i < trailing_lines; ++i) {
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
    }
    if (const ado::Status status = store_item(family, item); status != ado::ok) {
        return status;
    }
    return read_next_header(text, family, done);
}

ado::Status read_pool(Pool_Reading& reading, const Family& family) {
    Neutral_Text_Reading& text = reading.text;
    if (const ado::Status status = text.skip_to_line(family.opener); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = text.next_line("the first " + std::string(family.word) +
                                                  " or \"" + std::string(family.closer) + "\"");
        status != ado::ok) {
        return status;
    }
    // The first header follows the opener directly, without the lines that part later items. A
    // closer in its place means an empty pool, which is no failure and stores nothing.
    bool done = text.current_line() == family.closer;
    while (!done) {
        if (const ado::Status status = read_item(text, family, done); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// Says where a pool block past the limit was cut; the reading goes on.
void report_cut(const Neutral_Text_Reading& text, std::string_view pool) {
    user().message_box(std::string(pool) + " is longer than " + std::to_string(block_limit) +
                           " characters: only its lines up to line " +
                           std::to_string(text.line_number()) + " are kept.",
                       reading_title, mb_ok | mb_icon_exclamation);
}

// Gathers the lines of a pool block up to its closer, cut after the line that passes the
// limit. `on_line` sees every line kept.
template <typename On_Line>
ado::Status collect_pool(Neutral_Text_Reading& text, std::string_view pool, std::string& out,
                         On_Line on_line) {
    // Puts two blanks after "End", as the text has them: "State Pool" is closed by "End  State
    // Pool".
    const std::string closer = "End  " + std::string(pool);
    out.clear();
    if (const ado::Status status = text.skip_to_line(pool); status != ado::ok) {
        return status;
    }
    const std::string expected = "the line \"" + closer + "\"";
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    while (text.current_line() != closer) {
        // Runs before the line is added, and a failure from it ends the gathering with the lines
        // so far in `out`.
        if (const ado::Status status = on_line(text.current_line()); status != ado::ok) {
            return status;
        }
        out += text.current_line();
        out += crlf;
        // Tested after adding, so the line that passes the limit is kept whole: 63990 characters
        // and a line of 20 with its line break make 64012. The reading then stands in the middle
        // of the pool, and `on_line` does not see the remaining lines.
        if (out.size() > block_limit) {
            report_cut(text, pool);
            return ado::ok;
        }
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

ado::Status collect_pool(Neutral_Text_Reading& text, std::string_view pool, std::string& out) {
    return collect_pool(text, pool, out, [](const std::string&) { return ado::ok; });
}

// Needs the project's row, which read_project_summary adds; there is no test for an empty record
// set here. The date is handed over as the text of its line.
ado::Status store_start_date(const std::string& date) {
    ado::Recordset project;
    if (const ado::Status status = project.Open(
            "select * from MSP_PROJECTS Where PROJ_ID = " +
                std::to_string(interim_state().planning_project_id),
            interim_state().interim_connection, ado::adOpenDynamic, ado::adLockOptimistic);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = project.set("PROJ_OPT_DEF_START_TIME", ado::Variant(date));
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = project.Update(); status != ado::ok) {
        return status;
    }
    return project.Close();
}

// Goes through the names of all projects and lengthens `name` whenever it meets an equal one;
// later rows are compared with the lengthened name. For project 7, a row "Plan" turns "Plan" into
// "Plan(7)", and a later row "Plan(7)" makes it "Plan(7)(7)". The caller never passes an empty
// name, so a row with a Null name does not match.
ado::Status extend_duplicate_name(std::string& name) {
    ado::Recordset projects;
    if (const ado::Status status =
            projects.Open("select * from MSP_PROJECTS", interim_state().interim_connection,
                          ado::adOpenDynamic, ado::adLockOptimistic);
        status != ado::ok) {
        return status;
    }
    const std::string suffix = "(" + std::to_string(interim_state().planning_project_id) + ")";
    for (; !projects.Eof();) {
        ado::Variant existing;
        if (const ado::Status status = projects.get("PROJ_NAME", existing); status != ado::ok) {
            return status;
        }
        // Compared letter for letter: the database's own comparison ignores case.
        if (existing.text_or_empty() == name) {
            name += suffix;
        }
        if (const ado::Status status = projects.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    return projects.Close();
}

} // namespace

// The user is told here, so the answer is end_program and not an error number; the readers pass it
// up unchanged and the reading stops.
ado::Status check_uob_name(std::string_view name) {
    if (name.find('"') == std::string_view::npos) {
        return ado::ok;
    }
    user().message_box("Ferrowind requires that UOB names do not have double quotes.  Please "
                       "change '" +
                           std::string(name) + "'.",
                       "IDEF3 to Project", mb_ok | mb_icon_critical);
    restore_mouse_pointer();
    return end_program;
}

// Commas matter because write_resource puts the name between the commas of an MPX record, where
// one more would shift the fields after it. The comma is tested first, so a name with both
// characters gets the message about commas.
ado::Status check_object_name(std::string_view name) {
    std::string message;
    if (name.find(',') != std::string_view::npos) {
        message = "Ferrowind requires that Object names do not have commas.  Please change '";
    } else if (name.find('"') != std::string_view::npos) {
        message = "Ferrowind requires that UOB names do not have double quotes.  Please change '";
    } else {
        return ado::ok;
    }
    user().message_box(message + std::string(name) + "'.", reading_title, mb_ok | mb_icon_critical);
    restore_mouse_pointer();
    return end_program;
}

void restore_mouse_pointer() {
    user().set_mouse_pointer(pointer_default);
}

// Takes the values by the position of their lines, not by their keys: two lines are skipped, then
// five values follow in a fixed order. A text with one line more or less would put values into the
// wrong columns.
ado::Status read_project_summary(Pool_Reading& reading) {
    Neutral_Text_Reading& text = reading.text;
    const std::string_view expected = "the lines of the Project Summary";
    std::string author;
    std::string company;
    std::string name;
    std::string created;
    std::string saved;
    ado::Status status = text.next_line(expected);
    if (status == ado::ok) {
        status = text.next_line(expected);
    }
    // The order of the list is the order of the lines. After a failure the remaining rounds do
    // nothing.
    for (std::string* value : {&author, &company, &name, &created, &saved}) {
        if (status == ado::ok) {
            status = next_value(text, expected, summary_length, *value);
        }
    }
    if (status == ado::ok) {
        status = text.next_line(expected);
    }
    if (status == ado::ok) {
        status = text.next_line("the line \"  End  Description\"");
    }
    std::string description;
    // The line before the description has been skipped, so the current line is its first line or
    // already its end. An empty description therefore stays empty, and no length limit applies
    // here.
    while (status == ado::ok && text.current_line() != "  End  Description") {
        description += text.current_line();
        description += crlf;
        status = text.next_line("the line \"  End  Description\"");
    }
    std::string properties;
    if (status == ado::ok) {
        status = text.collect_block("  Property List", "  End  Property List", properties);
    }
    if (status != ado::ok) {
        return status;
    }
    // Set before the names are compared, so that a second unnamed project gets a suffix too: with
    // "Project 1" taken, project 2 becomes "Project 1(2)".
    if (name.empty()) {
        name = "Project 1";
    }
    Interim_State& state = interim_state();
    // When the database is to be overwritten, the name is kept as the text gives it, without
    // looking at other projects.
    if (!state.overwrite_database) {
        if (const ado::Status extended = extend_duplicate_name(name); extended != ado::ok) {
            return extended;
        }
    }
    Row row;
    row.always("PROJ_ID", ado::Variant(state.planning_project_id));
    row.always("PROJ_NAME", ado::Variant(name));
    row.text("PROJ_PROP_AUTHOR", author);
    row.text("PROJ_PROP_COMPANY", company);
    row.text("PROJ_CREATION_DATE", created);
    row.text("PROJ_LAST_SAVED", saved);
    row.text("PROJ_PROP_SUBJECT", description);
    row.text("Qx3_PROJ_PROPERTY_LIST", properties);
    row.text("PROJ_DATA_SOURCE", state.data_source_path);
    row.always("PROJ_OPT_DEF_FIX_COST_ACCRUAL", ado::Variant(fix_cost_accrual));
    row.always("PROJ_OPT_DEF_OVT_RATE", ado::Variant(overtime_rate));
    row.always("PROJ_OPT_DEF_STD_RATE", ado::Variant(standard_rate));
    return row.add_to("MSP_PROJECTS");
}

ado::Status read_process_pool(Pool_Reading& reading) {
    return read_pool(reading, process_family);
}

ado::Status read_object_pool(Pool_Reading& reading) {
    return read_pool(reading, object_family);
}

ado::Status read_fact_pool(Pool_Reading& reading) {
    return read_pool(reading, fact_family);
}

// Adds the project's row to Misc, which read_misc_pools later looks up and fills. It therefore has
// to run first; without the row the texts of the other pools would not be stored.
ado::Status read_state_pool(Pool_Reading& reading) {
    std::string body;
    if (const ado::Status status = collect_pool(reading.text, "State Pool", body);
        status != ado::ok) {
        return status;
    }
    const std::int16_t project = interim_state().planning_project_id;
    // Tested only after the pool has been read, so the text has moved on past it even when nothing
    // is stored.
    if (project == 0) {
        return ado::ok;
    }
    Row row;
    row.always("Msp_ProjID", ado::Variant(project));
    row.text("State_Pool", body);
    return row.add_to("Misc");
}

// Gathers the pool's text for read_misc_pools and watches its lines for the project's start date.
// The watch moves in three steps: a line naming the Start Date property, then a line "Value", then
// a line that is a date. Lines that do not fit leave the step as it is, so others may stand
// between them.
ado::Status read_property_pool(Pool_Reading& reading) {
    int start_date_state = 0;
    constexpr int name_seen = 1;
    constexpr int value_seen = 2;
    constexpr int stored = 3;
    return collect_pool(
        reading.text, "Property Pool", reading.property_pool_text,
        [&](const std::string& line) -> ado::Status {
            if (start_date_state == 0 && contains_ignoring_case(line, "Name:  Start Date")) {
                start_date_state = name_seen;
            }
            if (start_date_state == name_seen && equals_ignoring_case(line, "Value")) {
                start_date_state = value_seen;
            }
            if (start_date_state == value_seen && vb_text::is_date(line)) {
                // Moves past the last step before storing, so a date further down in the pool does
                // not replace this one.
                start_date_state = stored;
                return store_start_date(line);
            }
            return ado::ok;
        });
}

ado::Status read_misc_pools(Pool_Reading& reading) {
    // read_property_pool must have run by now, or the column gets the fixed text for an empty pool
    // in place of the pool's lines.
    const std::string property_pool = reading.property_pool_text.empty()
                                          ? std::string(empty_property_pool)
                                          : reading.property_pool_text;
    struct Pool {
        std::string_view name;
        std::string_view column;
        std::string body;
    };
    // The order in which the pools stand in the text. The texts are gathered in memory first, so a
    // failure while reading one of them leaves the Misc row untouched.
    Pool pools[] = {{"Constraint Pool", "Constraint_Pool", {}},
                    {"Note Pool", "Note_Pool", {}},
                    {"Source Pool", "Source_Pool", {}},
                    {"Unknown Pool", "Unknown_Pool", {}}};
    for (Pool& pool : pools) {
        if (const ado::Status status = collect_pool(reading.text, pool.name, pool.body);
            status != ado::ok) {
            return status;
        }
    }
    ado::Recordset misc;
    if (const ado::Status status = misc.Open(
            "select * from Misc where Msp_ProjID = " +
                std::to_string(interim_state().planning_project_id),
            interim_state().interim_connection, ado::adOpenDynamic, ado::adLockOptimistic);
        status != ado::ok) {
        return status;
    }
    // No row is there when read_state_pool stored none, as with project number 0; the gathered
    // texts are then dropped without a failure.
    if (misc.Eof()) {
        return misc.Close();
    }
    // Should the project have several rows, the last one the query returns is filled.
    ado::Status status = misc.MoveLast();
    if (status == ado::ok) {
        status = misc.set("Property_Pool", ado::Variant(property_pool));
    }
    for (const Pool& pool : pools) {
        if (status == ado::ok) {
            status = misc.set(pool.column, ado::Variant(pool.body));
        }
    }
    // One Update stores the five columns together; if setting any of them failed, it is not
    // reached.
    if (status == ado::ok) {
        status = misc.Update();
    }
    return status == ado::ok ? misc.Close() : status;
}

} // namespace fw
