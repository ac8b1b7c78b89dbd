// The element pages and the elaboration sections, whose object uses write their own pages.
#include "tests/publish/Html_Site_Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(Html_Element_Pages, elaboration_sections_list_objects_facts_and_constraints) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    std::ostringstream out;
    f.elaboration->add_reference();
    run.html.element_pages.write_elaboration_sections(out, Qx_Ref<Qx3_Elab>::adopt(f.elaboration));
    const std::string fact = std::to_string(f.fact->id());
    const std::string cons = std::to_string(f.constraint->id());
    const std::string object_use = std::to_string(f.elaboration->object_use_ids().item_at(0));
    EXPECT_EQ(out.str(), "<H2>Objects:</H2>\n<A HREF=objuse" + object_use +
                             ".htm>Invoice</A><br>\n<H2>Facts:</H2>\n<A HREF=fact" + fact +
                             ".htm>Stock is low</A><br>\n<H2>Constraints:</H2>\n<A HREF=cons" +
                             cons + ".htm>Within 3 days</A><br>\n");
    // The object use's page is written as it is listed.
    EXPECT_TRUE(run.exists("objuse" + object_use + ".htm"));
    std::ostringstream empty;
    run.html.element_pages.write_elaboration_sections(empty, nullptr);
    EXPECT_EQ(empty.str(), "");
}

TEST(Html_Element_Pages, an_object_use_cycle_ends_and_a_use_listed_twice_is_written_twice) {
    Html_Site_Project f;
    fs::create_directories(f.site);
    Qx3_Project& p = *f.project;
    // Cycle: Invoice's elaboration holds a use of Invoice itself. No cycle: Invoice's
    // elaboration holds a use of Receipt, whose elaboration is empty.
    Qx3_Object* receipt = f.keep(p.create_object("Receipt"));
    const Qx_Ref<Qx3_Elab> invoice_elab = f.object->elaboration();
    ASSERT_NE(invoice_elab->add_object(*f.object), 0U);
    const std::uint32_t receipt_use = invoice_elab->add_object(*receipt);
    ASSERT_NE(receipt_use, 0U);
    const UI3_HTML_Options options = f.options(2, 0);
    Recording_Status status;
    Html_Sections html(p, options, status);

    // The object's page, its use of itself (written once, without entering Invoice again)
    // and the use of Receipt.
    html.element_pages.write_object_page(f.object->id());
    EXPECT_EQ(status.counts.size(), 3U);
    const std::string self_use = read_file_bytes(
        f.site + "/objuse" + std::to_string(invoice_elab->object_use_ids()[0]) + ".htm");
    EXPECT_TRUE(self_use.ends_with("</BODY>\r\n</HTML>\r\n"));
    EXPECT_EQ(self_use.find("<H2>Objects:</H2>"), std::string::npos);

    // The process's use of Invoice writes Invoice's elaboration: its self use (which stops
    // there) and the use of Receipt, once more each.
    status.counts.clear();
    html.element_pages.write_uob_page(f.uob->id());
    EXPECT_EQ(status.counts.size(), 4U); // process, its use of Invoice, self use, Receipt use
    const std::string receipt_page =
        read_file_bytes(f.site + "/objuse" + std::to_string(receipt_use) + ".htm");
    EXPECT_NE(receipt_page.find("<li>Attached to Object <A HREF=obj"), std::string::npos);
}

} // namespace
