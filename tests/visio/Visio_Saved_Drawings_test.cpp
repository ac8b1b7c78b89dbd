// Drawings in the shapes the drawing program saves them (every section it writes, run markers
// and fields in texts, cells in its units, formulas this layer cannot evaluate, groups, dynamic
// glue, a file on one line, a page without shapes), imported with the default map and with one
// that pairs the flowchart's connector. What each should give comes from a reading of the XML
// of its own, which shares nothing with the drawing layer.
#include "idef3/Qx3_Project.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Scratch_Dir.h"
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

// Takes the fixture root from KX_TEST_FIXTURES when it is set. Otherwise the path is relative, and
// the test must run from the directory that holds tests/fixtures.
std::string saved(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return (root != nullptr ? std::string(root) : std::string("tests/fixtures")) + "/visio/saved/" +
           name;
}

// What a flowchart page holds, read straight from the file's elements: the top-level shapes
// with their master's name and text, and the glue of each connector end.
struct Plain_Shape {
    std::string master;
    std::string text;
};
// Glue is keyed by connector and cell name, so a connector has at most one entry for each end, and
// a missing entry means that the end is not glued.
struct Plain_Page {
    std::string name;
    std::map<int, Plain_Shape> shapes;               // top-level shapes by ID
    std::map<std::pair<int, std::string>, int> ends; // (connector, BeginX or EndX) -> shape
};

// Walks the tokens once and keeps its place in a few depth counters and flags instead of building
// a tree. Master names are looked up as each shape starts, so the Masters element has to come
// before the pages. The masters set collects each master's name, whether a shape uses it or not.
std::vector<Plain_Page> plain_reading(const std::string& bytes, std::set<std::string>& masters) {
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    std::map<QString, QString> master_names;
    std::vector<Plain_Page> pages;
    // Only depth 1 counts as top level. In a group the inner Shapes element raises this to 2, so
    // the shapes and texts inside are passed over, and shape_id still names the group when the
    // depth falls back to 1.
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
            // Tested first, so that an element inside a Text is only counted and cannot be taken
            // for a shape or a page. An empty marker such as cp raises the depth to 2 and its end
            // brings it back to 1.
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
                // A page in the list is also what tells the later branches that Shapes elements
                // belong to a page. Those inside the masters come while the list is still empty
                // and are ignored.
                pages.push_back({attribute("NameU").toStdString(), {}, {}});
            } else if (!pages.empty() && name == QLatin1String("Shapes")) {
                ++shapes_depth;
            } else if (!pages.empty() && shapes_depth == 1 && name == QLatin1String("Shape")) {
                shape_id = attribute("ID").toInt();
                // A shape without a Master attribute, such as a group, looks up an empty ID and
                // gets an empty master name, so it never counts as a process shape.
                pages.back().shapes[shape_id].master =
                    master_names[attribute("Master")].toStdString();
            } else if (shapes_depth == 1 && name == QLatin1String("Text")) {
                text_depth = 1;
            } else if (name == QLatin1String("Connect")) {
                // The ends are stored by shape ID and resolved only in expected_diagrams, so it
                // does not matter whether the glued shapes have been read yet. A second Connect
                // for the same end replaces the first.
                pages.back()
                    .ends[{attribute("FromSheet").toInt(), attribute("FromCell").toStdString()}] =
                    attribute("ToSheet").toInt();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (text_depth > 0) {
                // The end tag of the Text itself takes the depth from 1 to 0, which closes the
                // text. The end of a marker or field takes it from 2 to 1, and reading of the text
                // goes on.
                --text_depth;
                in_field = false;
            } else if (!pages.empty() && name == QLatin1String("Shapes")) {
                --shapes_depth;
            }
        } else if (token == QXmlStreamReader::Characters && (text_depth == 1 || in_field)) {
            // Appends, because markers split a text into several runs. "Weld ", "by " and the
            // field's "robot" arrive as three pieces and make "Weld by robot". Characters inside
            // other child elements are left out.
            pages.back().shapes[shape_id].text += xml.text().toString().toStdString();
        }
    }
    // An EXPECT, since the ASSERT macros need a function that returns void. The pages read before
    // an error are still returned.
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
            // A link needs the paired master and glue at both ends. With an empty link_master a
            // named connector never matches, so its glue gives no link.
            if (shape.master != link_master || begin == page.ends.end() || end == page.ends.end()) {
                continue;
            }
            const auto from = page.shapes.find(begin->second);
            const auto to = page.shapes.find(end->second);
            // The glued shape must be a top-level process shape. Glue to a shape inside a group
            // finds nothing in the map, and glue to another kind of shape fails the master test,
            // so neither makes a link.
            if (from != page.shapes.end() && to != page.shapes.end() &&
                from->second.master == "Process" && to->second.master == "Process") {
                links.push_back(from->second.text + ">" + to->second.text);
            }
        }
        // A page without process shapes gives no line at all. No link is lost by this, since a
        // link needs process shapes at its ends.
        if (uses.empty()) {
            continue;
        }
        // The map yields shapes by ID. Sorting by text makes the line independent of the IDs and
        // of the order in the file.
        std::sort(uses.begin(), uses.end());
        std::sort(links.begin(), links.end());
        const auto joined = [](const std::vector<std::string>& names) {
            std::string text;
            for (const std::string& n : names) {
                text += (text.empty() ? "" : ", ") + n;
            }
            return text;
        };
        // Junctions and referents stay empty because only process shapes and links are read here.
        // The flowchart in kBase gives "flow Flow uses[Cut, Weld] junctions[] referents[]
        // links[Cut>Weld]".
        out += "flow " + page.name + " uses[" + joined(uses) + "] junctions[] referents[] links[" +
               joined(links) + "]\n";
    }
    return out;
}

