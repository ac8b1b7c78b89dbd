// Display records of elements and links, swim lanes and attached files of a stored IDEF3
// project.
#include "database/Qx3_ODBC_Display_Reader.h"

#include "Odbcstre/ODBC_Result.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "model/W_TList.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <cassert>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kNoSuchItem = 15;
constexpr std::string_view kNullText = "NULL";

// Linkable_CDI columns, in the order the schema keeps them.
namespace linkable_col {
constexpr std::size_t enable = 0;
constexpr std::size_t bitmap_name = 1;
constexpr std::size_t show_bitmap = 2;
constexpr std::size_t name_pos = 3;
constexpr std::size_t user_row = 4;
constexpr std::size_t user_column = 5;
constexpr std::size_t line_style = 6;
constexpr std::size_t line_width = 7;
// The red cell stands for three columns: green and blue follow at 9 and 10, so the next named
// column is 11.
constexpr std::size_t line_red = 8;
constexpr std::size_t char_format = 11;
constexpr std::size_t font_face = 12;
constexpr std::size_t font_size = 13;
constexpr std::size_t font_red = 14;
// The blue cell of the font colour, font_red + 2. Readers ask for last + 1 cells, here 17, so this
// must grow with any column added at the end.
constexpr std::size_t last = 16;
} // namespace linkable_col

// Link_CDI columns, in the order the schema keeps them.
namespace link_col {
constexpr std::size_t enable = 0;
constexpr std::size_t arrow_style = 1;
constexpr std::size_t label = 2;
constexpr std::size_t line_style = 3;
constexpr std::size_t line_width = 4;
constexpr std::size_t line_red = 5;
constexpr std::size_t char_format = 8;
constexpr std::size_t font_face = 9;
constexpr std::size_t font_size = 10;
constexpr std::size_t font_red = 11;
constexpr std::size_t last = 13;
} // namespace link_col

// The word NULL leaves the field as the record had it, unlike text_unless_null, which turns it
// into an empty text. The comparison is exact, so "null" counts as real text.
void keep_unless_null(std::string& field, const std::string& cell) {
    if (cell != kNullText) {
        field = cell;
    }
}

// Red, green and blue from the cells at red and the two after it.
void set_colour(Qx_Color& colour, const std::vector<std::string>& cells, std::size_t red) {
    // Callers fetch last + 1 cells beforehand, which keeps all three indexes in range: for a
    // link's font colour, 11, 12 and 13 out of 14 cells.
    assert(red + 2 < cells.size());
    colour.red = Qx3_ODBC_Display_Reader::colour_byte(cells[red]);
    colour.green = Qx3_ODBC_Display_Reader::colour_byte(cells[red + 1]);
    colour.blue = Qx3_ODBC_Display_Reader::colour_byte(cells[red + 2]);
}

// Swim_Lane_CDI and Swim_Lane_Vert_CDI columns.
namespace lane_col {
constexpr std::size_t enable = 0;
constexpr std::size_t label = 1;
constexpr std::size_t height = 2;
constexpr std::size_t line_style = 3;
constexpr std::size_t line_width = 4;
constexpr std::size_t line_red = 5;
constexpr std::size_t char_format = 8;
constexpr std::size_t font_face = 9;
constexpr std::size_t font_size = 10;
constexpr std::size_t font_red = 11;
constexpr std::size_t last = 13;
} // namespace lane_col

