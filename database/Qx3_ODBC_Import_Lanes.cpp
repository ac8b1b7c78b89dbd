// The IDEF3 database reader: the horizontal and vertical swim lanes of a process flow.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/W_TList.h"

#include <memory>
#include <string>

namespace {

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

void set_colour(Qx_Color& colour, const std::vector<std::string>& cells, std::size_t red) {
    colour.red = Qx3_ODBC_Import_Qx3::colour_byte(cells[red]);
    colour.green = Qx3_ODBC_Import_Qx3::colour_byte(cells[red + 1]);
    colour.blue = Qx3_ODBC_Import_Qx3::colour_byte(cells[red + 2]);
}

} // namespace

void Qx3_ODBC_Import_Qx3::read_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key) {
    read_lanes(flow, key, false);
}

void Qx3_ODBC_Import_Qx3::read_vert_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key) {
    read_lanes(flow, key, true);
}

void Qx3_ODBC_Import_Qx3::read_lanes(Qx3_Process_Flow& flow, std::int32_t key, bool vertical) {
    const std::string_view table = vertical ? "Swim_Lane_Vert_CDI" : "Swim_Lane_CDI";
    const auto result =
        select_rows(table, {"Project_Name", "Project_Version", "Qx_Comp_Hex", key, {}, {}});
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
        const auto cells = row_texts(*result, table, row, col::last + 1);
        if (!cells) {
            return;
        }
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
        lanes->append(lane.release());
    }
    if (vertical) {
        flow.save_vert_swim_lanes(project_, *lanes);
    } else {
        flow.save_swim_lanes(project_, *lanes);
    }
}
