#pragma once

#include "options/UI_Options_Base.h"

class Db_If_OLE;

// The user-option set: every option record of the program, reached through its accessors.
// write_parts and read_parts store or load each record of the set in the options file's
// stream order; a record whose stream is missing or unreadable keeps its values. They answer
// the code of the last record, which the callers ignore.
class UI_User_Options : public UI_Options_Base {
public:
    [[nodiscard]] virtual int write_parts(Db_If_OLE& store, int handle) const;
    [[nodiscard]] virtual int read_parts(Db_If_OLE& store, int handle);

protected:
    UI_User_Options() = default;
    UI_User_Options(const UI_User_Options&) = default;
    UI_User_Options& operator=(const UI_User_Options&) = default;
};