// The export writes the word NULL for an empty label or face name: it stands for no text, as
// in the display records, and would otherwise come back as the lane's label.
std::string text_unless_null(const std::string& cell) {
    return cell == "NULL" ? std::string() : cell;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Display records

bool Qx3_ODBC_Display_Reader::display_flag(std::string_view text) {
    // Everything but the exact word counts as off, including "yes" and NULL.
    return text == "Yes";
}

// An unknown word gives back current, so the record keeps the position it had. The other word
// conversions fall back to a fixed value instead.
std::int32_t Qx3_ODBC_Display_Reader::name_position(std::string_view text, std::int32_t current) {
    if (text == "Hide_Name") {
        return 0;
    }
    if (text == "Name_Above") {
        return 1;
    }
    return text == "Name_Below" ? 2 : current;
}

std::int32_t Qx3_ODBC_Display_Reader::line_style(std::string_view text) {
    if (text == "Solid_Line") {
        return 0;
    }
    // Any word other than the two known ones, NULL included, ends up as style 2.
    return text == "Dotted_Line" ? 1 : 2;
}

std::int32_t Qx3_ODBC_Display_Reader::arrow_style(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kWords{
        "Single_Arrow", "Double_Arrow", "Open_Dot", "Closed_Dot", "Open_Diamond", "Closed_Diamond",
    };
    for (std::size_t i = 0; i < kWords.size(); ++i) {
        if (text == kWords[i]) {
            // The styles count from 1 in the order of the words, so "Open_Dot" at index 2 gives 3.
            // That leaves 0 for a text that matches none of them; reordering the array would
            // change the stored meaning.
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 0;
}

std::int32_t Qx3_ODBC_Display_Reader::display_number(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // The running value is held at limit + 1, or 2147483648, one more than a positive result may
    // have, because the negative range reaches one further. Capping at every digit also keeps the
    // 64-bit product from overflowing, however long the text is.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), limit + 1);
    }
    // "-9999999999" is capped at 2147483648 and becomes -2147483648, which just fits. Without the
    // sign the same digits end at 2147483647 in the line below, and "12px" gives 12.
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min(value, limit));
}

std::uint8_t Qx3_ODBC_Display_Reader::colour_byte(std::string_view text) {
    // Keeps the low eight bits and does not clamp: 300 becomes 44 and -1 becomes 255. The step
    // through an unsigned type makes the mask well defined for negative numbers.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(display_number(text)) & 0xFFU);
}

// Hands the result to the caller only when exactly one row matches. No row is an ordinary case and
// passes without a message; several rows are reported and none of them is used.
std::unique_ptr<ODBC_Result> Qx3_ODBC_Display_Reader::display_row(std::string_view table,
                                                                  std::int32_t key) {
    auto result =
        tables_.select_rows(table, {"Project_Name", "Project_Version", "Qx_Comp_Hex", key, {}, {}});
    if (!result || result->row_count() == 0) {
        return nullptr;
    }
    if (result->row_count() > 1) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        return nullptr;
    }
    return result;
}

// Applies the stored placement first and the display record second. The two are independent: a
// placement already set stays even if no record can be had.
void Qx3_ODBC_Display_Reader::read_linkable_display_record(Qx3_Linkable& element,
                                                           std::int32_t key) {
    constexpr std::string_view table = "Linkable_CDI";
    const auto result = display_row(table, key);
    if (!result) {
        return;
    }
    // All cells are fetched before the element is touched, so a row that cannot be read in full
    // changes nothing.
    const auto cells = tables_.row_texts(*result, table, 0, linkable_col::last + 1);
    if (!cells) {
        return;
    }
    namespace col = linkable_col;
    // Row and column count only as a pair, each from 0 to max_placement. Row 3 with column -1 sets
    // neither and does not mark the element as imported.
    const std::int32_t row = display_number((*cells)[col::user_row]);
    const std::int32_t column = display_number((*cells)[col::user_column]);
    // A place past what a diagram can draw keeps the element's automatic placement too.
    if (row >= 0 && column >= 0 && row <= Qx3_Linkable::max_placement &&
        column <= Qx3_Linkable::max_placement) {
        element.set_user_row(row);
        element.set_user_column(column);
        element.mark_imported();
    }
    const auto record = element.linkable_display_info(true);
    if (record == nullptr) {
        return;
    }
    record->enabled = display_flag((*cells)[col::enable]);
    keep_unless_null(record->name, (*cells)[col::bitmap_name]);
    record->show_bitmap = display_flag((*cells)[col::show_bitmap]);
    // The record's present position goes in as the fallback for an unknown word.
    record->name_position = name_position((*cells)[col::name_pos], record->name_position);
    record->line.style = line_style((*cells)[col::line_style]);
    record->line.width = display_number((*cells)[col::line_width]);
    set_colour(record->line.color, *cells, col::line_red);
    // The format is unsigned, so a negative number wraps round: -1 becomes 4294967295.
    record->font.format = static_cast<std::uint32_t>(display_number((*cells)[col::char_format]));
    keep_unless_null(record->font.face, (*cells)[col::font_face]);
    record->font.size = display_number((*cells)[col::font_size]);
    set_colour(record->font.color, *cells, col::font_red);
    // Saved once, after all fields are filled in; the early returns above leave without saving.
    record->save(cx_.project);
}

