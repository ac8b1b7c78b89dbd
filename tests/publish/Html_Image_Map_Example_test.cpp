// The example model's site as a reader clicks it: on every diagram page each area of the image
// map lies inside the picture and over its element's box, the box the display drew (its line in
// the rectangle file) scaled to the picture file's own pixels, for pictures drawn from the
// screen and from the printer's context, at two zooms.
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_HTML_Options.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/gdi/Print_Job.h"
#include "publish/html/Image_Map_File.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "publish/pictures/Diagram_Pictures.h"
#include "tests/support/Scratch_Dir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A hotspot may differ from the scaled box by the rounding of the picture's scale.
constexpr int kSlack = 2;

// One area tag read back from a page: its corners in picture pixels, the number in its link and
// the link without ".htm". The number is the key to the element's box in the rectangle file; the
// link text only labels failures.
struct Area {
    int x1, y1, x2, y2;
    std::uint32_t id;
    std::string href;
};

std::vector<Area> areas_of(const std::string& page) {
    // The tag spans two lines, and the page is read as raw bytes, so the pattern must match CR LF
    // and the tab. Signs are accepted so that a negative corner is found and fails the bounds
    // check instead of being skipped. For example coords="20, 20, 70, 50" with the link
    // uobuse12.htm gives 20, 20, 70, 50, id 12 and "uobuse12".
    static const std::regex area(
        R"re(<area shape="rect" coords="(-?\d+), (-?\d+), (-?\d+), (-?\d+)"\r\n\thref = "([a-z]+)(\d+)\.htm")re");
    std::vector<Area> found;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), area);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        found.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                         static_cast<std::uint32_t>(std::stoul(m[6])), m[5].str() + m[6].str()});
    }
    return found;
}

// Multiplies in double before dividing, then cuts the fraction off: 140 of 800 units on 400 pixels
// gives 70, and 25 gives 12 from 12.5. That lost fraction is one reason the comparisons need
// kSlack.
int scaled_to(int value, int pixels, float units) {
    return static_cast<int>(static_cast<double>(value) * pixels / units);
}

std::string example_model(const Scratch_Dir& scratch) {
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    // The test opens a copy in the scratch folder, not the example itself. Without the environment
    // variable the path is relative to the working directory. copy_file throws if the target
    // exists, so call this once per scratch folder.
    const std::string model = scratch.file("Assembly.TLM");
    fs::copy_file((fixtures != nullptr ? std::string(fixtures) + "/../../examples/" : "examples/") +
                      "Assembly.TLM",
                  model);
    return model;
}

TEST(Html_Image_Map_Example, every_hotspot_covers_its_box_in_the_picture) {
    Scratch_Dir scratch;
    Qx_Status made = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(made);
    ASSERT_TRUE(project);
    ASSERT_EQ(project->open_file(example_model(scratch)), Qx_Status::no_error);
    // The program's own printer: a PDF page at 600 dots per inch measured with the real fonts.
    gdi::Pdf_Printer printer(scratch.file("probe.pdf"));
    // The document and its page are opened before the context is asked for, and they stay open
    // through the whole loop because both printer rows use this one context.
    ASSERT_GT(printer.start_doc("probe"), 0);
    ASSERT_GT(printer.start_page(), 0);
    ASSERT_NE(printer.dc(), nullptr);
    struct Row {
        const char* name;
        bool printer_context;
        float zoom;
    };
    const Row rows[] = {
        {"screen", false, 1.0F},
        {"screen zoomed", false, 2.0F},
        {"printer context", true, 1.0F},
        {"printer context zoomed", true, 0.5F},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's name is also its folder, so names must differ: the pictures of two rows in one
        // folder would upset the page count at the end.
        const std::string site = scratch.file(row.name);
        fs::create_directories(site);
        UI3_Diagram_Options diagram_options;
        diagram_options.zoom = row.zoom;
        gdi::Image_Dc screen(1280, 1024, 96);
        // As the Generate HTML command draws them: the printer's pictures scaled.
        const Picture_Source source{screen, row.printer_context ? printer.dc() : nullptr, true};
        Qx_Job_Status status;
        // Pictures come before the generator, which is given their count and links to them from
        // the diagram pages.
        const int pictures = write_diagram_images(*project, diagram_options, site, status,
                                                  picture_kind::jpeg, true, source);
        ASSERT_GT(pictures, 0);
        UI3_HTML_Options options;
        options.target_folder = site;
        options.help_project_on = false;
        Qx3_HTML_Generator generator(*project, options, status, pictures);
        // The scratch folder holds no icons and no tree template to copy; the diagram pages
        // checked below do not need them.
        generator.set_program_folder(scratch.path() + "/");
        generator.generate();

        int pages = 0;
        int areas = 0;
        for (const auto& entry : fs::directory_iterator(site + "/images")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".jpeg") {
                continue;
            }
            const std::string stem = entry.path().stem().string();
            SCOPED_TRACE(stem);
            const std::string page = read_file_bytes(site + "/" + stem + ".htm");
            ASSERT_NE(page.find("<IMG SRC=images/" + name), std::string::npos);
            // The size comes from the decoded picture, not from the rectangle file, so a wrong
            // size noted there cannot hide a misplaced area.
            const QImage picture(QString::fromStdString(entry.path().string()));
            ASSERT_FALSE(picture.isNull());
            const Image_Map_File map = Image_Map_File::read(site + "/images/" + stem + ".txt");
            ++pages;
            for (const Area& area : areas_of(page)) {
                SCOPED_TRACE(area.href);
                ++areas;
                // The box is looked up by the number in the link. It must have a width and a
                // height, or the comparisons below would prove nothing.
                const Image_Map_File::Rect box = map.box(area.id);
                ASSERT_LT(box.left, box.right);
                ASSERT_LT(box.top, box.bottom);
                // The bounds are exact, without slack; a right or bottom edge equal to the
                // picture's size still counts as inside.
                EXPECT_GE(area.x1, 0);
                EXPECT_GE(area.y1, 0);
                EXPECT_LE(area.x2, picture.width());
                EXPECT_LE(area.y2, picture.height());
                // Left and right scale by width, top and bottom by height. A left side at 300 of
                // 800 visible units on a 400 pixel picture is expected at 150, and 148 to 152
                // passes.
                EXPECT_NEAR(area.x1, scaled_to(box.left, picture.width(), map.visible_width()),
                            kSlack);
                EXPECT_NEAR(area.y1, scaled_to(box.top, picture.height(), map.visible_height()),
                            kSlack);
                EXPECT_NEAR(area.x2, scaled_to(box.right, picture.width(), map.visible_width()),
                            kSlack);
                EXPECT_NEAR(area.y2, scaled_to(box.bottom, picture.height(), map.visible_height()),
                            kSlack);
            }
        }
        // Guards against a loop that checked too little: each picture reported needs its page, and
        // more areas than pages means that at least one page has several. A pattern that matched
        // nothing would fail here.
        EXPECT_EQ(pages, pictures);
        EXPECT_GT(areas, pages);
    }
    // The page was opened only for its context, so the job is dropped instead of ended.
    printer.abort();
}

} // namespace
