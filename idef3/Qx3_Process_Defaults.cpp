#include "idef3/Qx3_Process_Defaults.h"

#include "options/Sim_Process_Defaults.h"

Qx3_Default_Slots parse_process_default_slots(std::string_view text) {
    Qx3_Default_Slots slots;
    std::size_t filled = 0;
    std::size_t start = 0;
    while (start <= text.size() && filled < slots.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        line = line.substr(0, line.find('\r'));
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                value.remove_prefix(1);
            }
            slots[filled++] = std::string(value);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return slots;
}

std::uint32_t process_default_id(const std::string& slot) {
    return Sim_Process_Defaults::id_value(slot);
}

std::string write_process_default_block(const Qx3_Default_Slots& slots) {
    std::string text = "Process Defaults\n";
    const char* labels[] = {"Default Process Time", "Default Loc/Queue", "Default Entity",
                            "Default Resource"};
    for (std::size_t i = 0; i < 4; ++i) {
        text += labels[i];
        text += ": ";
        text += slots[i];
        text += '\n';
    }
    text += "End Process Defaults";
    return text;
}
