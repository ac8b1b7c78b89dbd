/*
 * Stores swim lanes as tagged text blocks and reads them back. A wrapper's write_text puts out its
 * own tag, lets every lane in its list write its block, and closes with an end line; read_text
 * empties the list and rebuilds it from the same form. Both work on a list handed over with
 * set_lanes and do nothing without one. The vertical wrapper differs only in its tag, so the two
 * kinds share this code.
 */
#include "idef3/Qx3_Swim_Lane.h"

#include "model/Qx_Text_Utils.h"

#include <istream>
#include <memory>
#include <ostream>

namespace {

constexpr int prefix_mode = 0;
constexpr char lane_tag[] = "Qx3_Swim_Lane";
constexpr char line_tag[] = "Qx_Line_Info";
constexpr char font_tag[] = "Qx_Font_Info";

Qx_Line_Info default_lane_line() {
    Qx_Line_Info line;
    line.style = Qx_Line_Info::dotted;
    return line;
}

} // namespace

Qx3_Swim_Lane::Qx3_Swim_Lane() : line_info(default_lane_line()) {}

// A null text becomes an empty label, not the "Temp Label" of a default lane. The lane starts
// disabled, as the member default says.
Qx3_Swim_Lane::Qx3_Swim_Lane(const char* text, std::int32_t height, bool vertical)
    : lane_height(height), label(text == nullptr ? "" : text), line_info(default_lane_line()),
      is_vertical(vertical) {}

Qx3_Swim_Lane::~Qx3_Swim_Lane() = default;

void Qx3_Swim_Lane::write(std::ostream& out) const {
    out << lane_tag << '\n';
    Qx_Property_Info_Base::write_value(out, "Lane Height", std::int64_t{lane_height});
    Qx_Property_Info_Base::write_value(out, "Is Vertical",
                                       Qx_Property_Info_Base::truth_text(is_vertical));
    Qx_Property_Info_Base::write_value(out, "Label", label);
    Qx_Property_Info_Base::write_value(out, "Enabled", Qx_Property_Info_Base::truth_text(enabled));
    line_info.write(out, line_tag);
    font_info.write(out, font_tag);
    Qx_Property_Info_Base::write_end(out, lane_tag);
}

// Keys may come in a different order than write uses, and unknown lines are skipped. A key that is
// absent leaves its member as it was.
void Qx3_Swim_Lane::read(std::istream& in) {
    std::string line;
    while (Qx_Property_Info_Base::next_block_line(in, lane_tag, line)) {
        const char* text = line.c_str();
        const char* value = Qx_Property_Info_Base::value_of(line);
        if (match_keyword("Lane Height", text, prefix_mode)) {
            const std::int32_t height = Qx_Property_Info_Base::number_value(value);
            // Out-of-range heights fall back to 1 instead of being clamped: 250 stays 250, while 0
            // and 251 both become 1.
            lane_height = height < 1 || height > max_height ? 1 : height;
        } else if (match_keyword("Is Vertical", text, prefix_mode)) {
            is_vertical = Qx_Property_Info_Base::truth_value(value);
        } else if (match_keyword("Label", text, prefix_mode)) {
            label = value;
        } else if (match_keyword("Enabled", text, prefix_mode)) {
            enabled = Qx_Property_Info_Base::truth_value(value);
        } else if (match_keyword(font_tag, text, prefix_mode)) {
            // The nested block has to be consumed here, or its lines would be tested as keys of
            // the lane.
            font_info.read(in, font_tag);
        } else if (match_keyword(line_tag, text, prefix_mode)) {
            line_info.read(in, line_tag);
        }
    }
}

Qx3_Swim_Lane_Wrapper::~Qx3_Swim_Lane_Wrapper() = default;
Qx3_Swim_Lane_Vert_Wrapper::~Qx3_Swim_Lane_Vert_Wrapper() = default;

void Qx3_Swim_Lane_Wrapper::read_text(std::istream& in) {
    if (lanes_ == nullptr) {
        return;
    }
    lanes_->clear();
    // The tag is a string_view, so it is copied to get the terminated string that next_block_line
    // is given.
    const std::string end_tag(tag());
    std::string line;
    while (Qx_Property_Info_Base::next_block_line(in, end_tag.c_str(), line)) {
        if (!match_keyword(lane_tag, line.c_str(), prefix_mode)) {
            continue;
        }
        auto lane = std::make_unique<Qx3_Swim_Lane>();
        lane->read(in);
        // The list takes the lane over from the unique_ptr.
        lanes_->append(lane.release());
    }
}

void Qx3_Swim_Lane_Wrapper::write_text(std::ostream& out) const {
    // Without a list nothing is written, not even the tag; an empty list still gives a tag line
    // and an end line.
    if (lanes_ == nullptr) {
        return;
    }
    out << tag() << '\n';
    W_TList_Iterator<Qx3_Swim_Lane> walk(*lanes_);
    while (const Qx3_Swim_Lane* lane = walk.next_item()) {
        lane->write(out);
    }
    write_end(out, tag());
}
