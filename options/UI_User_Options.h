#pragma once

#include "options/UI_Options_Base.h"

#include <array>
#include <cstdint>
#include <vector>

class Db_If_OLE;
class UI_Attach_Options;
class UI_Diagram_Options;
class UI_Dump_Options;
class UI_Matrix_Options;
class UI_Nodelist_Options;
class UI_Pool_Options;
class UI_Print_Options;
class UI_Print_Text_Options;

// The user-option set: every option record of the program, reached through its accessors.
// write_parts and read_parts store or load each record of the set in the options file's
// stream order; a record whose stream is missing or unreadable keeps its values. They answer
// the status of the last record, which the callers ignore.
class UI_User_Options : public UI_Options_Base {
public:
    virtual UI_Print_Text_Options& print_text_options() = 0;
    virtual UI_Print_Options& print_options() = 0;
    virtual UI_Diagram_Options& diagram_options() = 0;
    virtual UI_Matrix_Options& matrix_options() = 0;
    virtual UI_Nodelist_Options& nodelist_options() = 0;
    virtual UI_Dump_Options& dump_options() = 0;
    virtual UI_Pool_Options& pool_options() = 0;
    virtual UI_Attach_Options& attach_options() = 0;

    // Print text, print, diagram, matrix, node list, dump, attachment, pool.
    virtual Qx_Status write_parts(Db_If_OLE& store, int handle) const;
    virtual Qx_Status read_parts(Db_If_OLE& store, int handle);
    // Appends the blocks write_parts stores, in its order, then this record's own block: what
    // the options file would hold of the set.
    virtual void append_blocks(std::vector<std::uint8_t>& out) const;

protected:
    UI_User_Options() = default;
    UI_User_Options(const UI_User_Options&) = default;
    UI_User_Options& operator=(const UI_User_Options&) = default;

private:
    // The eight records in stream order.
    std::array<UI_Options_Base*, 8> generic_parts();
};