// Works out the expected diagrams from the bytes of each saved file, then runs the real reader and
// import on the same file and compares. Each file goes through twice, with its connector unpaired
// and paired, so that both the left-out masters and the links are checked.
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
        // Ends an application left by an earlier case or test, so that the check at the end of the
        // loop speaks for this import only.
        end_visio();
        const std::string path = saved(c.file);
        std::set<std::string> masters;
        const std::vector<Plain_Page> pages = plain_reading(read_file_bytes(path), masters);
        const std::string expected = expected_diagrams(pages, c.link_master);
        ASSERT_FALSE(expected.empty());
        // Each link is written with one ">", so counting them counts the links, provided that no
        // shape text holds that character. This keeps a comparison of two link-free results from
        // passing as a test of links.
        EXPECT_GE(static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '>')),
                  c.links);

        UI3_Visio_Options options;
        options.import_file = path;
        Visio_Import_Map map;
        set_default_import_pairs(map);
        // With no link master the default pairs stand alone and the connector has to turn up among
        // the unmapped names.
        if (*c.link_master != '\0') {
            map.pair_lines.insert(map.pair_lines.begin(),
                                  std::string(c.link_master) + "     <--->     Process Flow Link");
        }
        // The unmapped-masters dialog lists the masters no pair line names.
        int status = -1;
        std::string failure;
        count_unmapped_masters(options, map, status, failure);
        ASSERT_EQ(status, 0) << failure;
        std::set<std::string> unpaired;
        for (const std::string& master : masters) {
            // Declared anew for each master, so that a kind found for one cannot be taken as the
            // answer for the next. A kind still empty after the lookup means that no pair line
            // names the master.
            std::string kind;
            lookup_element_kind(map, master, kind);
            if (kind.empty()) {
                unpaired.insert(master);
            }
        }
        EXPECT_EQ(std::set<std::string>(map.unmapped_names.begin(), map.unmapped_names.end()),
                  unpaired);
        // Checks the connector by name as well, because the two sets above would also agree if the
        // file defined no such master. It has to be there once when unpaired and absent when
        // paired.
        EXPECT_EQ(unpaired.count("Dynamic connector"), *c.link_master == '\0' ? 1U : 0U);

        Qx3_Vs_Doc doc;
        ASSERT_EQ(read_visio_document(options, map, doc, failure), 0) << failure;
        // Pages without shapes count too, since the plain reading adds an entry for each Page
        // element, even though such a page gives no diagram.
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
        // Reading and importing must leave no application running behind them.
        EXPECT_FALSE(visio::Application::is_running());
    }
}

