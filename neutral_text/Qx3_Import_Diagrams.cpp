#include "neutral_text/Qx3_Import_Qx3.h"

#include "model/Qx_Job_Status.h"

// Interim form: the section is passed over up to its end line.
void Qx3_Import_Qx3::read_diagram_list(std::string_view keyword) {
    show_counts();
    while (next_line() && !is_end_of(keyword) && status().abort == 0) {
    }
    expect_end(keyword);
}
