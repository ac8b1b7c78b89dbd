/*
 * A single shared error record holds the last number and text, in the manner of Visual Basic's Err
 * object. raise overwrites it, err reads it and clear resets it; nothing is thrown, so callers
 * must pass the returned status on.
 */
#include "platform/ado/Ado_Err.h"

namespace ado {
namespace {

Err_Info& current() {
    static Err_Info info;
    return info;
}

} // namespace

// The reference is to the shared record itself, so a later raise or clear changes what its holder
// sees.
const Err_Info& err() {
    return current();
}

// Handing the number back lets a caller record the error and return it in one statement.
Status raise(Status number, std::string_view description) {
    current().number = number;
    current().description.assign(description);
    return number;
}

// A number with no standard text replaces the previous description with an empty one.
Status raise(Status number) {
    return raise(number, description_of(number));
}

void clear() {
    current() = Err_Info{};
}

// The views point at string literals, so they stay valid for the whole run; an unlisted number
// gives an empty view.
std::string_view description_of(Status number) {
    switch (number) {
    case err_overflow:
        return "Overflow";
    case err_type_mismatch:
        return "Type mismatch";
    case err_input_past_end:
        return "Input past end of file";
    case err_permission_denied:
        return "Permission denied";
    case err_bad_file_number:
        return "Bad file name or number";
    case err_device_io:
        return "Device I/O error";
    case err_path_file_access:
        return "Path/File access error";
    case err_path_not_found:
        return "Path not found";
    case err_object_not_set:
        return "Object variable or With block variable not set";
    case err_invalid_use_of_null:
        return "Invalid use of Null";
    case err_no_current_record:
        return "There is no current record: the record set is before its first or after its "
               "last row, or the row was deleted.";
    case err_item_not_found:
        return "Item cannot be found in the collection corresponding to the requested name or "
               "ordinal.";
    case err_object_closed:
        return "Operation is not allowed when the object is closed.";
    case err_object_open:
        return "Operation is not allowed when the object is open.";
    case err_not_updatable:
        return "The record set cannot change rows: it is read-only or its query names no "
               "single table.";
    default:
        return {};
    }
}

} // namespace ado