// A small flowchart as this layer always read it, and the same with one thing more that the
// drawing program writes: each is imported to what the plain reading says.
constexpr const char* kBase =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<VisioDocument xmlns=\"http://schemas.microsoft.com/visio/2003/core\">\n"
    "<Masters>\n"
    "<Master ID=\"0\" NameU=\"Process\"><Shapes><Shape ID=\"5\">\n"
    "<XForm><Width>1</Width><Height>0.5</Height></XForm>\n"
    "</Shape></Shapes></Master>\n"
    "<Master ID=\"1\" NameU=\"Dynamic connector\"><Shapes><Shape ID=\"5\">\n"
    "<XForm1D><BeginX>0</BeginX><BeginY>0</BeginY><EndX>1</EndX><EndY>0</EndY></XForm1D>\n"
    "</Shape></Shapes></Master>\n"
    "</Masters>\n"
    "<Pages>\n"
    "<Page ID=\"0\" NameU=\"Flow\"><PageSheet><PageProps><PageWidth>8</PageWidth></PageProps>"
    "</PageSheet>\n"
    "<Shapes>\n"
    "<Shape ID=\"1\" NameU=\"Process\" Master=\"0\">\n"
    "<XForm><PinX>1</PinX><PinY>2</PinY></XForm>\n"
    "<Connection IX=\"0\"><X F=\"Width*1\">1</X><Y F=\"Height*0.5\">0.25</Y></Connection>\n"
    "<Text>Cut</Text>\n"
    "</Shape>\n"
    "<Shape ID=\"2\" NameU=\"Process.2\" Master=\"0\">\n"
    "<XForm><PinX>3</PinX><PinY>2</PinY></XForm>\n"
    "<Connection IX=\"0\"><X F=\"Width*0\">0</X><Y F=\"Height*0.5\">0.25</Y></Connection>\n"
    "<Text>Weld</Text>\n"
    "</Shape>\n"
    "<Shape ID=\"3\" NameU=\"Dynamic connector\" Master=\"1\">\n"
    "<XForm1D><BeginX>1.5</BeginX><BeginY>2</BeginY><EndX>2.5</EndX><EndY>2</EndY></XForm1D>\n"
    "</Shape>\n"
    "</Shapes>\n"
    "<Connects>\n"
    "<Connect FromSheet=\"3\" FromCell=\"BeginX\" ToSheet=\"1\" ToPart=\"100\"/>\n"
    "<Connect FromSheet=\"3\" FromCell=\"EndX\" ToSheet=\"2\" ToPart=\"100\"/>\n"
    "</Connects>\n"
    "</Page>\n"
    "</Pages>\n"
    "</VisioDocument>\n";

