// The IDEF3 database reader: scenario diagrams and OSTNs, the display records of elements and
// links, and attached files.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "model/W_TList.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <cassert>
#include <limits>
#include <optional>

namespace {

// Numbers for add_message: a diagram could not be created, a row has no key, a display look-up
// found several rows.
constexpr int kCannotCreate = 12;
constexpr int kKeyMissing = 13;
constexpr int kNoSuchItem = 15;
constexpr std::string_view kNullText = "NULL";

constexpr std::string_view kScenarioTable = "Scenario_Diagram";
constexpr std::string_view kElementTable = "Kalvex_Element";
constexpr std::size_t kElementCreator = 4;
constexpr std::size_t kElementLabel = 5;
constexpr std::string_view kOstnTable = "OSTN_Diagram";

// Scenario_Diagram columns.
namespace scen {
// Positions count from 0. Columns 0, 9 and 10 have no name because nothing here uses them, yet
// they are still fetched: a row is read from cell 0 up to the key, twelve cells in all.
constexpr std::size_t name = 1;
constexpr std::size_t decomposition_type = 2;
constexpr std::size_t context = 3;
constexpr std::size_t purpose = 4;
constexpr std::size_t review = 5;
constexpr std::size_t revision = 6;
constexpr std::size_t viewpoint = 7;
constexpr std::size_t parent = 8;
constexpr std::size_t key = 11;
} // namespace scen

// OSTN_Diagram columns.
namespace ostn_col {
constexpr std::size_t context = 1;
constexpr std::size_t purpose = 2;
constexpr std::size_t review = 3;
constexpr std::size_t revision = 4;
constexpr std::size_t viewpoint = 5;
constexpr std::size_t key = 9;
} // namespace ostn_col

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
// Green and blue have no names of their own; set_colour takes them from the two cells after red.
// That is 9 and 10 for the line and 15 and 16 for the font, which is why last is 16.
constexpr std::size_t line_red = 8;
constexpr std::size_t char_format = 11;
constexpr std::size_t font_face = 12;
constexpr std::size_t font_size = 13;
constexpr std::size_t font_red = 14;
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

// A text from which cell_number gets no number in the unsigned 32-bit range counts as revision 0.
std::uint32_t revision_of(std::string_view text) {
    return static_cast<std::uint32_t>(
        cell_number(text, 0, std::numeric_limits<std::uint32_t>::max()).value_or(0));
}

// The view of a decomposition by the export's word; nothing for a word that names none.
std::optional<std::uint32_t> decomposition_view(std::string_view word) {
    // View 0 is not the same as no value: for a flow with a parent, 0 is set, while no value
    // leaves the view as it is.
    if (word == "Not_A_Decomp") {
        return 0U;
    }
    if (word == "Role View") {
        return 1U;
    }
    if (word == "Objective View") {
        return 2U;
    }
    return std::nullopt;
}

void keep_unless_null(std::string& field, const std::string& cell) {
    // The export writes the word NULL for an empty text, so that word leaves the field as it was.
    // Other cells replace it, an empty one included.
    if (cell != kNullText) {
        field = cell;
    }
}

// Red, green and blue from the cells at red and the two after it.
void set_colour(Qx_Color& colour, const std::vector<std::string>& cells, std::size_t red) {
    assert(red + 2 < cells.size());
    colour.red = Qx3_ODBC_Import_Qx3::colour_byte(cells[red]);
    colour.green = Qx3_ODBC_Import_Qx3::colour_byte(cells[red + 1]);
    colour.blue = Qx3_ODBC_Import_Qx3::colour_byte(cells[red + 2]);
}

} // namespace

// Gives all cells from 0 to count - 1 or nothing: one unreadable cell discards the row, so a
// caller may index any cell it asked for without further checks.
std::optional<std::vector<std::string>> Qx3_ODBC_Import_Qx3::row_texts(const ODBC_Result& result,
                                                                       std::string_view table,
                                                                       std::size_t row,
                                                                       std::size_t count) {
    std::vector<std::string> cells;
    cells.reserve(count);
    for (std::size_t column = 0; column < count; ++column) {
        auto text = cell_text(result, table, row, column);
        if (!text) {
            return std::nullopt;
        }
        cells.push_back(std::move(*text));
    }
    return cells;
}

