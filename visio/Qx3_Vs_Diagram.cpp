/*
 * Fills fixed-size name fields; bytes behind the terminator keep their old content.
 */
#include "visio/Qx3_Vs_Diagram.h"

#include <algorithm>

void set_vs_name(Qx3_Vs_Name& name, std::string_view text) {
    const std::size_t length = std::min(text.size(), name.size() - 1);
    std::copy_n(text.data(), length, name.data());
    name[length] = '\0';
}
