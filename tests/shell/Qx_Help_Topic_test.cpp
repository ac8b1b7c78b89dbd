// Help pages when no browser can be started: one message that names the page's file, and the
// page in the program's own window.
#include "shell/Qx_Help_Topic.h"

#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "tests/support/Scratch_Dir.h"

#include <QApplication>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Finds the program's own help window by its widget type. Hidden windows are passed over, as Qt
// may still list one that was closed; null means that none is on screen.
QTextBrowser* shown_help_window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible()) {
            return browser;
        }
    }
    return nullptr;
}

TEST(Qx_Help_Topic, a_browser_that_cannot_start_names_the_page_and_the_own_window_shows_it) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[&failures](const std::string& f) { failures.push_back(f); }};
    Scratch_Dir scratch;
    // The two escaped bytes are an accented e in UTF-8. Together with the blank they check that
    // such a path reaches both the message and the file reader intact.
    const std::string page = scratch.file("h\xC3\xA9lp page.html");
    ASSERT_TRUE(write_file_bytes(page, "<html><head><title>Diagram Window</title></head>"
                                       "<body><h1>Diagram Window</h1></body></html>"));
    int answer = proc_status::ok;
    // The opener reads answer by reference, so changing the variable changes the outcome without
    // registering another opener.
    set_document_opener([&answer](const std::string&) { return answer; });

    EXPECT_EQ(show_help_file(page), proc_status::ok);
    // When the browser starts, the program's own window must stay away.
    EXPECT_EQ(shown_help_window(), nullptr);

    answer = proc_status::failed;
    driver.expect_message("The browser could not be started to show the help page\n" + page +
                              "\nThe page is shown in the program's own help window.",
                          IDOK);
    // The failure is still returned, although the page is shown in the other window.
    EXPECT_EQ(show_help_file(page), proc_status::failed);
    QTextBrowser* window = shown_help_window();
    ASSERT_NE(window, nullptr);
    // The window takes its title from the page's title element.
    EXPECT_EQ(window->windowTitle(), "Diagram Window");
    EXPECT_TRUE(window->toPlainText().contains("Diagram Window"));
    window->close();

    // A page that cannot be read gets the message alone.
    const std::string missing = scratch.file("missing.html");
    driver.expect_message("The browser could not be started to show the help page\n" + missing,
                          IDOK);
    EXPECT_EQ(show_help_file(missing), proc_status::failed);
    // The opener refers to a local variable and must not stay registered after the test.
    set_document_opener(nullptr);
    driver.check_done();
    for (const std::string& f : failures) {
        ADD_FAILURE() << f;
    }
}

} // namespace
