// The document's text rules: the escape the options choose and the markup-safe form.
#include "tests/publish/xml/Xml_Document_Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs one table of byte strings through the escape of an open document and through the static
// markup-safe form, with the special-character check off and then on. One empty project and one
// options object serve both passes; each pass opens its own document on the same path and closes
// it before the next begins. The two expected columns agree in each row, so both settings must
// give the same text.
TEST(Xml_Document, escapes_with_and_without_the_flag) {
    struct Row {
        const char* name;
        // Not a C string, because a row can hold a NUL: the explicit length 3 keeps the bytes
        // after it.
        std::string text;
        std::string plain;    // the check flag off
        std::string extended; // the check flag on
    };
    const Row rows[] = {
        {"markup", "A&B<C>'\"", "A&amp;B&lt;C&gt;&apos;&quot;", "A&amp;B&lt;C&gt;&apos;&quot;"},
        {"a reference is escaped once", "&amp;", "&amp;amp;", "&amp;amp;"},
        {"registered sign", "\xAE", "&#174;", "&#174;"},
        {"trade mark", "\x99", "&#8482;", "&#8482;"},
        {"euro, left by both escapes", "\x80", "&#8364;", "&#8364;"},
        {"inverted mark, not in the extended set", "\xA1", "&#161;", "&#161;"},
        {"undefined in the code page", "\x81", "&#129;", "&#129;"},
        {"small y with diaeresis", "\xFF", "&#255;", "&#255;"},
        {"plain text stays as stored", "Take Order 12", "Take Order 12", "Take Order 12"},
        {"a NUL ends the text, markup or not", std::string("A\0B", 3), "A", "A"},
        {"a NUL ends the text after markup", std::string("<\0B", 3), "&lt;", "&lt;"},
        {"empty", "", "", ""},
    };
    Memory_Store* store = nullptr;
    const std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    const Scratch_Dir scratch;
    UI3_XML_Options options;
    options.target_path = scratch.path();
    Qx_Job_Status status;
    for (const bool check : {false, true}) {
        options.check_special_characters = check;
        Xml_Document doc(*project, options, scratch.file("texts.xml"), status);
        for (const Row& row : rows) {
            EXPECT_EQ(doc.escaped(row.text), check ? row.extended : row.plain)
                << row.name << " " << check;
            // The static form takes no options, so it is held to the plain column in both passes.
            EXPECT_EQ(Xml_Document::markup_safe(row.text), row.plain) << row.name;
        }
        doc.close_document();
    }
}

} // namespace
