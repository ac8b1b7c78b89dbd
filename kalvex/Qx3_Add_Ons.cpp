/*
 * Turns a Tools menu command into a running program through two registry lookups. The command's
 * number gives a position in the add-on list, the entry there gives a document type, and that
 * type's open command is the line handed to the caller's start function. The list is read afresh
 * for each run.
 */
#include "kalvex/Qx3_Add_Ons.h"

#include "model/Qx_File_Helpers.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"

namespace {

constexpr std::string_view add_on_key = "Software\\Vorn\\Kalvex7 Addons";
constexpr std::string_view open_command_suffix = "\\shell\\open\\command";
constexpr std::size_t command_line_limit = 355;
constexpr int first_started_code = 32;

void refuse(TWindow* owner, const std::string& text) {
    MessageBox(owner, text.c_str(), "Error", MB_OK);
}

} // namespace

void read_add_on_entries(std::vector<registryKeyEntry>& list) {
    for (const std::string& name : reg_value_names(Reg_Root::local_machine, add_on_key)) {
        std::string data;
        if (!reg_read_value(Reg_Root::local_machine, add_on_key, name, data)) {
            // An unreadable value still gets an entry, so the positions of those after it do not
            // shift.
            data.clear();
        }
        list.push_back({name, data});
    }
}

const registryKeyEntry* registry_entry_at(const std::vector<registryKeyEntry>& list,
                                          std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

std::string shell_open_command(std::string_view document_type) {
    std::string key(document_type);
    key.append(open_command_suffix);
    std::string command;
    if (!reg_read_value(Reg_Root::classes_root, key, "", command)) {
        command.clear();
    }
    return command;
}

void run_add_on(TWindow* owner, unsigned id, const std::function<int(std::string_view)>& start) {
    // The unsigned subtraction further down would wrap for a smaller id; 272 gives position 2.
    if (id < first_add_on_command) {
        return;
    }
    std::vector<registryKeyEntry> entries;
    read_add_on_entries(entries);
    const registryKeyEntry* entry = registry_entry_at(entries, id - first_add_on_command);
    if (entry == nullptr) {
        return;
    }
    const std::string line = shell_open_command(entry->document_type);
    // Without a blank, find gives npos and the whole line is the program.
    const std::string program = line.substr(0, line.find(' '));
    if (line.size() > command_line_limit || file_exists(program) == 0) {
        refuse(owner, program + "does not exist or path in registry is incorrect.");
        return;
    }
    if (start(line) < first_started_code) {
        refuse(owner, "Unable to launch program.\n\n" + line);
    }
}
