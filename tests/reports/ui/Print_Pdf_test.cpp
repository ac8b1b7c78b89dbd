/*
 * Prints a report through the PDF printer and checks the finished file with separate programs. The
 * test fills a formatter with a contents entry and sixty paragraphs, ends the print job, then
 * compares the page count the layout kept with the one pdfinfo reads. The first page is also
 * rendered to a picture. Both tools need a complete file, so the job has to end before either
 * runs.
 */
#include "options/UI3_User_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "platform/gdi/Print_Job.h"
#include "reports/UI_Print_Formatter.h"
#include "reports/W_Printer.h"
#include "tests/reports/Report_Fixture.h"
#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The exit status of the shell's own lookup decides. A missing tool just skips the test on a
// developer's machine, but when CI is exactly "true" it also counts as a failure, so a build
// server cannot pass by skipping.
bool have_tool(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
        return true;
    }
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") {
        ADD_FAILURE() << name << " is missing (scripts/install-deps installs it)";
    }
    return false;
}

// A second reader: poppler's pdfinfo counts the pages of a report printed to the PDF
// printer, and pdftoppm renders the first page, kept as screenshots/printed-report-1.png.
TEST(Print_Pdf, report_printed_to_pdf_has_its_pages) {
    if (!have_tool("pdfinfo") || !have_tool("pdftoppm")) {
        GTEST_SKIP() << "no poppler-utils";
    }
    const Scratch_Dir dir;
    Report_Project model;
    model.project->set_name("Bridge");
    UI3_User_Options options;
    options.print_text_options().font_size = 10;
    W_Printer printer;
    printer.set_print_data(Print_Data{"pdf", "PDF", dir.file("report.pdf"), Printer_Mode{}});
    std::unique_ptr<gdi::Print_Job> job = printer.create_dc();
    ASSERT_TRUE(job);
    int body_pages = 0;
    ASSERT_GT(job->start_doc("Kalvex:  "), 0);
    {
        // The block ends the formatter's life before end_doc, while the job it refers to still
        // exists.
        UI_Print_Formatter f(*job, options, model.project.get(), &printer);
        f.use_title_style();
        f.add_toc_entry("Pools", 0, true);
        for (int i = 0; i < 60; ++i) {
            f.use_body_style();
            f.write_text("Line " + std::to_string(i) +
                             " of a report that is long enough to wrap once on the page, since"
                             " it goes on and on past the right limit of the paper.",
                         true);
        }
        // The break moves past the last body page, so the number reached is one too many: on page
        // 4 here, the body has 3 and the file must hold 5.
        f.new_page();
        body_pages = f.page_number() - 1;
        f.write_table_of_contents();
        f.insert_graphics(Qx_Text_Formatter::graphics_cover_sheet, nullptr, "", 0);
        EXPECT_FALSE(f.is_aborted());
    }
    ASSERT_GT(job->end_doc(), 0);
    // The body's pages as the layout counted them, then one contents page and the cover.
    ASSERT_GE(body_pages, 2);
    const std::string info = dir.file("info.txt");
    ASSERT_EQ(std::system(("pdfinfo '" + dir.file("report.pdf") + "' >'" + info + "'").c_str()), 0);
    const std::string text = read_file_bytes(info);
    const std::size_t at = text.find("Pages:");
    ASSERT_NE(at, std::string::npos) << text;
    // Six is the length of "Pages:"; stoi skips the blanks after it and stops at the end of the
    // number.
    EXPECT_EQ(std::stoi(text.substr(at + 6)), body_pages + 2) << text;
    std::filesystem::create_directories("screenshots");
    EXPECT_EQ(std::system(("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + dir.file("report.pdf") +
                           "' screenshots/printed-report-1")
                              .c_str()),
              0);
    EXPECT_TRUE(std::filesystem::exists("screenshots/printed-report-1.png"));
}

} // namespace
