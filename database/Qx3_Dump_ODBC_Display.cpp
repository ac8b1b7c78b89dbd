// Steps 6 and 11 of the database export: which element's elaboration each object belongs to,
// and the display styles of the placed elements, links and swim lanes of every diagram with
// the automatic layout position of each placed element.
#include "database/Qx3_Dump_ODBC.h"

#include "database/Sql_Row.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Font_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"

#include <array>
#include <string>

namespace {

// Turns the loaded project into link and display rows. write_object_links goes through the object
// pool, writes each object's elaboration and then ties the object to that elaboration's owner.
// write_display_info goes through the process flows and then the OSTNs; for each diagram it writes
// element rows, link rows and, for a process flow, lane rows. A router then works out positions,
// which update rows by component id and therefore come last. The functions share the project, its
// stored name and version, and failure_, which ends the remaining writes. The numbers below select
// statement texts, or pieces of them, from the resources.
constexpr unsigned kLinkObjectRow = 29047;
constexpr unsigned kProcessObjectRow = 29060;
constexpr unsigned kJunctionObjectRow = 29063;
constexpr unsigned kObjectObjectRow = 29064;
constexpr unsigned kOstnObjectRow = 29065;
constexpr unsigned kScenarioObjectRow = 29066;
constexpr unsigned kLaneHead = 29071;
constexpr unsigned kLinkableHead = 29072;
constexpr unsigned kLinkHead = 29073;
constexpr unsigned kLineColumns = 29074;
constexpr unsigned kFontColumns = 29075;
constexpr unsigned kKeyColumns = 29076;
constexpr unsigned kLayoutSet = 29077;
constexpr unsigned kLayoutColumn = 29078;
constexpr unsigned kLayoutWhereId = 29079;
constexpr unsigned kLayoutAndName = 29080;
constexpr unsigned kLayoutAndVersion = 29081;
constexpr unsigned kVertLaneHead = 29086;

// The owner classes of an object's elaboration, tested in this order.
struct Object_Link_Table {
    std::string_view owner_class;
    unsigned statement_id;
};
// The first matching entry wins, so an object gets at most one link row. An owner class that is
// not listed gives no row, so a new kind of owner needs an entry here.
constexpr std::array<Object_Link_Table, 6> kObjectLinkTables = {{
    {Qx3_UOB::type_name, kProcessObjectRow},
    {Qx3_Object::type_name, kObjectObjectRow},
    {Qx3_Link::type_name, kLinkObjectRow},
    {Qx3_Junction::type_name, kJunctionObjectRow},
    {Qx3_OSTN::type_name, kOstnObjectRow},
    {Qx3_Process_Flow::type_name, kScenarioObjectRow},
}};

// A std::string must not be built from a null pointer, so a text that is not found becomes an
// empty piece.
std::string res_text(unsigned id) {
    const char* text = load_res_string(id);
    return text != nullptr ? text : "";
}

// The fixed pieces of the layout update hold the quotes around values that are bound or
// printed here; the quotes go, the words stay.
std::string without_quotes(std::string text) {
    // Every single quote goes, wherever it stands in the piece. A parameter marker left between
    // quotes would be read as plain text, and a printed value that brings its own quotes would get
    // a second pair.
    std::erase(text, '\'');
    return text;
}

// A text of the display tables: NULL as a text when it is empty.
Sql_Row& text_or_null_word(Sql_Row& row, std::string_view text) {
    return text.empty() ? row.word("NULL") : row.text(text);
}

// Gives five values: style, width, red, green, blue. Their order has to match the columns in
// kLineColumns, which the element, link and lane statements share.
void line_values(Sql_Row& row, const Qx_Line_Info& line) {
    row.word(Qx3_Dump_ODBC::line_style_word(line.style))
        .quoted_number(line.width)
        .number(line.color.red)
        .number(line.color.green)
        .number(line.color.blue);
}

// Gives six values: format, face, size and the three colour parts, in the order of kFontColumns.
// An empty face still fills its place, so the later values do not shift.
void font_values(Sql_Row& row, const Qx_Font_Info& font) {
    row.quoted_number(font.format);
    text_or_null_word(row, font.face);
    row.quoted_number(font.size)
        .number(font.color.red)
        .number(font.color.green)
        .number(font.color.blue);
}

} // namespace

std::string_view Qx3_Dump_ODBC::line_style_word(std::int32_t style) {
    // There is no error word here: a style other than 0 and dotted, negative ones included, comes
    // out as dashed.
    switch (style) {
    case 0:
        return "Solid_Line";
    case Qx_Line_Info::dotted:
        return "Dotted_Line";
    default:
        return "Dashed_Line";
    }
}

std::string_view Qx3_Dump_ODBC::name_position_word(std::int32_t position) {
    static constexpr std::array<std::string_view, 3> words = {"Hide_Name", "Name_Above",
                                                              "Name_Below"};
    // The lower bound is tested before the cast, as a negative position would turn into a huge
    // index. Position 1 gives "Name_Above"; -1 and 3 both give "NPT_Error".
    return position >= 0 && position < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(position)]
               : "NPT_Error";
}

