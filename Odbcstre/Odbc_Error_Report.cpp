/*
 * Turns ODBC error records into text lines and joins the lines, in order, into message-box texts
 * of limited size.
 */
#include "Odbcstre/Odbc_Error_Report.h"

#include <cstdio>

namespace odbc_error_report {

std::string format_line(const std::string& state, long native, const std::string& message) {
    char code[24];
    std::snprintf(code, sizeof code, "%lX", static_cast<unsigned long>(native));
    return "SQL Error State:" + state + ", Native Error Code: " + code + ", ODBC Error: " + message;
}

std::vector<std::string> pack_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> boxes(1);
    for (const std::string& line : lines) {
        std::string& box = boxes.back();
        // The 1 counts the joining line feed: a box of 200 characters takes a line of 188 (389)
        // but not one of 189 (390).
        if (!box.empty() && box.size() + line.size() + 1 >= box_limit) {
            boxes.push_back(line);
            continue;
        }
        if (!box.empty()) {
            box += '\n';
        }
        box += line;
    }
    return boxes;
}

} // namespace odbc_error_report
