#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ODBC_Result;
class Qx3_Import_Context;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_Process_Flow;
class Qx_ODBC_Tables;
class Qx_Property_Mixin;
template <class T> class W_TList;

// What a stored IDEF3 project keeps beside its elements: the display record of each element
// and link, the swim lanes of each process flow, and the attached files of items, elements
// and the project itself.
class Qx3_ODBC_Display_Reader {
public:
    Qx3_ODBC_Display_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx)
        : tables_(tables), cx_(cx) {}

    // --- display records: called by the element and link readers right after making one
    void read_linkable_display_record(Qx3_Linkable& element, std::int32_t key);
    void read_link_display_record(Qx3_Link& link, std::int32_t key);
    // The cell conversions of the display tables (texts compared exactly, with case).
    static bool display_flag(std::string_view text);
    static std::int32_t name_position(std::string_view text, std::int32_t current);
    static std::int32_t line_style(std::string_view text);
    static std::int32_t arrow_style(std::string_view text);
    // Leading blanks skipped, an optional sign, digits up to the first other character;
    // 0 without digits. Values past the 32-bit range stop at its ends.
    static std::int32_t display_number(std::string_view text);
    static std::uint8_t colour_byte(std::string_view text);

    // --- swim lanes of a process flow
    void read_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key);
    void read_vert_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key);

    // --- attached files
    void read_attached_files(Qx_Property_Mixin& owner, std::int32_t key);
    void read_project_attached_files();
    // The stored paths in front of lines, the last path first, each unless empty or already
    // there (case and leading blanks ignored); lines keeps its order behind them.
    static void merge_attachment_paths(W_TList<std::string>& lines,
                                       const std::vector<std::string>& paths);

private:
    // The one row of a display table for the key; null with no row, or with more than one
    // (message 15).
    std::unique_ptr<ODBC_Result> display_row(std::string_view table, std::int32_t key);
    // The paths of the rows, or nothing when the read stopped.
    std::optional<std::vector<std::string>> attached_paths(std::unique_ptr<ODBC_Result> result,
                                                           std::string_view table);
    void read_lanes(Qx3_Process_Flow& flow, std::int32_t key, bool vertical);

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
};