std::string_view Qx3_Dump_ODBC::arrow_style_word(std::int32_t style) {
    static constexpr std::array<std::string_view, 6> words = {
        "Single_Arrow", "Double_Arrow", "Open_Dot", "Closed_Dot", "Open_Diamond", "Closed_Diamond"};
    constexpr std::int32_t first = 1;
    // Styles count from 1 and the array from 0: style 4 reads words[3], "Closed_Dot". Styles 0 and
    // 7 lie outside 1 to 6 and give "No_Arrow".
    return style >= first && style < first + static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(style - first)]
               : "No_Arrow";
}

void Qx3_Dump_ODBC::write_object_links() {
    begin_operation("Element Objects");
    show_counts();
    auto objects = project_.object_pool().make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*objects); !it.at_end() && !stopped(); it.next_item()) {
        auto* object = element_as<Qx3_Object>(it.current_item());
        if (object == nullptr) {
            continue;
        }
        // An object without an elaboration gets one here, owned by the object itself.
        write_elaboration(object->elaboration());
        // Tests failure_ and not stopped(), so an object whose elaboration has just been written
        // still gets its link row after a Stop.
        if (!failure_) {
            write_object_link(*object);
        }
    }
}

void Qx3_Dump_ODBC::write_object_link(Qx3_Object& object) {
    const Qx_Ref<Qx3_Elab> elaboration = object.elaboration();
    // Either reference can be empty: without an elaboration the owner is not asked for, and
    // without an owner no row is written.
    const Qx_Ref<Qx_Component> owner = elaboration ? elaboration->owner() : nullptr;
    if (!owner) {
        return;
    }
    for (const Object_Link_Table& table : kObjectLinkTables) {
        if (owner->is_a(table.owner_class)) {
            // The object's id goes first and the owner's second, the same order that
            // write_process_objects uses with statement 29060.
            write_pair_row(table.statement_id, object.id(), owner->id());
            return;
        }
    }
}

void Qx3_Dump_ODBC::write_display_info() {
    begin_operation("Custom Display Info");
    show_counts();
    {
        // The inner block ends the life of the flow list before the OSTN list is built.
        auto flows = project_.list_all_process_flows();
        for (Qx_List_Iterator it(*flows); !it.at_end() && !stopped(); it.next_item()) {
            if (auto* flow = element_as<Qx3_Diagram>(it.current_item())) {
                write_diagram_display_info(*flow, true);
            }
            show_counts();
        }
    }
    auto ostns = project_.list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end() && !stopped(); it.next_item()) {
        if (auto* ostn = element_as<Qx3_Diagram>(it.current_item())) {
            write_diagram_display_info(*ostn, false);
        }
        show_counts();
    }
}

// Stop is tested again before each group of rows, so it can take effect between groups as well as
// inside them. The process_flow flag comes from the list the diagram was found in and decides
// about lanes and the kind of router.
void Qx3_Dump_ODBC::write_diagram_display_info(Qx3_Diagram& diagram, bool process_flow) {
    if (!stopped()) {
        write_linkable_display(diagram.linkables(false));
    }
    if (!stopped()) {
        write_link_display(diagram.links());
    }
    // Both the flag and the actual class must say process flow; otherwise the diagram has no lane
    // rows.
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram); process_flow && flow && !stopped()) {
        write_swim_lanes(*flow);
        write_vert_swim_lanes(*flow);
    }
    // The positions of what was written are filled in also after Stop.
    write_diagram_layout(diagram, process_flow);
}

// A component without a display record of its own is written with the record's defaults; the
// export adds no record to the model.
void Qx3_Dump_ODBC::write_linkable_display(std::unique_ptr<Qx_List> elements) {
    for (Qx_List_Iterator it(*elements); !it.at_end() && !stopped(); it.next_item()) {
        auto* element = element_as<Qx3_Linkable>(it.current_item());
        if (element == nullptr) {
            continue;
        }
        auto record = element->linkable_display_info(false);
        if (!record) {
            // The default record carries the element's id and lives only for this pass of the
            // loop.
            record = std::make_unique<Qx_Disp_Linkable>(element->id());
        }
        // The four pieces set the column order, so the values must follow as head, line, font and
        // key. Adding a column to a piece means adding its value at the same place below.
        Sql_Row row = begin_row_of({kLinkableHead, kLineColumns, kFontColumns, kKeyColumns});
        row.word(yes_no_word(record->enabled ? 1 : 0));
        text_or_null_word(row, record->name);
        // The user's row and column are taken from the element and not from the record, so they
        // are the element's real values even when the record holds defaults.
        row.word(yes_no_word(record->show_bitmap ? 1 : 0))
            .word(name_position_word(record->name_position))
            .quoted_number(element->user_row())
            .quoted_number(element->user_column());
        line_values(row, record->line);
        font_values(row, record->font);
        key(row, element->id());
        execute_row(row);
    }
}

