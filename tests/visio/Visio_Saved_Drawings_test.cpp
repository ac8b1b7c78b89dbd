// Drawings in the shapes the drawing program saves them (every section it writes, run markers
// and fields in texts, cells in its units, formulas this layer cannot evaluate, groups, dynamic
// glue, a file on one line, a page without shapes), imported with the default map and with one
// that pairs the flowchart's connector. What each should give comes from a reading of the XML
// of its own, which shares nothing with the drawing layer.
#include "idef3/Qx3_Project.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/visio/Visio_Import_Fixture.h"
#include "tests/visio/Visio_Test_Support.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string saved(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return (root != nullptr ? std::string(root) : std::string("tests/fixtures")) +
           "/visio/saved/" + name;
}

// What a flowchart page holds, read straight from the file's elements: the top-level shapes
// with their master's name and text, and the glue of each connector end.
struct Plain_Shape {
    std::string master;
    std::string text;
};
struct Plain_Page {
    std::string name;
    std::map<int, Plain_Shape> shapes;              // top-level shapes by ID
    std::map<std::pair<int, std::string>, int> ends; // (connector, BeginX or EndX) -> shape
};

std::vector<Plain_Page> plain_reading(const std::string& bytes, std::set<std::string>& masters) {
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    std::map<QString, QString> master_names;
    std::vector<Plain_Page> pages;
    int shapes_depth = 0;  // Shapes elements open inside the current page
    int text_depth = 0;    // elements open inside a top-level shape's Text, 0 outside
    bool in_field = false; // inside a fld of that text
    int shape_id = 0;      // the top-level shape being read
    QString master_id;
    bool in_masters = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QString name = xml.name().toString();
        if (token == QXmlStreamReader::StartElement) {
            const auto attribute = [&xml](const char* key) {
                return xml.attributes().value(QLatin1String(key)).toString();
            };
            if (text_depth > 0) {
                ++text_depth;
                in_field = name == QLatin1String("fld");
            } else if (name == QLatin1String("Masters")) {
                in_masters = true;
            } else if (in_masters && name == QLatin1String("Master")) {
                master_names[attribute("ID")] = attribute("NameU");
                masters.insert(attribute("NameU").toStdString());
            } else if (name == QLatin1String("Page")) {
                in_masters = false;
                pages.push_back({attribute("NameU").toStdString(), {}, {}});
            } else if (!pages.empty() && name == QLatin1String("Shapes")) {
                ++shapes_depth;
            } else if (!pages.empty() && shapes_depth == 1 && name == QLatin1String("Shape")) {
                shape_id = attribute("ID").toInt();
                pages.back().shapes[shape_id].master =
                    master_names[attribute("Master")].toStdString();
            } else if (shapes_depth == 1 && name == QLatin1String("Text")) {
                text_depth = 1;
            } else if (name == QLatin1String("Connect")) {
                pages.back().ends[{attribute("FromSheet").toInt(),
                                   attribute("FromCell").toStdString()}] =
                    attribute("ToSheet").toInt();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (text_depth > 0) {
                --text_depth;
                in_field = false;
            } else if (!pages.empty() && name == QLatin1String("Shapes")) {
                --shapes_depth;
            }
        } else if (token == QXmlStreamReader::Characters && (text_depth == 1 || in_field)) {
            pages.back().shapes[shape_id].text += xml.text().toString().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

// The diagrams the import should make of those pages, as describe_diagrams writes them: a
// scenario of each page with process shapes, its uses named by their texts, a link for each
// connector of a paired master whose two ends are glued to process shapes.
std::string expected_diagrams(const std::vector<Plain_Page>& pages,
                              const std::string& link_master) {
    std::string out;
    for (const Plain_Page& page : pages) {
        std::vector<std::string> uses;
        std::vector<std::string> links;
        for (const auto& [id, shape] : page.shapes) {
            if (shape.master == "Process") {
                uses.push_back(shape.text);
            }
            const auto begin = page.ends.find({id, "BeginX"});
            const auto end = page.ends.find({id, "EndX"});
            if (shape.master != link_master || begin == page.ends.end() ||
                end == page.ends.end()) {
                continue;
            }
            const auto from = page.shapes.find(begin->second);
            const auto to = page.shapes.find(end->second);
            if (from != page.shapes.end() && to != page.shapes.end() &&
                from->second.master == "Process" && to->second.master == "Process") {
                links.push_back(from->second.text + ">" + to->second.text);
            }
        }
        if (uses.empty()) {
            continue;
        }
        std::sort(uses.begin(), uses.end());
        std::sort(links.begin(), links.end());
        const auto joined = [](const std::vector<std::string>& names) {
            std::string text;
            for (const std::string& n : names) {
                text += (text.empty() ? "" : ", ") + n;
            }
            return text;
        };
        out += "flow " + page.name + " uses[" + joined(uses) + "] junctions[] referents[] links[" +
               joined(links) + "]\n";
    }
    return out;
}

TEST(Visio_Saved_Drawings, ImportWhatAPlainReadingOfTheirXmlSays) {
    struct Case {
        const char* file;
        const char* link_master; // paired with process-flow links, or none
        std::size_t links;       // at least this many, so that the reading has something to say
    };
    const std::vector<Case> cases = {
        {"flowchart.vdx", "", 0},
        {"flowchart.vdx", "Dynamic connector", 2},
        {"one_line.vdx", "", 0},
        {"one_line.vdx", "Dynamic connector", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.link_master);
        end_visio();
        const std::string path = saved(c.file);
        std::set<std::string> masters;
        const std::vector<Plain_Page> pages = plain_reading(read_file_bytes(path), masters);
        const std::string expected = expected_diagrams(pages, c.link_master);
        ASSERT_FALSE(expected.empty());
        EXPECT_GE(static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '>')),
                  c.links);

        UI3_Visio_Options options;
        options.import_file = path;
        Visio_Import_Map map;
        set_default_import_pairs(map);
        if (*c.link_master != '\0') {
            map.pair_lines.insert(map.pair_lines.begin(),
                                  std::string(c.link_master) + "     <--->     Process Flow Link");
        }
        // The unmapped-masters dialog lists the masters no pair line names.
        int status = -1;
        std::string failure;
        (void)count_unmapped_masters(options, map, status, failure);
        ASSERT_EQ(status, 0) << failure;
        std::set<std::string> unpaired;
        for (const std::string& master : masters) {
            std::string kind;
            lookup_element_kind(map, master, kind);
            if (kind.empty()) {
                unpaired.insert(master);
            }
        }
        EXPECT_EQ(std::set<std::string>(map.unmapped_names.begin(), map.unmapped_names.end()),
                  unpaired);
        EXPECT_EQ(unpaired.count("Dynamic connector"), *c.link_master == '\0' ? 1U : 0U);

        Qx3_Vs_Doc doc;
        ASSERT_EQ(read_visio_document(options, map, doc, failure), 0) << failure;
        EXPECT_EQ(doc.page_count, static_cast<std::int32_t>(pages.size()));
        Visio_Import_Run run;
        run.import(doc, 0);
        EXPECT_EQ(describe_diagrams(*run.project), expected);
        // The results name each master left out.
        std::string rows;
        for (W_TNode<Qx_Import_Msg>* node = run.info.messages.head(); node != nullptr;
             node = node->next) {
            rows += node->item->text + "\n";
        }
        for (const std::string& master : unpaired) {
            EXPECT_NE(rows.find("unpaired master \"" + master + "\""), std::string::npos) << rows;
        }
        EXPECT_FALSE(visio::Application::is_running());
    }
}

} // namespace
