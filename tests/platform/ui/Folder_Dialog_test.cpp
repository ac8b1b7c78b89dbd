/*
 * Checks that the scripted driver answers folder browsers from a queue, keeps a record of each
 * request, and reports both a browser without an answer and an answer without a browser.
 */
#include "platform/ui/Script_Ui_Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Folder_Dialog, a_script_answers_the_folder_browser_in_order) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[&failures](const std::string& f) { failures.push_back(f); }};
    driver.answer_folder(std::string("/srv/site"));
    // An empty optional plays the user cancelling.
    driver.answer_folder(std::nullopt);

    Folder_Request chosen{"", "/home/old"};
    EXPECT_TRUE(BrowseForFolder(nullptr, chosen));
    EXPECT_EQ(chosen.folder, "/srv/site");

    Folder_Request cancelled{"Pick", "/home/old"};
    EXPECT_FALSE(BrowseForFolder(nullptr, cancelled));
    // Cancelling leaves the caller's folder as it was.
    EXPECT_EQ(cancelled.folder, "/home/old");

    ASSERT_EQ(driver.folder_requests().size(), 2U);
    // The record shows the request as it was made, before the answer replaced its folder.
    EXPECT_EQ(driver.folder_requests()[0].folder, "/home/old");
    EXPECT_EQ(driver.folder_requests()[1].title, "Pick");
    driver.check_done();
    EXPECT_TRUE(failures.empty());
}

TEST(Folder_Dialog, an_unexpected_browser_and_a_left_over_answer_are_failures) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[&failures](const std::string& f) { failures.push_back(f); }};
    Folder_Request request{"Target", ""};
    EXPECT_FALSE(BrowseForFolder(nullptr, request));
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0], "unexpected folder browser: Target");
    driver.answer_folder(std::string("/tmp"));
    driver.check_done();
    // The second failure is the answer nobody asked for.
    EXPECT_EQ(failures.size(), 2U);
}

} // namespace
