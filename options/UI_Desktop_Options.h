#pragma once

#include "options/UI_Options_Base.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Option_Block_Reader;
class Option_Block_Writer;
class UI_User_Options;

// One open MDI child window of a recent project; 22 bytes in the desktop block:
// kind i32, component id i32, reserved i32, maximised flag, reserved byte, two reserved i32.
struct UI_Window_Record {
    static constexpr std::size_t block_size = 22;

    std::int32_t window_kind = 0; // the frame's child-window kind; 0 marks a free record
    std::int32_t component_id = 0;
    std::int32_t reserved_a = 0;
    bool maximised = true;
    std::uint8_t reserved_b = 0;
    std::int32_t reserved_c = 0;
    std::int32_t reserved_d = 0;

    void write(Option_Block_Writer& out) const;
    void read(Option_Block_Reader& in);
};

// A recent project and the windows it had open; 476 bytes: the path as text[256], then ten
// window records. An empty path marks an unused entry.
struct UI_Project_Info {
    static constexpr std::size_t path_width = 256;
    static constexpr int window_count = 10;
    static constexpr std::size_t block_size =
        path_width + window_count * UI_Window_Record::block_size;

    std::string path;
    std::array<UI_Window_Record, window_count> windows;

    // The path (at most 255 characters) and the ten window records.
    void copy_from(const UI_Project_Info& other);

    // Starts capturing the layout of the project at path: every window record becomes free.
    void begin_layout(std::string_view project_path);
    // Records a child window in the first free record; false, nothing recorded, when all ten
    // are taken.
    bool add_window(std::int32_t kind, std::int32_t component_id, bool maximised);
    // The records to reopen, tenth to first, free ones skipped, so the first ends on top.
    std::vector<const UI_Window_Record*> reopen_order() const;

    void write(Option_Block_Writer& out) const;
    void read(Option_Block_Reader& in);
};

// The desktop record: recent projects with their window layout, and the user-option set.
// Block (2389 bytes, stream of the concrete class): version i32, reserved word i32, reserved
// flag, five project entries. A block of another version is refused whole.
class UI_Desktop_Options : public UI_Options_Base {
public:
    static constexpr int project_count = 5;
    // Entries 0 to 3 are the recent-projects list; entry 4 is stored but not used.
    static constexpr int recent_count = 4;
    static constexpr std::size_t block_size = 9 + project_count * UI_Project_Info::block_size;

    virtual UI_User_Options& user_options() = 0;
    const UI_User_Options& user_options() const {
        return const_cast<UI_Desktop_Options*>(this)->user_options();
    }
    // The user-option set's records, then the user-option record itself; the answer is the
    // code of that last stream.
    virtual Qx_Status write_parts(Db_If_OLE& store, int handle) const;
    virtual Qx_Status read_parts(Db_If_OLE& store, int handle);

    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    // Copies the frame's recent projects (its entries 1 to 4, here in order) into entries
    // 0 to 3; entries the list lacks keep what they held.
    void store_recent_projects(std::span<const UI_Project_Info> recent);

    std::int32_t version = 0;
    std::int32_t reserved_word = 0; // written as held, never read back
    bool reserved_flag = false;
    std::array<UI_Project_Info, project_count> projects;

protected:
    UI_Desktop_Options() = default;
    UI_Desktop_Options(const UI_Desktop_Options&) = default;
    UI_Desktop_Options& operator=(const UI_Desktop_Options&) = default;
};