// Works like read_linkable_display_record, but a link has no placement, so the cells go only into
// the record.
void Qx3_ODBC_Display_Reader::read_link_display_record(Qx3_Link& link, std::int32_t key) {
    constexpr std::string_view table = "Link_CDI";
    const auto result = display_row(table, key);
    if (!result) {
        return;
    }
    const auto cells = tables_.row_texts(*result, table, 0, link_col::last + 1);
    if (!cells) {
        return;
    }
    namespace col = link_col;
    // The record is asked for only after the cells were read, so a missing or unreadable row does
    // not touch the link's display record.
    const auto record = link.link_display_info(true);
    if (record == nullptr) {
        return;
    }
    record->enabled = display_flag((*cells)[col::enable]);
    record->arrow_style = arrow_style((*cells)[col::arrow_style]);
    // A stored NULL keeps the label the record already has; it does not clear it.
    keep_unless_null(record->label, (*cells)[col::label]);
    record->line.style = line_style((*cells)[col::line_style]);
    record->line.width = display_number((*cells)[col::line_width]);
    set_colour(record->line.color, *cells, col::line_red);
    record->font.format = static_cast<std::uint32_t>(display_number((*cells)[col::char_format]));
    keep_unless_null(record->font.face, (*cells)[col::font_face]);
    record->font.size = display_number((*cells)[col::font_size]);
    set_colour(record->font.color, *cells, col::font_red);
    record->save(cx_.project);
}

// ---------------------------------------------------------------------------------------
// Attached files

void Qx3_ODBC_Display_Reader::merge_attachment_paths(W_TList<std::string>& lines,
                                                     const std::vector<std::string>& paths) {
    // The lists hold the text's last line at the head: turned round first so the lines already
    // there keep their order behind the new ones.
    W_TList<std::string> merged(true);
    // Taking from the head and inserting at the head reverses the order. The strings move by
    // pointer and are not copied, and remove_at returning null on the empty list ends the loop.
    while (std::string* line = lines.remove_at(0)) {
        merged.insert_at(line, 0);
    }
    for (const std::string& path : paths) {
        // The test runs against merged, which already holds the paths added in earlier rounds, so
        // a path stored twice goes in once.
        if (!path.empty() && !list_contains_text_nocase(merged, path)) {
            merged.insert_at(new std::string(path), 0);
        }
    }
    // With lines holding b, a and the paths P, Q, merged goes from a, b to P, a, b and then Q, P,
    // a, b. Moving from head to tail here keeps that order.
    while (std::string* line = merged.remove_at(0)) {
        lines.append(line);
    }
}

std::optional<std::vector<std::string>>
Qx3_ODBC_Display_Reader::attached_paths(std::unique_ptr<ODBC_Result> result,
                                        std::string_view table) {
    std::vector<std::string> paths;
    // No result counts as no paths, not as a stopped read; the callers leave the owner unchanged
    // in both cases.
    if (!result) {
        return paths;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        auto path = tables_.cell_text(*result, table, row, 0);
        // A single unreadable cell discards the paths collected so far, so the owner gets either
        // the complete list or nothing.
        if (!path) {
            return std::nullopt;
        }
        paths.push_back(std::move(*path));
    }
    return paths;
}

