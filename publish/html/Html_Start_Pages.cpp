// The frameset, top, blank and summary pages, and the index trees from head to end.
#include "publish/html/Html_Start_Pages.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Diagram_Pages.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Page_Sections.h"
#include "publish/html/Html_Pool_Lists.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <utility>

// Both tree streams must be open before this call, as they are used here without a test for null.
// The order of the calls is the order of the text in the trees: head, heading, entries, pool
// lists, feedback, end tags. Nothing may be written to either tree after the two closes at the
// end.
void Html_Start_Pages::write_start_and_index_pages() {
    // With a value other than 1 or 2 no frameset or blank page is written, and the trees carry the
    // project heading themselves.
    const bool frames = site_.options.frames == 1 || site_.options.frames == 2;
    if (frames) {
        write_frameset_page();
        write_blank_page();
    }
    site_.write_index_page_head(site_.collapsed_stream->out());
    site_.write_index_page_head(site_.expanded_stream->out());
    // The project name appears once per layout: in the top frame for 2, otherwise as a heading
    // inside both trees.
    if (site_.options.frames == 2) {
        write_top_page();
    } else {
        site_.write_both_trees("<NOBR><H1>" + html_text(site_.project.name()) + "</H1></NOBR>\n");
    }
    write_summary_page();
    diagram_pages_.write_tree_entries();
    if (site_.options.pool_list_style == 1) {
        pool_lists_.write_static_pool_lists();
    } else if (site_.options.pool_list_style == 2) {
        pool_lists_.write_pool_drop_downs();
    }
    // The feedback blocks have to come before the end tags below, so that they lie inside the
    // body.
    if (!site_.options.email.empty()) {
        sections_.write_feedback_block(site_.collapsed_stream->out(), nullptr);
        sections_.write_feedback_block(site_.expanded_stream->out(), nullptr);
    }
    site_.write_both_trees("</BODY>\n</HTML>\n");
    site_.close_page(*site_.collapsed_stream);
    site_.close_page(*site_.expanded_stream);
}

// The frame sources are fixed names plus the page extension, so "Blank" and "Top" must match the
// names that write_blank_page and write_top_page open. Only the frameset page's own name comes
// from the options.
void Html_Start_Pages::write_frameset_page() {
    const std::unique_ptr<Html_Page_File> page =
        site_.open_page(site_.options.start_page + site_.page_extension);
    std::ostream& out = page->out();
    const std::string& ext = site_.page_extension;
    out << "<HTML>\n";
    if (site_.options.index_style_sheet_on) {
        Html_Site::write_style_sheet_link(out, site_.index_style_sheet_name);
    }
    out << "<HEAD>\n"
        << "<TITLE>" << html_text(site_.project.name()) << "</TITLE>\n"
        << "<SCRIPT LANGUAGE = \"JavaScript\"> </SCRIPT>\n"
        << "</HEAD>\n";
    // The three-frame layout nests a second FRAMESET for the columns and closes it within this
    // branch. The end tag after the branches closes the outer one, or the only one in the
    // two-frame layout.
    if (site_.options.frames == 2) {
        out << "<FRAMESET ROWS=10%,90%>\n"
            << " <FRAME NAME=Top SRC=Top" << ext << " SCROLLING=no>\n"
            << " <FRAMESET COLS=25%,75%>\n"
            << " <FRAME NAME=Left SRC=TOC" << ext << " SCROLLING=yes>\n"
            << " <FRAME NAME=Right SRC=Blank" << ext << " SCROLLING=yes>\n"
            << " </FRAMESET>\n";
    } else {
        out << "<FRAMESET COLS=25%,75%>\n"
            << "<FRAME NAME=Left SRC=TOC" << ext << " SCROLLING=yes>\n"
            << "<FRAME NAME=Right SRC=Blank" << ext << " SCROLLING=yes>\n";
    }
    out << "</FRAMESET>\n"
        << "</HTML>\n";
    // Closing comes after the last write, since it is the close that counts a page not wholly on
    // disk as failed.
    site_.close_page(*page);
}

// Fills the Right frame when the frameset first loads, in both layouts.
void Html_Start_Pages::write_blank_page() {
    const std::unique_ptr<Html_Page_File> page = site_.open_page("Blank" + site_.page_extension);
    page->out() << "<HTML>\n<HEAD>\n</HEAD>\n</HTML>\n";
    site_.close_page(*page);
}

// Needed only when frames is 2, the one layout whose frameset has a Top frame.
void Html_Start_Pages::write_top_page() {
    const std::unique_ptr<Html_Page_File> page = site_.open_page("Top" + site_.page_extension);
    page->out() << "<HTML>\n<BODY>\n<H1>" << html_text(site_.project.name()) << "</H1>\n"
                << "</BODY>\n</HTML>\n";
    site_.close_page(*page);
}

void Html_Start_Pages::write_summary_page() {
    const std::unique_ptr<Html_Page_File> page = site_.open_page("summary" + site_.page_extension);
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    out << "<BOLD><H2>Project: " << html_text(site_.project.name()) << "</H2>\n"
        << "<B>Creator: </B>" << html_text(site_.project.creator()) << "<br>\n";
    sections_.write_glossary_line(out, site_.project.get_or_create_description(), nullptr);
    sections_.write_attachments_section(out, site_.project.attachment_lines(true));
    // The link appears only with an address given and feedback_scope off.
    if (!site_.options.email.empty() && !site_.options.feedback_scope) {
        out << "<br>";
        // The subject holds blanks, so this HREF is quoted, and html_text keeps a double quote in
        // the project name from ending the value.
        if (site_.options.email_subject) {
            out << "<center><A HREF=\"mailto:" << html_text(site_.options.email)
                << "?subject=Re:Process Modeling Project '" << html_text(site_.project.name())
                << "'\">Send Feedback</A></center>\n";
        } else {
            // This HREF has no quotes, so a blank or ">" would end it; href_value therefore
            // percent-encodes them.
            out << "<center><A HREF=mailto:" << href_value(site_.options.email)
                << ">Send Feedback</A></center>\n";
        }
    }
    // The page ends without a line end after its last tag.
    out << "</BODY>\n"
        << "</HTML>";
    site_.close_page(*page);
}
