/*
 * Builds the open command from the program's path and stores it as the document type's value
 * unless that very text is already there.
 */
#include "shell/Qx_Doc_Registration.h"

#include "platform/settings/Win_Registry.h"

bool register_document_type(const std::string& program_path) {
    if (program_path.empty()) {
        return false;
    }
    const std::string command = program_path + " %1";
    std::string stored;
    if (reg_read_value(Reg_Root::classes_root, document_type_key, "", stored) &&
        stored == command) {
        return true;
    }
    return reg_write_value(Reg_Root::classes_root, document_type_key, "", command);
}
