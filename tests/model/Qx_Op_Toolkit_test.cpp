/*
 * Pins what the base toolkit does when used directly, with no subclass: a fixed choice for each
 * button style, a fixed text for a prompt, and a job status that simply keeps the values it is
 * given.
 */
#include "model/Qx_Op_Toolkit.h"

#include "model/Qx_Job_Status.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx_Op_Toolkit, base_answers_by_style) {
    struct Row {
        const char* name;
        unsigned style;
        Qx_User_Choice answer;
    };
    // Styles with a yes button answer yes and the rest answer ok, even retry_cancel. The last row
    // adds icon bits, which must not disturb the choice.
    const Row rows[] = {
        {"none", 0, Qx_User_Choice::ok},
        {"ok", qx_ask::ok, Qx_User_Choice::ok},
        {"ok_cancel", qx_ask::ok_cancel, Qx_User_Choice::ok},
        {"yes_no", qx_ask::yes_no, Qx_User_Choice::yes},
        {"yes_no_cancel", qx_ask::yes_no_cancel, Qx_User_Choice::yes},
        {"retry_cancel", qx_ask::retry_cancel, Qx_User_Choice::ok},
        {"yes_no_with_icons", qx_ask::yes_no | qx_ask::icon_question | qx_ask::icon_information,
         Qx_User_Choice::yes},
    };
    Qx_Op_Toolkit toolkit;
    for (const Row& row : rows) {
        EXPECT_EQ(toolkit.ask({"text", "caption", row.style}), row.answer) << row.name;
    }
}

TEST(Qx_Op_Toolkit, base_prompt_yields_no_name_and_status_is_plain) {
    Qx_Op_Toolkit toolkit;
    std::string text = "old";
    EXPECT_TRUE(toolkit.ask_text(text, "Name:", 50));
    EXPECT_EQ(text, "no name");

    const auto status = toolkit.make_job_status();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->abort, 0);
    status->set_operation("Writing");
    // A null operation leaves the earlier text alone, which is why Writing is still expected
    // below.
    status->set_operation(nullptr);
    status->set_counter_label("Line #:");
    status->set_counts(7, 2);
    EXPECT_EQ(status->operation, "Writing");
    EXPECT_EQ(status->counter_label, "Line #:");
    EXPECT_EQ(status->lines, 7);
    EXPECT_EQ(status->errors, 2);
}

} // namespace
