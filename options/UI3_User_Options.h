#pragma once

#include "options/UI_User_Options.h"

#include <cstddef>
#include <cstdint>

// The program's user-option set. Its own block (11 bytes, stream "UI3_User_Options"): six
// flags (quick detailing, keys as menu commands, prompt for name, backup on save, create a
// project at start-up, auto-save), the XML-check flag, then the auto-save interval as i32.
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
    [[nodiscard]] int load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    [[nodiscard]] int write_parts(Db_If_OLE& store, int handle) const override;
    [[nodiscard]] int read_parts(Db_If_OLE& store, int handle) override;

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
};
