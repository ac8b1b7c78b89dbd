/*
 * Turns the look of diagrams into database rows: styles of elements, links and swim lanes first,
 * then an update with the place a router gives each item. One walk goes over the process flows and
 * then the OSTNs, and both kinds share the same routine, told apart by a flag. Styles have to be
 * queued before positions, because a position updates a row found by component id, project name
 * and version. The export context carries the queue, the row count and the stop and failure state
 * that the steps share.
 */
#include "database/Qx3_ODBC_Display_Writer.h"

#include "database/Export_Words.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Font_Info.h"
#include "model/Qx_List.h"

#include <string>

namespace {

// String-table ids. A head is joined with the line, font and key column pieces in that order, so
// the values must follow in the same order; the layout pieces make up one update statement
// instead.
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

void line_values(Sql_Row& row, const Qx_Line_Info& line) {
    row.word(export_words::line_style_word(line.style))
        .quoted_number(line.width)
        .number(line.color.red)
        .number(line.color.green)
        .number(line.color.blue);
}

// Format, face, size and colour, in the order the import reads them. An empty face goes out as the
// word NULL, on which the import keeps the face it already has.
void font_values(Sql_Row& row, const Qx_Font_Info& font) {
    row.quoted_number(font.format);
    Qx3_ODBC_Export_Context::text_or_null_word(row, font.face);
    row.quoted_number(font.size)
        .number(font.color.red)
        .number(font.color.green)
        .number(font.color.blue);
}

void lane_values(Sql_Row& row, const Qx3_Swim_Lane& lane) {
    row.word(export_words::yes_no_word(lane.enabled ? 1 : 0));
    Qx3_ODBC_Export_Context::text_or_null_word(row, lane.label);
    row.quoted_number(lane.lane_height);
    line_values(row, lane.line_info);
    font_values(row, lane.font_info);
}

} // namespace

void Qx3_ODBC_Display_Writer::write_display_info() {
    ctx_.begin_operation("Custom Display Info");
    ctx_.show_counts();
    {
        auto flows = ctx_.project().list_all_process_flows();
        for (Qx_List_Iterator it(*flows); !it.at_end() && !ctx_.stopped(); it.next_item()) {
            if (auto* flow = element_as<Qx3_Diagram>(it.current_item())) {
                write_diagram_display_info(*flow, true);
            }
            // execute_row shows the count before it adds its own row, so this call brings the
            // status up to date with the diagram's last row.
            ctx_.show_counts();
        }
    }
    auto ostns = ctx_.project().list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        if (auto* ostn = element_as<Qx3_Diagram>(it.current_item())) {
            write_diagram_display_info(*ostn, false);
        }
        ctx_.show_counts();
    }
}

void Qx3_ODBC_Display_Writer::write_diagram_display_info(Qx3_Diagram& diagram, bool process_flow) {
    if (!ctx_.stopped()) {
        write_linkable_display(diagram.linkables(false));
    }
    if (!ctx_.stopped()) {
        write_link_display(diagram.links());
    }
    // The flag and the actual type must agree before lanes are written. Both lane loops test
    // stopped() themselves, so a stop during the first leaves the second without rows.
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram);
        process_flow && flow && !ctx_.stopped()) {
        write_swim_lanes(*flow);
        write_vert_swim_lanes(*flow);
    }
    // The positions of what was written are filled in also after Stop.
    write_diagram_layout(diagram, process_flow);
}

