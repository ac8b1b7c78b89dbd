#pragma once

#include "idef3/Qx3_Swim_Lane.h"
#include "model/W_TList.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The readers of a flow's horizontal and vertical swim lanes, kept as tagged text. Each entry
// reads a text into a fresh lane list and answers what the list writes.
namespace swim_lane_readers {

struct Reader {
    std::string name;
    std::function<std::string(const std::string&)> read_and_write;
};

template <class Wrapper> std::string read_and_write_lanes(const std::string& text) {
    W_TList<Qx3_Swim_Lane> lanes(true);
    Wrapper wrapper(1, nullptr);
    wrapper.set_lanes(&lanes);
    std::istringstream in(text);
    wrapper.read_text(in);
    std::ostringstream out;
    wrapper.write_text(out);
    return out.str();
}

inline const std::vector<Reader>& all() {
    static const std::vector<Reader> readers = {
        {"Qx3_Wrapper_Swim_Lane", read_and_write_lanes<Qx3_Swim_Lane_Wrapper>},
        {"Qx3_Wrapper_Swim_Lane_Vert", read_and_write_lanes<Qx3_Swim_Lane_Vert_Wrapper>},
    };
    return readers;
}

} // namespace swim_lane_readers
