// The junctions of a scenario with the facts of their elaboration, and its links with the
// number, kind and name of the element at either end.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Neutral_Text_Reading.h"
#include "bridge/to_plan/Scenario_Reading.h"
#include "platform/ado/Vb_Text.h"

namespace fw {
namespace {

// A start is the 1-based position from which line_value looks for the double blank in front of a
// value. It must lie far enough into the line that the indentation is not taken for that
// separator: for "  Junction  12" the search begins at index 2, finds the pair at index 10 and
// yields "12".
constexpr std::size_t header_start = 3;
constexpr std::size_t number_length = 4;
constexpr std::size_t field_start = 5;
constexpr std::size_t id_length = 10;
constexpr std::size_t short_length = 25;
constexpr std::size_t placement_start = 7;
constexpr std::size_t end_start = 4;
constexpr std::size_t end_length = 250;
// Fact lines: eight blanks, the number, two blanks, the name in parentheses.
constexpr std::size_t fact_number_at = 8;
// The closing lines are compared with the whole current line, so their leading blanks and the
// double blank after "End" are part of the match.
constexpr std::string_view junctions_end = "  End  Junction List";
constexpr std::string_view facts_end = "      End  Fact List";
constexpr std::string_view links_end = "  End  Link List";

// One junction's values, gathered line by line and handed to store_junction once everything has
// been read. Only num is converted to a number. It starts at 0, and a junction numbered 0 gets no
// row.
struct Junction {
    std::int16_t num = 0;
    std::string id;
    std::string cardinality;
    std::string type;
    std::string date_created;
    std::string last_modified;
    std::string column;
    std::string row;
    std::string glossary;
    std::string object_occ_list;
    std::string fact_list;
    std::string constraint_list;
    std::string note_list;
    std::string property_list;
};

// Expects the junction's header line to be the current line, since the number is taken from it
// before anything else is read. The remaining steps follow the order of the lines in the text;
// after the first failure the later ones are skipped and that status is returned.
ado::Status read_junction_header(Scenario_Reading& reading, Junction& junction) {
    Neutral_Text_Reading& text = reading.text;
    const std::string number = line_value(text.current_line(), header_start, number_length);
    if (const ado::Status status = read_int16(text, number, "the junction number", junction.num);
        status != ado::ok) {
        return status;
    }
    // The number and, further down, the ID are also put into the shared reading, because
    // read_fact_line writes them into each fact row and sees only the reading, not the Junction.
    reading.junction_num = junction.num;
    const std::string expected = "the lines of junction " + std::to_string(junction.num);
    ado::Status status = read_value(text, expected, field_start, id_length, junction.id);
    // The order of these pointers is the order of the lines in the text; swapping two of them
    // would swap the stored values.
    for (std::string* value :
         {&junction.cardinality, &junction.type, &junction.date_created, &junction.last_modified}) {
        if (status == ado::ok) {
            status = read_value(text, expected, field_start, short_length, *value);
        }
    }
    reading.junction_id = junction.id;
    if (status == ado::ok) {
        status = read_placement(text, placement_start, junction.column, junction.row);
    }
    // collect_block skips forward to its opening line, so lines between the blocks are ignored. A
    // block asked for out of order would not be found, and the search would run on to the end of
    // the text and fail.
    if (status == ado::ok) {
        status = text.collect_block("    Glossary", "    End  Glossary", junction.glossary);
    }
    if (status == ado::ok) {
        status = text.collect_block("      Object Occurrence List",
                                    "      End  Object Occurrence List", junction.object_occ_list);
    }
    return status;
}

// One fact line: a row when it gives a number; the name is optional.
ado::Status read_fact_line(Scenario_Reading& reading, const std::string& line) {
    // The search begins one character before the number, at index 7. In "        12  (Weld)" the
    // pair is found at index 10, and the two characters from index 8 give "12". A pair at index 7
    // or 8 means that no number stands there, so "0" is kept.
    const std::size_t pair = line.find("  ", fact_number_at - 1);
    std::string number = "0";
    if (pair != std::string::npos && pair > fact_number_at) {
        number = line.substr(fact_number_at, pair - fact_number_at);
    }
    std::int16_t fact_num = 0;
    // Text that is not numeric leaves fact_num at 0, and the line is later passed over without an
    // error. Numeric text that cannot be converted, such as 40000, ends the reading.
    if (vb_text::is_numeric(number)) {
        if (const ado::Status status =
                reading.text.to_int16(number, "the fact number of a junction", fact_num);
            status != ado::ok) {
            return status;
        }
    }
    std::string name;
    // The name runs from the first "(" to the first ")" after it. In "        12  (Weld)" these
    // stand at indexes 12 and 17, which gives the four characters "Weld". Without such a pair the
    // name stays empty and the row is still added.
    const std::size_t open = line.find('(', fact_number_at - 1);
    const std::size_t close = line.find(')', fact_number_at - 1);
    if (open != std::string::npos && close != std::string::npos && close > open) {
        name = line.substr(open + 1, close - open - 1);
    }
    // Both numbers are needed to tell which fact belongs to which junction, so a 0 in either means
    // no row. The line itself is already in the junction's fact_list by then.
    if (fact_num == 0 || reading.junction_num == 0) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("Junction_Num", ado::Variant(reading.junction_num));
    row.always("Fact_Num", ado::Variant(fact_num));
    row.text("Junction_ID", reading.junction_id);
    row.number("Scenario_Num", reading.scenario_num);
    row.text("Fact_Name", name);
    row.number("Msp_ProjID", interim_state().planning_project_id);
    return reading.rows.add("Facts_in_Junction", row);
}

// Continues where read_junction_header stopped. On success the current line is the next junction's
// header or the end of the junction list, so the next read can start from it directly.
ado::Status read_junction_lists(Scenario_Reading& reading, Junction& junction) {
    Neutral_Text_Reading& text = reading.text;
    if (const ado::Status status = text.skip_to_line("      Fact List"); status != ado::ok) {
        return status;
    }
    const std::string expected = "a fact line or \"" + std::string(facts_end) + "\"";
    // Steps off the opening line. With an empty list this is already the closing line, the loop
    // does not run, and fact_list stays empty.
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    // The loop is written out here instead of using collect_block because each line serves twice:
    // as part of the list's text and as the source of a row in Facts_in_Junction.
    while (text.current_line() != facts_end) {
        junction.fact_list += text.current_line();
        junction.fact_list += "\r\n";
        // Copied because next_line overwrites the current line before read_fact_line gets to see
        // it.
        const std::string line = text.current_line();
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
        if (const ado::Status status = read_fact_line(reading, line); status != ado::ok) {
            return status;
        }
    }
    ado::Status status = text.collect_block("      Constraint List", "      End  Constraint List",
                                            junction.constraint_list);
    if (status == ado::ok) {
        status = text.collect_block("    Note List", "    End  Note List", junction.note_list);
    }
    if (status == ado::ok) {
        status =
            text.collect_block("  Property List", "  End  Property List", junction.property_list);
    }
    const std::string next = "the next junction or \"" + std::string(junctions_end) + "\"";
    // From the closing line of the property list, two steps lead either to the end of the junction
    // list or to the line before the next header. In the second case one more step is needed: with
    // the closing line at 50, the end would stand at 52 and a next header at 53.
    for (int i = 0; i < 2 && status == ado::ok; ++i) {
        status = text.next_line(next);
    }
    if (status == ado::ok && text.current_line() != junctions_end) {
        status = text.next_line(next);
    }
    return status;
}

// A single blank stands for a list the junction does not have.
std::string list_or_blank(const std::string& list) {
    return list.empty() ? std::string(" ") : list;
}

ado::Status store_junction(Scenario_Reading& reading, const Junction& junction) {
    const std::int16_t project = interim_state().planning_project_id;
    // A junction without a number, or a run without a planning project, is passed over with ok, so
    // the reading goes on to the next element.
    if (junction.num == 0 || project == 0) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("Num", ado::Variant(junction.num));
    row.always("Msp_ProjID", ado::Variant(project));
    row.number("Scenario_Num", reading.scenario_num);
    row.text("ID", junction.id);
    row.text("Cardinality", junction.cardinality);
    row.text("Type", junction.type);
    row.text("Date_Created", junction.date_created);
    row.text("Last_Modified", junction.last_modified);
    row.text("Column", junction.column);
    row.text("Row", junction.row);
    row.text("Glossary", junction.glossary);
    row.text("Object_Occ_List", junction.object_occ_list);
    // These four lists are stored in every junction row, with a blank in place of an empty one.
    // The glossary and the object occurrences above are passed on as they were read.
    row.always("Fact_List", ado::Variant(list_or_blank(junction.fact_list)));
    row.always("Constraint_List", ado::Variant(list_or_blank(junction.constraint_list)));
    row.always("Note_List", ado::Variant(list_or_blank(junction.note_list)));
    row.always("Property_List", ado::Variant(list_or_blank(junction.property_list)));
    return reading.rows.add("Junctions_in_Scenario", row);
}

struct Link_End {
    std::int16_t num = 0;
    std::string kind;
    std::string name;
};

// One link with both of its ends. num comes from the header line and id from a line of its own;
// they are separate values and go into separate columns.
struct Link {
    std::int16_t num = 0;
    Link_End origin;
    Link_End destination;
    std::int16_t id = 0;
    std::string type;
    std::string glossary;
    std::string object_occ_list;
    std::string fact_list;
    std::string constraint_list;
    std::string property_list;
};

// "    Origin  #7  (Process-Occurrence, Weld)": the number up to the double blank, the kind up
// to the first comma, the name from after the comma's blank to the first ")".
ado::Status read_link_end(Neutral_Text_Reading& text, std::string_view which, Link_End& end) {
    // Works on the current line only, so the caller has to advance first. For the line shown
    // above, value is "#7  (Process-Occurrence, Weld)", with the double blank at 2, "(" at 4, the
    // comma at 23 and ")" at 29.
    const std::string value = line_value(text.current_line(), end_start, end_length);
    const std::size_t pair = value.find("  ");
    const std::size_t open = value.find('(');
    const std::size_t comma = value.find(',');
    const std::size_t close = value.find(')');
    // These checks keep the substr calls below in range. pair > 1 ensures at least one character
    // after the first, and close >= comma + 2 keeps the unsigned length of the name from wrapping
    // around. An empty name, as in "(Junction, )", is accepted.
    const bool laid_out = pair != std::string::npos && pair > 1 && open != std::string::npos &&
                          comma != std::string::npos && comma > open &&
                          close != std::string::npos && close >= comma + 2;
    if (!laid_out) {
        return text.fail(ado::err_type_mismatch,
                         "expected the " + std::string(which) +
                             " line of a link (\"#\", the number, two blanks and \"(kind, "
                             "name)\"), found \"" +
                             text.current_line() + "\".");
    }
    if (const ado::Status status =
            read_int16(text, value.substr(1, pair - 1),
                       "the " + std::string(which) + " number of a link", end.num);
        status != ado::ok) {
        return status;
    }
    // With the positions above, the kind is the 18 characters from index 5 and the name the 29 -
    // 23 - 2 = 4 characters from index 25, "Weld".
    end.kind = value.substr(open + 1, comma - open - 1);
    end.name = value.substr(comma + 2, close - comma - 2);
    return ado::ok;
}

// Reads the lines between a link's header and its glossary. Each end needs a next_line of its own,
// because read_link_end does not move through the text.
ado::Status read_link_fields(Neutral_Text_Reading& text, Link& link) {
    const std::string expected = "the lines of link " + std::to_string(link.num);
    ado::Status status = text.next_line(expected);
    if (status == ado::ok) {
        status = read_link_end(text, "Origin", link.origin);
    }
    if (status == ado::ok) {
        status = text.next_line(expected);
    }
    if (status == ado::ok) {
        status = read_link_end(text, "Destination", link.destination);
    }
    // The ID is first read as text and then converted, so a bad value is reported with the number
    // of the link it belongs to.
    std::string id;
    if (status == ado::ok) {
        status = read_value(text, expected, field_start, id_length, id);
    }
    if (status == ado::ok) {
        status = read_int16(text, id, "the ID of link " + std::to_string(link.num), link.id);
    }
    if (status == ado::ok) {
        status = read_value(text, expected, field_start, short_length, link.type);
    }
    return status;
}

// Collects the link's blocks in the order of the text. The fact list is kept as text only; unlike
// a junction's facts, its lines do not become rows.
ado::Status read_link_lists(Neutral_Text_Reading& text, Link& link) {
    ado::Status status = text.collect_block("    Glossary", "    End  Glossary", link.glossary);
    if (status == ado::ok) {
        status = text.collect_block("      Object Occurrence List",
                                    "      End  Object Occurrence List", link.object_occ_list);
    }
    if (status == ado::ok) {
        status = text.collect_block("      Fact List", "      End  Fact List", link.fact_list);
    }
    if (status == ado::ok) {
        status = text.collect_block("      Constraint List", "      End  Constraint List",
                                    link.constraint_list);
    }
    const std::string next = "the end of link " + std::to_string(link.num);
    // Three steps from the closing line of the constraint list reach either the opening of a
    // property list or, when the link has none, the line that follows the link.
    for (int i = 0; i < 3 && status == ado::ok; ++i) {
        status = text.next_line(next);
    }
    // The property list is optional. Without one the current line already belongs to what comes
    // next, so reading on here would lose the next link's header.
    if (status != ado::ok || !contains_ignoring_case(text.current_line(), "Property List")) {
        return status;
    }
    status = gather_until(text, "  End  Property List", link.property_list);
    // Moves from the closing line of the property list to the line after the link, the same place
    // where a link without properties ends.
    for (int i = 0; i < 2 && status == ado::ok; ++i) {
        status = text.next_line(next);
    }
    return status;
}

ado::Status store_link(Scenario_Reading& reading, const Link& link) {
    const std::int16_t project = interim_state().planning_project_id;
    // As with junctions, a number or project of 0 means no row and no error.
    if (link.num == 0 || project == 0) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("Num", ado::Variant(link.num));
    row.always("Msp_ProjID", ado::Variant(project));
    row.number("Scenario_Num", reading.scenario_num);
    row.number("Origin_Num", link.origin.num);
    row.text("Origin_Type", link.origin.kind);
    row.text("Origin_Name", link.origin.name);
    row.number("Destination_Num", link.destination.num);
    row.text("Destination_Type", link.destination.kind);
    row.text("Destination_Name", link.destination.name);
    row.number("ID", link.id);
    row.text("Type", link.type);
    row.text("Glossary", link.glossary);
    row.text("Object_Occ_List", link.object_occ_list);
    row.text("Fact_List", link.fact_list);
    row.text("Constraint_List", link.constraint_list);
    row.text("Property_List", link.property_list);
    return reading.rows.add("Links_in_Scenario", row);
}

// Expects the link's header as the current line. On success the current line is the one after the
// link, which read_link_list then tests.
ado::Status read_link(Scenario_Reading& reading) {
    Neutral_Text_Reading& text = reading.text;
    Link link;
    const std::string number = line_value(text.current_line(), header_start, number_length);
    // Whatever is not the closing line of the list arrives here as a header, so a stray line has
    // to be refused; the message therefore names both things that could have stood there.
    if (!vb_text::is_numeric(number)) {
        return text.fail(ado::err_type_mismatch,
                         "expected a link header (the link's kind word, two blanks and its "
                         "number) or \"" +
                             std::string(links_end) + "\", found \"" + text.current_line() + "\".");
    }
    ado::Status status = text.to_int16(number, "the link number", link.num);
    if (status == ado::ok) {
        status = read_link_fields(text, link);
    }
    if (status == ado::ok) {
        status = read_link_lists(text, link);
    }
    // The row is added only after the whole link has been read, so a link that breaks off leaves
    // none.
    return status == ado::ok ? store_link(reading, link) : status;
}

} // namespace

// Reads one junction whose header is the current line. Its fact rows are added while the lists are
// read, before the junction's own row; if a later step fails, they are already in and it is left
// to the surrounding transaction to take them back.
ado::Status read_junction(Scenario_Reading& reading) {
    Junction junction;
    ado::Status status = read_junction_header(reading, junction);
    if (status == ado::ok) {
        status = read_junction_lists(reading, junction);
    }
    return status == ado::ok ? store_junction(reading, junction) : status;
}

// Skips to the link list and reads it through to its closing line, which stays the current line.
// An empty list is accepted.
ado::Status read_link_list(Scenario_Reading& reading) {
    Neutral_Text_Reading& text = reading.text;
    if (const ado::Status status = text.skip_to_line("  Link List"); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = text.next_line("a link or \"" + std::string(links_end) + "\"");
        status != ado::ok) {
        return status;
    }
    // This loop does not advance the text itself; it relies on read_link to stop at the next
    // header or at the closing line.
    while (text.current_line() != links_end) {
        if (const ado::Status status = read_link(reading); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

} // namespace fw
