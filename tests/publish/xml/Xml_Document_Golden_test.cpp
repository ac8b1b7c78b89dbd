// Whole documents against reviewed golden files, and xmllint's validation against the shipped
// DTD of every kind of document the generator writes.
#include "tests/publish/xml/Xml_Document_Fixture.h"

#include "tests/support/Example_Project.h"
#include "tests/support/User_Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string golden(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes(std::string(root != nullptr ? root : "tests/fixtures") +
                           "/publish/xml/" + name);
}

void expect_golden(const std::string& document, const std::string& name) {
    const std::string expected = golden(name);
    ASSERT_FALSE(expected.empty()) << "no golden file " << name;
    EXPECT_EQ(read_file_bytes(document), expected) << name;
}

void expect_valid(const std::string& document) {
    if (!have_tool("xmllint")) {
        ASSERT_FALSE(in_ci()) << "xmllint is missing (scripts/install-deps installs libxml2-utils)";
        GTEST_SKIP() << "xmllint is missing";
    }
    EXPECT_EQ(xmllint_validation(document), "") << document;
}

// Both settings of the escape give the same document: the escapes differ only in the bytes
// above 127, and those become character references of their own characters either way.
TEST(Xml_Document, the_fixture_under_both_escape_settings) {
    for (const bool check : {false, true}) {
        Xml_Project fixture;
        Qx_Job_Status status;
        EXPECT_FALSE(
            generate_xml(*fixture.project, fixture.options(check), fixture.document(), status))
            << check;
        expect_golden(fixture.document(), "fixture.xml");
        expect_valid(fixture.document());
        EXPECT_EQ(read_file_bytes(fixture.target + "/attach/my file.doc"), "attached bytes");
        EXPECT_NE(read_file_bytes(fixture.target + "/ErrorLog.txt").find("missing.doc"),
                  std::string::npos);
    }
}

TEST(Xml_Document, a_run_aborted_before_the_pools) {
    Xml_Project fixture;
    Qx_Job_Status status;
    status.abort = 1;
    EXPECT_FALSE(
        generate_xml(*fixture.project, fixture.options(false), fixture.document(), status));
    expect_golden(fixture.document(), "aborted.xml");
    expect_valid(fixture.document());
}

TEST(Xml_Document, an_empty_project_is_valid) {
    Memory_Store* store = nullptr;
    const std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Scratch_Dir scratch;
    UI3_XML_Options options;
    options.target_path = scratch.path();
    Qx_Job_Status status;
    const std::string document = scratch.file("empty.xml");
    EXPECT_FALSE(generate_xml(*project, options, document, status));
    expect_valid(document);
}

// Every escaped and every formerly raw text holding the markup characters and bytes above 127
// (one of them undefined in the code page): the document stays valid and pure ASCII.
TEST(Xml_Document, hostile_texts_under_both_escape_settings) {
    for (const bool check : {false, true}) {
        Xml_Project fixture(" & < > ' \" \xA9\x80\x99\x81\xFF");
        Qx_Job_Status status;
        EXPECT_FALSE(
            generate_xml(*fixture.project, fixture.options(check), fixture.document(), status));
        expect_valid(fixture.document());
        const std::string bytes = read_file_bytes(fixture.document());
        for (const char c : bytes) {
            ASSERT_LE(static_cast<unsigned char>(c), 127U) << check;
        }
        for (const char* reference : {"&#169;", "&#8364;", "&#8482;", "&#129;", "&#255;"}) {
            EXPECT_NE(bytes.find(reference), std::string::npos) << reference << " " << check;
        }
    }
}

// The document of project generated into scratch; its path.
std::string generated_document(Qx3_Project& project, const Scratch_Dir& scratch) {
    UI3_XML_Options options;
    options.target_path = scratch.path();
    Qx_Job_Status run_status;
    const std::string document = scratch.file("example.xml");
    EXPECT_FALSE(generate_xml(project, options, document, run_status));
    return document;
}

TEST(Xml_Document, the_examples_are_valid) {
    for (const char* name : {"Order_Handling.txt", "Manufacturing.txt", "Assembly.TLM"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<Qx3_Project> project = read_example_project(name);
        ASSERT_TRUE(project);
        Scratch_Dir scratch;
        const std::string document = generated_document(*project, scratch);
        const std::string bytes = read_file_bytes(document);
        EXPECT_NE(bytes.find("<process_flow id="), std::string::npos);
        expect_valid(document);
    }
}

// The example read and written under a user's locale with a decimal comma gives the document of
// the C locale byte for byte: every item probability stays "0.5".
TEST(Xml_Document, the_example_is_written_alike_under_every_locale) {
    const auto written = [] {
        const std::unique_ptr<Qx3_Project> project = read_example_project("Manufacturing.txt");
        EXPECT_TRUE(project);
        Scratch_Dir scratch;
        return project ? read_file_bytes(generated_document(*project, scratch)) : std::string();
    };
    const std::string in_c = written();
    ASSERT_NE(in_c.find("<item_probability>0.5</item_probability>"), std::string::npos);
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        EXPECT_EQ(first_different_line(written(), in_c), "") << name;
    }
}

} // namespace