// ---------------------------------------------------------------------------------------
// Diagrams

void Qx3_ODBC_Import_Qx3::read_scenario_diagrams() {
    job_status_.set_operation("Scenario List");
    show_counts();
    auto result = select_rows(kScenarioTable, {"Proj_Name", "Proj_Ver", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // Stop takes effect between the driver's steps: the rows of a step are all read.
    for (std::size_t row = 0; row < result->row_count() && !read_stopped(); ++row) {
        read_scenario_row(*result, row);
    }
}

// Returns a new flow with its cross-reference recorded, or nothing when the row is to be skipped.
// A key that already leads to a loadable flow is skipped without a message and that flow stays
// untouched; a failed creation is reported. The cross-reference is what lets new_id_for_key find
// the new id from the database key later.
Qx_Ref<Qx3_Process_Flow> Qx3_ODBC_Import_Qx3::new_flow_for_key(std::int32_t key) {
    if (const std::uint32_t id = new_id_for_key(diagram_pairs, key);
        id != 0 && project3_.load_process_flow(id)) {
        return {};
    }
    Qx_Ref<Qx3_Process_Flow> flow = project3_.create_process_flow(nullptr);
    if (!flow) {
        add_message(kCannotCreate, nullptr, 1);
        return {};
    }
    add_import_xref(diagram_pairs, flow->id(), key);
    return flow;
}

// The database key and the new flow's id are different numbers: the key finds the flow's rows in
// the other tables, and what they hold is set on the flow. Passing the new id to those readers
// would look up the wrong rows.
void Qx3_ODBC_Import_Qx3::read_scenario_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = row_texts(result, kScenarioTable, row, scen::key + 1);
    if (!cells) {
        return;
    }
    const std::int32_t key = key_from_text((*cells)[scen::key]);
    if (key == 0) {
        add_message(kKeyMissing, nullptr, 1);
        return;
    }
    const auto flow = new_flow_for_key(key);
    if (!flow) {
        return;
    }
    apply_diagram_name(*flow, (*cells)[scen::name]);
    flow->set_revision_number(revision_of((*cells)[scen::revision]));
    flow->set_review_status(status_code_from_text((*cells)[scen::review]));
    set_glossary_text(flow->obtain_context(), (*cells)[scen::context]);
    set_glossary_text(flow->obtain_purpose(), (*cells)[scen::purpose]);
    set_glossary_text(flow->obtain_viewpoint(), (*cells)[scen::viewpoint]);
    read_swim_lanes(*flow, key);
    read_vert_swim_lanes(*flow, key);
    read_notes(*flow, key);
    read_sources(*flow, key);
    read_flow_texts(*flow, key);
    // A decomposition waits for its Child_PFD row to bind it to its process use. The view
    // comes back from the word the export wrote; a top-level flow without one has none.
    const auto view = decomposition_view((*cells)[scen::decomposition_type]);
    if (key_from_text((*cells)[scen::parent]) == 0) {
        flow->set_parent_uob_use(nullptr);
        flow->set_view(view.value_or(0));
    } else if (view) {
        flow->set_view(*view);
    }
    project3_.mark_modified(flow.get());
}

void Qx3_ODBC_Import_Qx3::read_flow_texts(Qx3_Process_Flow& flow, std::int32_t key) {
    const auto result = select_rows(
        kElementTable, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    // Creator and label are applied when exactly one element row matches. With none or several
    // they are left alone and the description, properties and files are still read, whereas an
    // unreadable creator or label ends the routine.
    if (result && result->row_count() == 1) {
        const auto creator = cell_text(*result, kElementTable, 0, kElementCreator);
        const auto label = cell_text(*result, kElementTable, 0, kElementLabel);
        if (!creator || !label) {
            return;
        }
        flow.set_creator(creator->c_str());
        flow.set_label(label->c_str());
    }
    read_description_plain(flow, key);
    read_element_properties(flow, key);
    read_attached_files(flow, key);
}

void Qx3_ODBC_Import_Qx3::read_ostns() {
    job_status_.set_operation("OSTN List");
    show_counts();
    auto result = select_rows(kOstnTable, {"Proj_Name", "Proj_Ver", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !read_stopped(); ++row) {
        read_ostn_row(*result, row);
    }
}

// Unlike a scenario row, a row whose key already leads to a loadable OSTN updates that OSTN
// instead of being skipped. A new one is created when the key has no pair or the paired id does
// not load.
void Qx3_ODBC_Import_Qx3::read_ostn_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = row_texts(result, kOstnTable, row, ostn_col::key + 1);
    if (!cells) {
        return;
    }
    const std::int32_t key = key_from_text((*cells)[ostn_col::key]);
    if (key == 0) {
        add_message(kKeyMissing, nullptr, 1);
        return;
    }
    Qx_Ref<Qx3_OSTN> ostn;
    if (const std::uint32_t id = new_id_for_key(diagram_pairs, key); id != 0) {
        ostn = project3_.load_ostn(id);
    }
    if (!ostn) {
        ostn = project3_.create_ostn(nullptr);
    }
    if (!ostn) {
        add_message(kCannotCreate, nullptr, 1);
        return;
    }
    // This has to come before the name is applied: the row's cells supply no name here, so the one
    // used below is whatever the OSTN holds after this call.
    read_element_into(*ostn, key, diagram_pairs, diagram_names);
    if (read_stopped()) {
        return;
    }
    apply_diagram_name(*ostn, std::string(ostn->name()));
    ostn->set_revision_number(revision_of((*cells)[ostn_col::revision]));
    ostn->set_review_status(status_code_from_text((*cells)[ostn_col::review]));
    set_glossary_text(ostn->obtain_context(), (*cells)[ostn_col::context]);
    set_glossary_text(ostn->obtain_purpose(), (*cells)[ostn_col::purpose]);
    set_glossary_text(ostn->obtain_viewpoint(), (*cells)[ostn_col::viewpoint]);
    if (!ostn->parent_state_use()) {
        ostn->set_parent_state_use(nullptr);
    }
    project3_.mark_modified(ostn.get());
}

void Qx3_ODBC_Import_Qx3::apply_diagram_name(Qx3_Diagram& diagram, std::string_view name) {
    std::string result(name);
    // The name gets an affix in two merge modes, use incoming and prompt, and then just when
    // diagram_names already holds it. In other modes it is set unchanged, duplicate or not.
    const std::int32_t mode = info3_.merge_mode;
    if ((mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt) &&
        diagram_names.find(name) != nullptr) {
        result = affixed_name(name);
    }
    diagram.set_name(result.c_str());
}

// ---------------------------------------------------------------------------------------
// Display records

bool Qx3_ODBC_Import_Qx3::display_flag(std::string_view text) {
    return text == "Yes";
}

// An unknown word keeps the position passed in, so an odd cell does not disturb the record's own
// setting.
std::int32_t Qx3_ODBC_Import_Qx3::name_position(std::string_view text, std::int32_t current) {
    if (text == "Hide_Name") {
        return 0;
    }
    if (text == "Name_Above") {
        return 1;
    }
    return text == "Name_Below" ? 2 : current;
}

// An unknown word does not keep the old style, as it does for the name position, but gives 2.
std::int32_t Qx3_ODBC_Import_Qx3::line_style(std::string_view text) {
    if (text == "Solid_Line") {
        return 0;
    }
    return text == "Dotted_Line" ? 1 : 2;
}

// The code is the word's place in the list plus one: Open_Dot at index 2 gives 3. A word not
// listed gives 0, so the order of the list must not change.
std::int32_t Qx3_ODBC_Import_Qx3::arrow_style(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kWords{
        "Single_Arrow", "Double_Arrow", "Open_Dot", "Closed_Dot", "Open_Diamond", "Closed_Diamond",
    };
    for (std::size_t i = 0; i < kWords.size(); ++i) {
        if (text == kWords[i]) {
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 0;
}

// Reads a leading number and ignores what follows it. Blanks and one sign may come first: -12px
// gives -12, and a text without leading digits, such as abc, gives 0.
std::int32_t Qx3_ODBC_Import_Qx3::display_number(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Capping at 2147483648 after each digit keeps the product inside 64 bits however long the
        // text is. The cap is one above the largest positive result because a negative number may
        // reach -2147483648; for a positive one the last line takes it down to 2147483647.
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), limit + 1);
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min(value, limit));
}

std::uint8_t Qx3_ODBC_Import_Qx3::colour_byte(std::string_view text) {
    // Keeps the low eight bits and does not clamp: 255 stays 255, 256 becomes 0, 300 becomes 44
    // and -1 becomes 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(display_number(text)) & 0xFFU);
}

// Finding no row is normal and passes without a message. Several rows are reported and none of
// them is used, as nothing here could choose between them.
std::unique_ptr<ODBC_Result> Qx3_ODBC_Import_Qx3::display_row(std::string_view table,
                                                              std::int32_t key) {
    auto result =
        select_rows(table, {"Project_Name", "Project_Version", "Qx_Comp_Hex", key, {}, {}});
    if (!result || result->row_count() == 0) {
        return nullptr;
    }
    if (result->row_count() > 1) {
        add_message(kNoSuchItem, nullptr, 1);
        return nullptr;
    }
    return result;
}

// The cells are all read before the element is touched, so a row with an unreadable cell changes
// neither placement nor style. Placement belongs to the element itself, the rest to its display
// record.
void Qx3_ODBC_Import_Qx3::read_linkable_display_record(Qx3_Linkable& element, std::int32_t key) {
    constexpr std::string_view table = "Linkable_CDI";
    const auto result = display_row(table, key);
    if (!result) {
        return;
    }
    const auto cells = row_texts(*result, table, 0, linkable_col::last + 1);
    if (!cells) {
        return;
    }
    namespace col = linkable_col;
    // Row and column count as a pair: if either is negative or above max_placement, neither is
    // set. Row 3 with column -1 leaves both as they were.
    const std::int32_t row = display_number((*cells)[col::user_row]);
    const std::int32_t column = display_number((*cells)[col::user_column]);
    // A place past what a diagram can draw keeps the element's automatic placement too.
    if (row >= 0 && column >= 0 && row <= Qx3_Linkable::max_placement &&
        column <= Qx3_Linkable::max_placement) {
        element.set_user_row(row);
        element.set_user_column(column);
        project3_.mark_modified(&element);
    }
    // Passing true asks for a record to fill, where the export passes false so as not to add one.
    // If none is given, the placement set above still stands.
    const auto record = element.linkable_display_info(true);
    if (record == nullptr) {
        return;
    }
    record->enabled = display_flag((*cells)[col::enable]);
    keep_unless_null(record->name, (*cells)[col::bitmap_name]);
    record->show_bitmap = display_flag((*cells)[col::show_bitmap]);
    record->name_position = name_position((*cells)[col::name_pos], record->name_position);
    record->line.style = line_style((*cells)[col::line_style]);
    record->line.width = display_number((*cells)[col::line_width]);
    set_colour(record->line.color, *cells, col::line_red);
    record->font.format = static_cast<std::uint32_t>(display_number((*cells)[col::char_format]));
    keep_unless_null(record->font.face, (*cells)[col::font_face]);
    record->font.size = display_number((*cells)[col::font_size]);
    set_colour(record->font.color, *cells, col::font_red);
    record->save(project_);
}

// Follows the same steps as the linkable reader, but a link has no placement cells. Its changes
// all go to the display record, so the link itself is not marked modified here.
void Qx3_ODBC_Import_Qx3::read_link_display_record(Qx3_Link& link, std::int32_t key) {
    constexpr std::string_view table = "Link_CDI";
    const auto result = display_row(table, key);
    if (!result) {
        return;
    }
    const auto cells = row_texts(*result, table, 0, link_col::last + 1);
    if (!cells) {
        return;
    }
    namespace col = link_col;
    const auto record = link.link_display_info(true);
    if (record == nullptr) {
        return;
    }
    record->enabled = display_flag((*cells)[col::enable]);
    record->arrow_style = arrow_style((*cells)[col::arrow_style]);
    keep_unless_null(record->label, (*cells)[col::label]);
    record->line.style = line_style((*cells)[col::line_style]);
    record->line.width = display_number((*cells)[col::line_width]);
    set_colour(record->line.color, *cells, col::line_red);
    record->font.format = static_cast<std::uint32_t>(display_number((*cells)[col::char_format]));
    keep_unless_null(record->font.face, (*cells)[col::font_face]);
    record->font.size = display_number((*cells)[col::font_size]);
    set_colour(record->font.color, *cells, col::font_red);
    record->save(project_);
}

// ---------------------------------------------------------------------------------------
// Attached files

void Qx3_ODBC_Import_Qx3::merge_attachment_paths(W_TList<std::string>& lines,
                                                 const std::vector<std::string>& paths) {
    // The lists hold the text's last line at the head: turned round first so the lines already
    // there keep their order behind the new ones.
    W_TList<std::string> merged(true);
    // The strings change lists without being copied, and a new one is allocated just for a path
    // that is added. The loop ends when remove_at returns null for the emptied list.
    while (std::string* line = lines.remove_at(0)) {
        merged.insert_at(line, 0);
    }
    for (const std::string& path : paths) {
        // The check ignores case and runs against the growing list, so a path repeated within the
        // batch goes in once: Plan.doc followed by PLAN.DOC adds the first alone.
        if (!path.empty() && !list_contains_text_nocase(merged, path)) {
            merged.insert_at(new std::string(path), 0);
        }
    }
    while (std::string* line = merged.remove_at(0)) {
        lines.append(line);
    }
}

// No result gives an empty list. An unreadable path gives no list at all and drops those read
// before it, so a partly read set is not attached; the callers treat both cases as nothing to
// merge.
std::optional<std::vector<std::string>>
Qx3_ODBC_Import_Qx3::attached_paths(std::unique_ptr<ODBC_Result> result, std::string_view table) {
    std::vector<std::string> paths;
    if (!result) {
        return paths;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        auto path = cell_text(*result, table, row, 0);
        if (!path) {
            return std::nullopt;
        }
        paths.push_back(std::move(*path));
    }
    return paths;
}

void Qx3_ODBC_Import_Qx3::read_attached_files(Qx_Property_Mixin& owner, std::int32_t key) {
    constexpr std::string_view table = "Attached_File";
    const auto paths = attached_paths(
        select_rows(table,
                    {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}}),
        table);
    // Leaving here means that an owner without file rows is not asked for an attachment list at
    // all.
    if (!paths || paths->empty()) {
        return;
    }
    const auto lines = owner.attachment_lines(true);
    if (lines == nullptr) {
        return;
    }
    merge_attachment_paths(*lines, *paths);
    owner.set_attachment_lines(*lines);
}

void Qx3_ODBC_Import_Qx3::read_project_attached_files() {
    constexpr std::string_view table = "Attached_File_in_Project";
    // With no key column the rows are selected by project name and version alone, since these
    // files belong to the project and not to a component.
    const auto paths = attached_paths(
        select_rows(table, {"Project_Name", "Project_Version", {}, 0, {}, {}}), table);
    if (!paths || paths->empty()) {
        return;
    }
    const auto lines = project_.attachment_lines(true);
    if (lines == nullptr) {
        return;
    }
    merge_attachment_paths(*lines, *paths);
    project_.set_attachment_lines(*lines);
}
