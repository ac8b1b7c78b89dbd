#pragma once

#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Text_Section.h"

#include <cstdint>
#include <string_view>

class Qx_Text_Source;
class Qx3_Import_Context;
class Qx3_Link;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Text_Element_Numbers;
class Qx3_Text_Pool_Reader;

// The "Link List" of a scenario and the "Transition Arc List" of an OSTN: each entry joins
// elements the text numbered earlier, one to one or as a fan, under the model's link rules.
class Qx3_Text_Link_Reader {
public:
    Qx3_Text_Link_Reader(const Qx3_Text_Section& section, Qx3_Text_Pool_Reader& pools,
                         Qx3_Text_Element_Numbers& numbers)
        : text_(section.text), cx_(section.cx), pools_(pools), numbers_(numbers) {}

    void read_link_list(Qx3_Process_Flow& flow);
    void read_transition_arc_list(Qx3_OSTN& ostn);

private:
    // How the ends of a link entry are listed.
    enum class Link_Fan { one_to_one, many_to_one, one_to_many };

    Qx3_Link_Type link_type_value();
    // The element an "Origin" or "Destination" line names by number, or empty.
    Qx_Ref<Qx3_Linkable> find_element_by_number();
    // Reads "Origin" and "Destination" lines (each list holds its references) up to the
    // entry's end line or the first other line, which stays the current line.
    void read_link_ends(std::string_view keyword, Link_Fan fan, Qx_TList<Qx3_Linkable>& origins,
                        Qx_TList<Qx3_Linkable>& destinations);
    void read_one_to_one_link(Qx3_Process_Flow& flow, std::int32_t number,
                              std::string_view keyword);
    void make_link(Qx3_Process_Flow& flow, Qx3_Linkable& origin, Qx3_Linkable& destination,
                   std::int32_t number, std::string_view keyword);
    void read_fan_link(Qx3_Process_Flow& flow, std::int32_t number, Link_Fan fan,
                       std::string_view keyword);
    // The first link of a fan entry takes its number and keys; null: nothing.
    void number_fan_link(Qx3_Link* first, std::int32_t number, std::string_view keyword);
    void read_link_keys(Qx3_Link& link, std::string_view keyword);
    void read_link_key(Qx3_Link& link);
    void read_transition_arc(Qx3_OSTN& ostn, std::int32_t number);

    Qx_Text_Source& text_;
    Qx3_Import_Context& cx_;
    Qx3_Text_Pool_Reader& pools_;
    Qx3_Text_Element_Numbers& numbers_;
};
