#pragma once

#include "model/Qx_Font_Info.h"
#include "model/Qx_Property_Info_Base.h"
#include "model/W_TList.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class Qx3_Process_Flow;

// One horizontal or vertical band of a process flow, kept as a block of the flow's lane text:
//   Qx3_Swim_Lane / Lane Height:  n / Is Vertical:  Yes|No / Label:  text / Enabled:  Yes|No /
//   the "Qx_Line_Info" block / the "Qx_Font_Info" block / End Qx3_Swim_Lane
class Qx3_Swim_Lane {
public:
    static constexpr std::string_view type_name = "Qx3_Swim_Lane";
    static constexpr std::int32_t max_height = 250;

    Qx3_Swim_Lane();
    // No range test on height: a height past 250 is written as given and reads back as 1.
    Qx3_Swim_Lane(const char* label, std::int32_t height, bool vertical);
    Qx3_Swim_Lane(const Qx3_Swim_Lane&) = default;
    Qx3_Swim_Lane& operator=(const Qx3_Swim_Lane&) = default;
    virtual ~Qx3_Swim_Lane();

    virtual std::string_view class_name() const { return type_name; }
    virtual bool is_a(std::string_view name) const { return name == type_name; }

    void write(std::ostream& out) const;
    // Reads the lines after the lane's tag line up to and including its end line.
    void read(std::istream& in);

    bool enabled = false;
    std::int32_t lane_height = 1;
    std::string label = "Temp Label";
    Qx_Line_Info line_info;
    Qx_Font_Info font_info;
    bool is_vertical = false;
};

// The lane record of a flow's "@Swim Lane Info" hidden property: reads the text into the list
// it is given (borrowed, never deleted here) and writes that list back.
class Qx3_Swim_Lane_Wrapper : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view type_name = "Qx3_Wrapper_Swim_Lane";
    static constexpr std::string_view property_name = "@Swim Lane Info";

    Qx3_Swim_Lane_Wrapper(std::uint32_t owner_id, Qx3_Process_Flow* flow)
        : Qx_Property_Info_Base(owner_id), flow_(flow) {}
    ~Qx3_Swim_Lane_Wrapper() override;

    virtual std::string_view tag() const { return type_name; }
    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    void set_lanes(W_TList<Qx3_Swim_Lane>* lanes) { lanes_ = lanes; }
    Qx3_Process_Flow* flow() const { return flow_; }

private:
    W_TList<Qx3_Swim_Lane>* lanes_ = nullptr;
    Qx3_Process_Flow* flow_;
};

// The same for the vertical lanes of "@Swim Lane Vert Info".
class Qx3_Swim_Lane_Vert_Wrapper : public Qx3_Swim_Lane_Wrapper {
public:
    static constexpr std::string_view type_name = "Qx3_Wrapper_Swim_Lane_Vert";
    static constexpr std::string_view property_name = "@Swim Lane Vert Info";

    using Qx3_Swim_Lane_Wrapper::Qx3_Swim_Lane_Wrapper;
    ~Qx3_Swim_Lane_Vert_Wrapper() override;

    std::string_view tag() const override { return type_name; }
};
