#pragma once

#include "options/UI3_ABC_Cost_Options.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_Matrix_Options.h"
#include "options/UI3_Nodelist_Options.h"
#include "options/UI3_Print_Options.h"
#include "options/UI3_SVG_Options.h"
#include "options/UI3_Sim_Options.h"
#include "options/UI3_Visio_Options.h"
#include "options/UI3_XML_Options.h"
#include "options/UI_Attach_Options.h"
#include "options/UI_Pool_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "options/UI_User_Options.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The program's user-option set, holding every other option record by value. Its own block (11
// bytes, stream "UI3_User_Options"): six flags (quick detailing, keys as menu commands, prompt for
// name, backup on save, create a project at start-up, auto-save), the XML-check flag, then the
// auto-save interval as i32.
class UI3_User_Options : public UI_User_Options {
public:
    static constexpr std::size_t block_size = 11;
    static constexpr std::int32_t default_auto_save_interval = 300;
    // A stored interval below this many seconds loads as this.
    static constexpr std::int32_t min_auto_save_interval = 60;

    const char* class_name() const override { return "UI3_User_Options"; }
    bool is_a(std::string_view name) const override {
        return name == "UI3_User_Options" || name == "UI_User_Options";
    }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    UI_Print_Text_Options& print_text_options() override { return print_text_; }
    UI3_Print_Options& print_options() override { return print_; }
    UI3_Diagram_Options& diagram_options() override { return diagram_; }
    UI3_Matrix_Options& matrix_options() override { return matrix_; }
    UI3_Nodelist_Options& nodelist_options() override { return nodelist_; }
    UI3_Dump_Options& dump_options() override { return dump_; }
    UI_Pool_Options& pool_options() override { return pool_; }
    UI_Attach_Options& attach_options() override { return attach_; }
    UI3_Sim_Options& sim_options() { return sim_; }
    UI3_ABC_Cost_Options& cost_options() { return cost_; }
    UI3_HTML_Options& html_options() { return html_; }
    UI3_XML_Options& xml_options() { return xml_; }
    UI3_Visio_Options& visio_options() { return visio_; }
    UI3_SVG_Options& svg_options() { return svg_; }

    // Simulation, cost analysis, HTML, XML, Visio, SVG, then the generic records.
    Qx_Status write_parts(Db_If_OLE& store, int handle) const override;
    Qx_Status read_parts(Db_If_OLE& store, int handle) override;
    void append_blocks(std::vector<std::uint8_t>& out) const override;

    // Auto-save off at the default interval: what the frame falls back to when the options
    // file could not be loaded.
    void reset_auto_save();

    bool quick_detailing = true;
    // Quick Detailing treats a key like a menu command (false: like a toolbar command).
    bool keys_as_menu_commands = false;
    bool prompt_for_name = true;
    bool backup_on_save = true;
    bool auto_create_project = true;
    bool auto_save = false;
    // Checking is the safe side before a file has said otherwise.
    bool check_xml_characters = true;
    std::int32_t auto_save_interval = default_auto_save_interval; // seconds

    // Never stored in the options file.
    bool auto_spell_check = false;
    bool spell_check_running = false;

private:
    // The records of this set before the generic ones, in stream order.
    std::array<UI_Options_Base*, 6> own_parts();

    UI_Print_Text_Options print_text_;
    UI3_Print_Options print_;
    UI3_Dump_Options dump_;
    UI3_Diagram_Options diagram_;
    UI3_Matrix_Options matrix_;
    UI3_Nodelist_Options nodelist_;
    UI_Pool_Options pool_;
    UI_Attach_Options attach_;
    UI3_Sim_Options sim_;
    UI3_ABC_Cost_Options cost_;
    UI3_HTML_Options html_;
    UI3_XML_Options xml_;
    UI3_Visio_Options visio_;
    UI3_SVG_Options svg_;
};