void Qx3_ODBC_Display_Reader::read_attached_files(Qx_Property_Mixin& owner, std::int32_t key) {
    constexpr std::string_view table = "Attached_File";
    const auto paths = attached_paths(
        tables_.select_rows(
            table, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}}),
        table);
    // Returning before attachment_lines(true) keeps an owner without stored files from being asked
    // for a list at all.
    if (!paths || paths->empty()) {
        return;
    }
    const auto lines = owner.attachment_lines(true);
    if (lines == nullptr) {
        return;
    }
    merge_attachment_paths(*lines, *paths);
    // The merge works on the list obtained above, and this call hands the finished list back to
    // the owner.
    owner.set_attachment_lines(*lines);
}

// The rows are chosen by project name and version alone, because the project itself is the owner
// and no element key applies.
void Qx3_ODBC_Display_Reader::read_project_attached_files() {
    constexpr std::string_view table = "Attached_File_in_Project";
    const auto paths = attached_paths(
        tables_.select_rows(table, {"Project_Name", "Project_Version", {}, 0, {}, {}}), table);
    if (!paths || paths->empty()) {
        return;
    }
    const auto lines = cx_.project.attachment_lines(true);
    if (lines == nullptr) {
        return;
    }
    merge_attachment_paths(*lines, *paths);
    cx_.project.set_attachment_lines(*lines);
}

// ---------------------------------------------------------------------------------------
// Swim lanes

void Qx3_ODBC_Display_Reader::read_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key) {
    read_lanes(flow, key, false);
}

void Qx3_ODBC_Display_Reader::read_vert_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key) {
    read_lanes(flow, key, true);
}

// The vertical flag picks the table, the lane list, the kind of lane made and the save call. These
// must agree, or lanes of one direction would end up among the other's.
void Qx3_ODBC_Display_Reader::read_lanes(Qx3_Process_Flow& flow, std::int32_t key, bool vertical) {
    const std::string_view table = vertical ? "Swim_Lane_Vert_CDI" : "Swim_Lane_CDI";
    // Any number of rows is valid here, one for each lane, so this does not go through
    // display_row, which rejects more than one.
    const auto result =
        tables_.select_rows(table, {"Project_Name", "Project_Version", "Qx_Comp_Hex", key, {}, {}});
    // A flow without lanes gets no lane property.
    if (!result || result->row_count() == 0) {
        return;
    }
    const auto lanes = vertical ? flow.vert_swim_lanes() : flow.swim_lanes();
    if (!lanes) {
        return;
    }
    namespace col = lane_col;
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        // A row short of a column stops the read before the lanes are stored.
        const auto cells = tables_.row_texts(*result, table, row, col::last + 1);
        if (!cells) {
            return;
        }
        // Each row makes a new lane with no earlier values to keep, so NULL becomes empty text
        // here. The c_str() pointer belongs to a temporary that ends with this statement.
        auto lane =
            std::make_unique<Qx3_Swim_Lane>(text_unless_null((*cells)[col::label]).c_str(),
                                            display_number((*cells)[col::height]), vertical);
        lane->enabled = display_flag((*cells)[col::enable]);
        lane->line_info.style = line_style((*cells)[col::line_style]);
        lane->line_info.width = display_number((*cells)[col::line_width]);
        set_colour(lane->line_info.color, *cells, col::line_red);
        lane->font_info.format =
            static_cast<std::uint32_t>(display_number((*cells)[col::char_format]));
        lane->font_info.face = text_unless_null((*cells)[col::font_face]);
        lane->font_info.size = display_number((*cells)[col::font_size]);
        set_colour(lane->font_info.color, *cells, col::font_red);
        // The list takes over the pointer, and release() stops the unique_ptr from deleting the
        // lane at the end of the round. Until then an early exit would free it.
        lanes->append(lane.release());
    }
    // The lanes are saved together after the last row, in the order the rows came.
    if (vertical) {
        flow.save_vert_swim_lanes(cx_.project, *lanes);
    } else {
        flow.save_swim_lanes(cx_.project, *lanes);
    }
}
