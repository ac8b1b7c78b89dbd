/*
 * Takes print jobs through the sequence of start_doc, start_page, end_page and end_doc, on a
 * printer that records pages and on one that writes a PDF file. One routine prints the same
 * two-page report through the common Print_Job interface, so both kinds are driven alike. Results
 * above 0 mean success; 0 or less means failure. The other tests stop a job halfway or have a
 * document or page refused.
 */
#include "platform/gdi/Print_Job.h"

#include "platform/common/Fault_Point.h"
#include "platform/gdi/Painter_Dc.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <regex>

namespace gdi {
namespace {

// A report of two pages as the print formatter drives it; page two turned to landscape.
void print_two_pages(Print_Job& job) {
    ASSERT_GT(job.start_doc("Kalvex:  "), 0);
    // Asked for after start_doc, because a printer without an open document answers null. The same
    // pointer then serves both pages.
    Dc* dc = job.dc();
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(job.start_page(), 0);
    Font font;
    font.log.height = font_height_from_points(10, dc->device_caps(LOGPIXELSY));
    font.log.set_face("Times New Roman");
    dc->select_font(font);
    dc->text_out(600, 600, "Page one");
    ASSERT_GT(job.end_page(), 0);
    // Set between two pages, so the turn applies from the next start_page on and the context
    // already reports the swapped size there.
    job.set_orientation(DMORIENT_LANDSCAPE);
    ASSERT_GT(job.start_page(), 0);
    EXPECT_GT(dc->device_caps(HORZRES), dc->device_caps(VERTRES));
    dc->rectangle(600, 600, 3000, 2000);
    dc->text_out(700, 700, "Page two");
    ASSERT_GT(job.end_page(), 0);
    EXPECT_GT(job.end_doc(), 0);
}

TEST(Recording_Printer, keeps_each_page_as_a_display_list) {
    Recording_Printer printer;
    print_two_pages(printer);
    ASSERT_EQ(printer.pages().size(), 2u);
    EXPECT_EQ(printer.document_name(), "Kalvex:  ");
    // 1 is portrait, which page one gets without being asked, and 2 is landscape.
    EXPECT_EQ(printer.page_orientations(), (std::vector<int>{1, 2}));
    EXPECT_EQ(printer.dc(), nullptr);
    // Page two plays on its own: the font chosen on page one is recorded again at its start.
    std::string face_at_text;
    // Follows the latest font selection, so face_at_text holds the face in force when the text was
    // drawn, not just one that occurs on the page.
    std::string face;
    for (const Dc_Record& rec : printer.pages()[1].records()) {
        if (rec.op == Dc_Op::select_font) {
            face = rec.font.face_name();
        }
        if (rec.op == Dc_Op::text_out && rec.text == "Page two") {
            face_at_text = face;
        }
    }
    EXPECT_EQ(face_at_text, "Times New Roman");
}

TEST(Recording_Printer, stop_fails_the_next_page_and_the_job) {
    Recording_Printer printer;
    ASSERT_GT(printer.start_doc("x"), 0);
    ASSERT_GT(printer.start_page(), 0);
    printer.abort();
    EXPECT_LE(printer.end_page(), 0);
    EXPECT_LE(printer.start_page(), 0);
    // Ending a stopped job reports failure but still closes it. That is why the second call
    // answers 0 and the count stays at 1.
    EXPECT_LE(printer.end_doc(), 0);
    EXPECT_EQ(printer.end_doc(), 0) << "a second end does nothing";
    EXPECT_EQ(printer.documents_ended(), 1);
}

TEST(Recording_Printer, refused_document_and_page) {
    Recording_Printer printer;
    printer.fail_doc();
    EXPECT_EQ(printer.start_doc("x"), -1);
    EXPECT_EQ(printer.dc(), nullptr);
    // The refusal holds for one attempt, so the same printer can start a document now.
    ASSERT_GT(printer.start_doc("x"), 0);
    // Pages count from 1: the first passes, and the refused second one also marks the job as
    // aborted.
    printer.fail_page_at(2);
    ASSERT_GT(printer.start_page(), 0);
    ASSERT_GT(printer.end_page(), 0);
    EXPECT_EQ(printer.start_page(), -1);
    EXPECT_TRUE(printer.aborted());
}

int count_pages(const std::string& pdf) {
    // The class after "Page" keeps "/Type /Pages", the node of the page tree, from being counted
    // as a page.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(Pdf_Printer, writes_a_two_page_document) {
    Scratch_Dir dir;
    Pdf_Printer printer(dir.file("report.pdf"));
    print_two_pages(printer);
    const std::string pdf = read_file_bytes(dir.file("report.pdf"));
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(count_pages(pdf), 2);
}

TEST(Pdf_Printer, unwritable_file_refuses_the_document) {
    Scratch_Dir dir;
    Pdf_Printer missing_folder(dir.file("no/such/report.pdf"));
    EXPECT_EQ(missing_folder.start_doc("x"), -1);
    Pdf_Printer refused(dir.file("r.pdf"));
    fault_point::fail_at(1);
    EXPECT_EQ(refused.start_doc("x"), -1);
    // Without an open document a page cannot start either.
    EXPECT_EQ(refused.start_page(), -1);
}

TEST(Pdf_Printer, stopped_job_leaves_no_file) {
    Scratch_Dir dir;
    {
        // The printer's life ends with this block, so the file is looked for after its destructor
        // has run too.
        Pdf_Printer printer(dir.file("stopped.pdf"));
        ASSERT_GT(printer.start_doc("x"), 0);
        ASSERT_GT(printer.start_page(), 0);
        printer.abort();
        EXPECT_LE(printer.end_page(), 0);
        EXPECT_LE(printer.end_doc(), 0);
    }
    EXPECT_TRUE(read_file_bytes(dir.file("stopped.pdf")).empty());
}

} // namespace
} // namespace gdi
