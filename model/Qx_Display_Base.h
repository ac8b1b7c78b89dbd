#pragma once

#include "model/Qx_Font_Info.h"
#include "model/Qx_Property_Info_Base.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The custom display style of a diagram element, kept in its hidden record. When enabled is
// false the element is drawn in the default style. Text (every line ended by LF):
//   Qx_Display_Base / Enabled / the font block "Qx_Font_Info" / End Qx_Display_Base
// and the derived records' own block after it. A derived reader lets this one consume lines
// up to "End Qx_Display_Base" first, so anything before that line which the base does not
// know, the derived record's own keys included, is skipped.
class Qx_Display_Base : public Qx_Property_Info_Base {
public:
    static constexpr const char* tag = "Qx_Display_Base";

    explicit Qx_Display_Base(std::uint32_t owner_id) : Qx_Property_Info_Base(owner_id) {}
    ~Qx_Display_Base() override;

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    bool enabled = false;
    Qx_Font_Info font;
};

// "@Link Display Info" on links and transition arcs: the base block, then
//   Qx_Disp_Link / Label / Arrow Style / the line block "Qx_Line_Info" / End Qx_Disp_Link
class Qx_Disp_Link : public Qx_Display_Base {
public:
    static constexpr std::string_view record_name = "@Link Display Info";
    static constexpr const char* tag = "Qx_Disp_Link";
    static constexpr std::int32_t default_arrow_style = 1;

    explicit Qx_Disp_Link(std::uint32_t owner_id) : Qx_Display_Base(owner_id) {}
    ~Qx_Disp_Link() override;

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    // The link terminator kind chosen in the link display dialog.
    std::int32_t arrow_style = default_arrow_style;
    std::string label;
    Qx_Line_Info line;
};

// "@Linkable Display Info" on process uses, junctions, referents and state uses: the base
// block, then
//   Qx_Disp_Linkable / Name / Name Pos / Show Bitmap / the line block "Qx_Line_Info" /
//   End Qx_Disp_Linkable
class Qx_Disp_Linkable : public Qx_Display_Base {
public:
    static constexpr std::string_view record_name = "@Linkable Display Info";
    static constexpr const char* tag = "Qx_Disp_Linkable";
    static constexpr std::int32_t name_above_bitmap = 1;
    static constexpr std::int32_t name_below_bitmap = 2;

    explicit Qx_Disp_Linkable(std::uint32_t owner_id) : Qx_Display_Base(owner_id) {}
    ~Qx_Disp_Linkable() override;

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    // File name of the custom bitmap.
    std::string name;
    bool show_bitmap = false;
    std::int32_t name_position = name_above_bitmap;
    // The element's outline.
    Qx_Line_Info line;
};