// Replaces the first occurrence only. A piece that is not found fails the test and returns the
// text unchanged, so a variant that no longer matches kBase cannot pass unnoticed as a copy of it.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// Makes each drawing from kBase by one replacement and holds the import to the plain reading of
// the same bytes. The connector is paired throughout, so both uses and the link between them are
// at stake in every drawing.
TEST(Visio_Saved_Drawings, EachThingTheProgramWritesIsReadAsThePlainReadingSays) {
    // Must match kBase character for character. It picks out the first process shape alone, since
    // the second has its PinX at 3.
    const std::string cut_xform = "<XForm><PinX>1</PinX><PinY>2</PinY></XForm>";
    struct Variant {
        const char* name;
        std::string what;
        std::string with;
    };
    // Most variants change only what the plain reading ignores, so the expected line stays that of
    // kBase. The field variant changes a text and expects uses[Cut, Weld by robot]. The group adds
    // "Inside" and "Label" below the top level, where neither may become a use, and the empty page
    // adds no line.
    const std::vector<Variant> variants = {
        {"the full transform", cut_xform,
         "<XForm><PinX>1</PinX><PinY>2</PinY><Width>1</Width><Height>0.5</Height>"
         "<LocPinX F=\"Width*0.5\">0.5</LocPinX><LocPinY F=\"Height*0.5\">0.25</LocPinY>"
         "<Angle>0</Angle><FlipX>0</FlipX><FlipY>0</FlipY><ResizeMode>0</ResizeMode></XForm>"},
        {"line, fill, character, paragraph, protection, misc, user and data sections",
         "<Text>Cut</Text>",
         "<Line><LineWeight Unit=\"PT\">0.01</LineWeight><LineColor>0</LineColor>"
         "<LinePattern>1</LinePattern><Rounding>0</Rounding></Line>"
         "<Fill><FillForegnd>1</FillForegnd><ShdwPattern>0</ShdwPattern></Fill>"
         "<Char IX=\"0\"><Font>1</Font><Color>0</Color><Size Unit=\"PT\">0.125</Size></Char>"
         "<Para IX=\"0\"><IndFirst>0</IndFirst><HorzAlign>1</HorzAlign></Para>"
         "<Protection><LockWidth>0</LockWidth><LockDelete>0</LockDelete></Protection>"
         "<Misc><NoObjHandles>0</NoObjHandles><ObjType>1</ObjType><Comment V=\"x\"/></Misc>"
         "<User NameU=\"visVersion\" ID=\"1\"><Value Unit=\"DA\">11</Value>"
         "<Prompt F=\"No Formula\"/></User>"
         "<Prop NameU=\"Cost\" ID=\"1\"><Value Unit=\"CUR\">3</Value><Label>Cost</Label>"
         "<Type>7</Type></Prop><Text>Cut</Text>"},
        {"run markers and a field", "<Text>Weld</Text>",
         "<Text><cp IX=\"0\"/><pp IX=\"0\"/><tp IX=\"0\"/>Weld <cp IX=\"1\"/>by "
         "<fld IX=\"0\">robot</fld></Text>"},
        {"cells in degrees, points, millimetres and centimetres", cut_xform,
         "<XForm><PinX Unit=\"MM\">1</PinX><PinY Unit=\"CM\">2</PinY>"
         "<Width Unit=\"PT\">1</Width><Angle Unit=\"DEG\">0.5</Angle></XForm>"},
        {"formulas this layer cannot evaluate", cut_xform,
         "<XForm><PinX F=\"GUARD(Sheet.5!Width*0.5)\">1</PinX>"
         "<PinY F=\"IF(Sheet.5!PinY>2,3,2)\">2</PinY><Width F=\"THEMEVAL()\">1</Width>"
         "<Height F=\"Inh\">0.5</Height></XForm>"},
        {"a group", "</Shapes>\n<Connects>",
         "<Shape ID=\"4\" NameU=\"Group\" Type=\"Group\"><XForm><PinX>5</PinX>"
         "<Angle>0</Angle></XForm><Shapes><Shape ID=\"5\" NameU=\"Process.5\" Master=\"0\">"
         "<Text><cp IX=\"0\"/>Inside</Text></Shape><Shape ID=\"6\" Type=\"Shape\">"
         "<Text>Label</Text></Shape></Shapes></Shape>\n"
         "</Shapes>\n<Connects>"},
        {"glue to the whole shape", "ToSheet=\"2\" ToPart=\"100\"",
         "ToSheet=\"2\" ToCell=\"PinX\" ToPart=\"3\""},
        {"a page with no shapes", "</Page>\n</Pages>",
         "</Page>\n<Page ID=\"1\" NameU=\"Notes\" Background=\"0\"><PageSheet><PageProps>"
         "<PageWidth Unit=\"MM\">8.2</PageWidth><PageScale Unit=\"MM\">1</PageScale>"
         "<DrawingSizeType>0</DrawingSizeType></PageProps></PageSheet></Page>\n</Pages>"},
    };
    std::vector<std::pair<std::string, std::string>> drawings;
    for (const Variant& v : variants) {
        drawings.emplace_back(v.name, replaced(kBase, v.what, v.with));
    }
    std::string one_line = kBase;
    // The line breaks in kBase all stand between elements, so removing them changes no text or
    // attribute. cut_xform holds none itself and is still found afterwards.
    one_line.erase(std::remove(one_line.begin(), one_line.end(), '\n'), one_line.end());
    drawings.emplace_back("a file on one line",
                          replaced(one_line, cut_xform, "<XForm><Angle>0</Angle></XForm>"));
    Scratch_Dir dir;
    for (const auto& [name, bytes] : drawings) {
        SCOPED_TRACE(name);
        // The drawings are all written to the same path, so an application still running from the
        // one before is ended before the file is replaced.
        end_visio();
        const std::string path = dir.file("drawing.vdx");
        ASSERT_TRUE(write_file_bytes(path, bytes));
        std::set<std::string> masters;
        const std::string expected =
            expected_diagrams(plain_reading(bytes, masters), "Dynamic connector");
        // Guards against an empty comparison: every drawing keeps the connector glued to both
        // process shapes, so a link has to be expected.
        ASSERT_NE(expected.find(">"), std::string::npos) << expected;
        UI3_Visio_Options options;
        options.import_file = path;
        Visio_Import_Map map;
        set_default_import_pairs(map);
        map.pair_lines.push_back("Dynamic connector     <--->     Process Flow Link");
        Qx3_Vs_Doc doc;
        std::string failure;
        ASSERT_EQ(read_visio_document(options, map, doc, failure), 0) << failure;
        Visio_Import_Run run;
        run.import(doc, 0);
        EXPECT_EQ(describe_diagrams(*run.project), expected);
    }
}

} // namespace