void Qx3_ODBC_Display_Writer::write_linkable_display(std::unique_ptr<Qx_List> elements) {
    for (Qx_List_Iterator it(*elements); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* element = element_as<Qx3_Linkable>(it.current_item());
        if (element == nullptr) {
            continue;
        }
        // Passing false asks for the record without adding one to the model. When none comes back,
        // a temporary record built from the id supplies the defaults, so the element still gets a
        // row.
        auto record = element->linkable_display_info(false);
        if (!record) {
            record = std::make_unique<Qx_Disp_Linkable>(element->id());
        }
        Sql_Row row = ctx_.begin_row_of({kLinkableHead, kLineColumns, kFontColumns, kKeyColumns});
        row.word(export_words::yes_no_word(record->enabled ? 1 : 0));
        Qx3_ODBC_Export_Context::text_or_null_word(row, record->name);
        // The user's row and column come from the element, not from the display record, so they
        // are its own values even when the record is a temporary one.
        row.word(export_words::yes_no_word(record->show_bitmap ? 1 : 0))
            .word(export_words::name_position_word(record->name_position))
            .quoted_number(element->user_row())
            .quoted_number(element->user_column());
        line_values(row, record->line);
        font_values(row, record->font);
        ctx_.key(row, element->id());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Display_Writer::write_link_display(std::unique_ptr<Qx_TList<Qx3_Link>> links) {
    for (Qx_List_Iterator it(*links); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* link = element_as<Qx3_Link>(it.current_item());
        if (link == nullptr) {
            continue;
        }
        auto record = link->link_display_info(false);
        if (!record) {
            record = std::make_unique<Qx_Disp_Link>(link->id());
        }
        Sql_Row row = ctx_.begin_row_of({kLinkHead, kLineColumns, kFontColumns, kKeyColumns});
        row.word(export_words::yes_no_word(record->enabled ? 1 : 0))
            .word(export_words::arrow_style_word(record->arrow_style));
        Qx3_ODBC_Export_Context::text_or_null_word(row, record->label);
        line_values(row, record->line);
        font_values(row, record->font);
        ctx_.key(row, link->id());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Display_Writer::write_swim_lanes(Qx3_Process_Flow& flow) {
    const auto lanes = flow.swim_lanes();
    // No list at all counts as an empty one. The lanes of a flow have the flow's key in common, so
    // nothing but their values tells their rows apart.
    for (const W_TNode<Qx3_Swim_Lane>* node = lanes ? lanes->head() : nullptr;
         node != nullptr && !ctx_.stopped(); node = node->next) {
        Sql_Row row = ctx_.begin_row_of({kLaneHead, kLineColumns, kFontColumns, kKeyColumns});
        lane_values(row, *node->item);
        ctx_.key(row, flow.id());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Display_Writer::write_vert_swim_lanes(Qx3_Process_Flow& flow) {
    const auto lanes = flow.vert_swim_lanes();
    for (const W_TNode<Qx3_Swim_Lane>* node = lanes ? lanes->head() : nullptr;
         node != nullptr && !ctx_.stopped(); node = node->next) {
        Sql_Row row = ctx_.begin_row_of({kVertLaneHead, kLineColumns, kFontColumns, kKeyColumns});
        lane_values(row, *node->item);
        ctx_.key(row, flow.id());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Display_Writer::write_diagram_layout(Qx3_Diagram& diagram, bool process_flow) {
    // Tests failed() and not stopped(): after the user's Stop the display rows already queued
    // still need their positions, while after a rejected statement execute_row would refuse each
    // update and the routing would be wasted.
    if (ctx_.failed()) {
        return;
    }
    std::unique_ptr<Qx3_Router> router;
    // The router must suit both the flag and the actual type; a diagram that fits neither pairing
    // gets no positions.
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram); process_flow && flow) {
        router = std::make_unique<Qx3_PF_Router>(flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram); !process_flow && ostn) {
        router = std::make_unique<Qx3_OSTN_Router>(ostn);
    } else {
        return;
    }
    router->route();
    for (const auto* node = router->own_elements().head(); node != nullptr && !ctx_.failed();
         node = node->next) {
        write_layout_position(node->item->component_id(), node->item->row, node->item->column);
    }
    for (const auto* node = router->routed_referents().head(); node != nullptr && !ctx_.failed();
         node = node->next) {
        write_layout_position(node->item->component_id(), node->item->row, node->item->column);
    }
}

// An item that stands for no component gives the id 0, whose update changes no row.
void Qx3_ODBC_Display_Writer::write_layout_position(std::uint32_t component_id,
                                                    std::int32_t row_number, std::int32_t column) {
    // Loaded at the first call and reused for each later position. The quotes are stripped because
    // the row itself adds the values between the pieces.
    static const std::string column_piece = Qx3_ODBC_Export_Context::fixed_piece(kLayoutColumn);
    static const std::string where_id = Qx3_ODBC_Export_Context::fixed_piece(kLayoutWhereId);
    static const std::string and_name = Qx3_ODBC_Export_Context::fixed_piece(kLayoutAndName);
    static const std::string and_version = Qx3_ODBC_Export_Context::fixed_piece(kLayoutAndVersion);
    Sql_Row row = ctx_.begin_row(kLayoutSet);
    // Each raw piece introduces the value after it, so the pairs must stay together. Row 2, column
    // 5 of component 40 gives 2, the column piece, 5, the id piece, 40, then the name and version
    // with their pieces.
    row.quoted_number(row_number)
        .raw(column_piece)
        .quoted_number(column)
        .raw(where_id)
        .id(component_id)
        .raw(and_name)
        .text(ctx_.project_name())
        .raw(and_version)
        .number(ctx_.version());
    // Passing false leaves off the closing parenthesis, which ends a list of values but has no
    // place in this update.
    ctx_.execute_row(row, false);
}