void Qx3_Dump_ODBC::write_link_display(std::unique_ptr<Qx_TList<Qx3_Link>> links) {
    for (Qx_List_Iterator it(*links); !it.at_end() && !stopped(); it.next_item()) {
        auto* link = element_as<Qx3_Link>(it.current_item());
        if (link == nullptr) {
            continue;
        }
        auto record = link->link_display_info(false);
        if (!record) {
            record = std::make_unique<Qx_Disp_Link>(link->id());
        }
        // Works like the element row but with a shorter head of three values: enabled, arrow style
        // and label.
        Sql_Row row = begin_row_of({kLinkHead, kLineColumns, kFontColumns, kKeyColumns});
        row.word(yes_no_word(record->enabled ? 1 : 0)).word(arrow_style_word(record->arrow_style));
        text_or_null_word(row, record->label);
        line_values(row, record->line);
        font_values(row, record->font);
        key(row, link->id());
        execute_row(row);
    }
}

namespace {

// Both kinds of lane use these values, so kLaneHead and kVertLaneHead must name matching columns
// in the same order.
void lane_values(Sql_Row& row, const Qx3_Swim_Lane& lane) {
    row.word(Qx3_Dump_ODBC::yes_no_word(lane.enabled ? 1 : 0));
    text_or_null_word(row, lane.label);
    row.quoted_number(lane.lane_height);
    line_values(row, lane.line_info);
    font_values(row, lane.font_info);
}

} // namespace

void Qx3_Dump_ODBC::write_swim_lanes(Qx3_Process_Flow& flow) {
    const auto lanes = flow.swim_lanes();
    // A flow without a lane list starts with a null node and writes nothing. Rows follow the list
    // order, and each carries the flow's id as key, since no id of the lane itself is written.
    for (const W_TNode<Qx3_Swim_Lane>* node = lanes ? lanes->head() : nullptr;
         node != nullptr && !stopped(); node = node->next) {
        Sql_Row row = begin_row_of({kLaneHead, kLineColumns, kFontColumns, kKeyColumns});
        lane_values(row, *node->item);
        key(row, flow.id());
        execute_row(row);
    }
}

void Qx3_Dump_ODBC::write_vert_swim_lanes(Qx3_Process_Flow& flow) {
    const auto lanes = flow.vert_swim_lanes();
    // Differs from write_swim_lanes only in the list it reads and in the head piece; a change to
    // the row layout has to be made in both.
    for (const W_TNode<Qx3_Swim_Lane>* node = lanes ? lanes->head() : nullptr;
         node != nullptr && !stopped(); node = node->next) {
        Sql_Row row = begin_row_of({kVertLaneHead, kLineColumns, kFontColumns, kKeyColumns});
        lane_values(row, *node->item);
        key(row, flow.id());
        execute_row(row);
    }
}

void Qx3_Dump_ODBC::write_diagram_layout(Qx3_Diagram& diagram, bool process_flow) {
    if (failure_) {
        return;
    }
    std::unique_ptr<Qx3_Router> router;
    // The flag and the class have to agree before a router is made. A diagram that fits neither
    // pair is left without layout positions.
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram); process_flow && flow) {
        router = std::make_unique<Qx3_PF_Router>(flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram); !process_flow && ostn) {
        router = std::make_unique<Qx3_OSTN_Router>(ostn);
    } else {
        return;
    }
    // Routing comes before both lists are read, because the rows and columns written below are its
    // result.
    router->route();
    // These loops end only on a failure, not on Stop, so the diagram's positions are completed.
    // Referents are kept in a list of their own and need the second loop.
    for (const auto* node = router->own_elements().head(); node != nullptr && !failure_;
         node = node->next) {
        write_layout_position(node->item->component_id(), node->item->row, node->item->column);
    }
    for (const auto* node = router->routed_referents().head(); node != nullptr && !failure_;
         node = node->next) {
        write_layout_position(node->item->component_id(), node->item->row, node->item->column);
    }
}

// An item that stands for no component gives the id 0, whose update changes no row.
void Qx3_Dump_ODBC::write_layout_position(std::uint32_t component_id, std::int32_t row_number,
                                          std::int32_t column) {
    // The pieces are loaded and stripped on the first call only and kept for the rest of the run,
    // as this function runs once per placed item.
    static const std::string column_piece = without_quotes(res_text(kLayoutColumn));
    static const std::string where_id = without_quotes(res_text(kLayoutWhereId));
    static const std::string and_name = without_quotes(res_text(kLayoutAndName));
    static const std::string and_version = without_quotes(res_text(kLayoutAndVersion));
    // Values and pieces alternate in statement order: row, column, id, project name, version. Name
    // and version limit the update to this stored version, so equal ids in other stored projects
    // are not touched.
    Sql_Row row = begin_row(kLayoutSet);
    row.quoted_number(row_number)
        .raw(column_piece)
        .quoted_number(column)
        .raw(where_id)
        .id(component_id)
        .raw(and_name)
        .text(project_name_)
        .raw(and_version)
        .number(version_);
    execute_row(row, false);
}
