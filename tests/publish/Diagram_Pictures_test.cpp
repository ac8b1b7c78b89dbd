// Picture files of diagrams: sizes, the bitmap size line, the three kinds, read back by
// ImageMagick; and the images step of the site over a project with a flow and an OSTN.
#include "publish/pictures/Diagram_Pictures.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_User_Placement.h"
#include "model/Qx_Job_Status.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/common/Fault_Point.h"
#include "platform/gdi/Metafile_Pict.h"
#include "platform/gdi/Print_Job.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/idef3/Router_Fixture.h"
#include "tests/support/Child_Process.h"
#include "tests/support/Replaced_File_Checks.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// What ImageMagick reads of a picture: "width height quality colorspace interlace"; nothing
// where ImageMagick is missing (a failure in CI).
std::optional<std::string> identify(const std::string& path, const std::string& format,
                                    const Scratch_Dir& scratch) {
    if (!fs::exists("/usr/bin/identify")) {
        EXPECT_FALSE(in_ci()) << "ImageMagick is missing (scripts/install-deps installs it)";
        return std::nullopt;
    }
    const std::string out = scratch.file("identify.txt");
    if (run_child("/usr/bin/identify", {"-format", format, path}, out) != 0) {
        ADD_FAILURE() << "identify refused " << path;
        return std::string();
    }
    return read_file_bytes(out);
}

// A picture of width by height logical units at 96 units per inch: a frame and a filled box,
// as the metafile display records them.
gdi::Metafile_Pict test_picture(int width, int height) {
    gdi::Record_Dc dc;
    dc.rectangle(0, 0, width, height);
    dc.rectangle(width / 4, height / 4, width / 2, height / 2);
    gdi::Metafile_Pict pict;
    pict.mapping_mode = gdi::MM_TEXT;
    pict.x_ext = width;
    pict.y_ext = height;
    pict.bounds = {0, 0, width, height};
    pict.metafile = dc.take_metafile();
    return pict;
}

TEST(Diagram_Pictures, sizes_kinds_and_the_bitmap_size_line) {
    Scratch_Dir scratch;
    const gdi::Metafile_Pict picture = test_picture(640, 480);
    const gdi::Rect extent{0, 0, 1000, 700};
    struct Row {
        const char* name;
        const char* file;
        const char* map; // the rectangle file the saver appends to
        int kind;
        const gdi::Rect* rectangle;
        float scale;
        // "%w %h" and, for JPEG, quality, colour space and interlace. ImageMagick renders a
        // metafile at 72 dots per inch: 640 units at 96 per inch are 480 pixels.
        const char* identified;
        const char* line; // the rectangle file's last line; "" for none
    };
    const Row rows[] = {
        {"JPEG at the picture's own size", "dgm5.jpeg", "dgm5.txt", picture_kind::jpeg, nullptr,
         0.0F, "640 480 90 sRGB None", "Bitmap_Rect: 640,480\r\n"},
        {"a rectangle without a scale keeps the own size", "dgm6.jpeg", "dgm6.txt",
         picture_kind::jpeg, &extent, 0.0F, "640 480 90 sRGB None", "Bitmap_Rect: 640,480\r\n"},
        {"scaled by the extent, the line the scaled size", "dgm7.jpeg", "dgm7.txt",
         picture_kind::jpeg, &extent, 0.5F, "500 350 90 sRGB None", "Bitmap_Rect: 500,350\r\n"},
        {"a bitmap", "dgm8.bmp", "dgm8.bmp.txt", picture_kind::bmp, nullptr, 0.0F, "640 480",
         "Bitmap_Rect: 640,480\r\n"},
        {"a metafile, no line", "dgm9.wmf", "dgm9.wmf.txt", picture_kind::wmf, nullptr, 0.0F,
         "480 360", ""},
    };
    for (const Row& row : rows) {
        const std::string path = scratch.file(row.file);
        const std::string map = scratch.file(row.map);
        ASSERT_TRUE(write_file_bytes(map, "Visible_Rect: 640,480\r\n"));
        EXPECT_EQ(save_clipboard_picture(&picture, path, row.kind, true, row.rectangle, row.scale),
                  gdi::Gdi_Status::ok)
            << row.name;
        const std::string text = read_file_bytes(map);
        EXPECT_EQ(text, std::string("Visible_Rect: 640,480\r\n") + row.line) << row.name;
        const std::string format =
            row.kind == picture_kind::jpeg ? "%w %h %Q %[colorspace] %[interlace]" : "%w %h";
        if (const auto seen = identify(path, format, scratch)) {
            EXPECT_EQ(*seen, row.identified) << row.name;
        }
    }
    // The metafile file is the placeable form.
    const std::string wmf = read_file_bytes(scratch.file("dgm9.wmf"));
    ASSERT_GE(wmf.size(), 4U);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
}

TEST(Diagram_Pictures, rectangle_file_name_and_one_line_per_save) {
    Scratch_Dir scratch;
    const gdi::Metafile_Pict picture = test_picture(20, 10);
    // Up to the first ".jpeg", or the whole path without one.
    const std::string jpeg = scratch.file("dgm3.jpeg.old.jpeg");
    ASSERT_EQ(save_clipboard_picture(&picture, jpeg, picture_kind::jpeg, true, nullptr, 0.0F),
              gdi::Gdi_Status::ok);
    ASSERT_EQ(save_clipboard_picture(&picture, jpeg, picture_kind::jpeg, true, nullptr, 0.0F),
              gdi::Gdi_Status::ok);
    EXPECT_EQ(read_file_bytes(scratch.file("dgm3.txt")),
              "Bitmap_Rect: 20,10\r\nBitmap_Rect: 20,10\r\n");
    const std::string bmp = scratch.file("plain.bmp");
    ASSERT_EQ(save_clipboard_picture(&picture, bmp, picture_kind::bmp, true, nullptr, 0.0F),
              gdi::Gdi_Status::ok);
    EXPECT_EQ(read_file_bytes(bmp + ".txt"), "Bitmap_Rect: 20,10\r\n");
    // Without the switch, no line; without a picture, nothing at all.
    const std::string quiet = scratch.file("quiet.jpeg");
    ASSERT_EQ(save_clipboard_picture(&picture, quiet, picture_kind::jpeg, false, nullptr, 0.0F),
              gdi::Gdi_Status::ok);
    EXPECT_FALSE(fs::exists(scratch.file("quiet.txt")));
    EXPECT_EQ(save_clipboard_picture(nullptr, scratch.file("none.jpeg"), picture_kind::jpeg, true,
                                     nullptr, 0.0F),
              gdi::Gdi_Status::ok);
    EXPECT_FALSE(fs::exists(scratch.file("none.jpeg")));
    EXPECT_FALSE(fs::exists(scratch.file("none.txt")));
    // A negative size writes nothing.
    const gdi::Rect negative{0, 0, -10, 5};
    EXPECT_EQ(save_clipboard_picture(&picture, scratch.file("neg.jpeg"), picture_kind::jpeg, true,
                                     &negative, 1.0F),
              gdi::Gdi_Status::ok);
    EXPECT_FALSE(fs::exists(scratch.file("neg.txt")));
}

// The size line's write is checked: a rectangle file that cannot take it answers a failure,
// and a full disk leaves the file byte for byte rather than with part of a line.
TEST(Diagram_Pictures, a_size_line_that_cannot_be_written_is_a_failure) {
    const gdi::Metafile_Pict picture = test_picture(640, 480);
    const std::string visible = "Visible_Rect: 640,480\r\n";
    Scratch_Dir scratch;
    // A folder where the rectangle file goes.
    fs::create_directories(scratch.file("dgm1.txt"));
    EXPECT_EQ(save_clipboard_picture(&picture, scratch.file("dgm1.jpeg"), picture_kind::jpeg, true,
                                     nullptr, 0.0F),
              gdi::Gdi_Status::write_failed);
    const std::string map = scratch.file("dgm2.txt");
    ASSERT_TRUE(write_file_bytes(map, visible));
    {
        const Full_Disk full(visible.size() + 4);
        EXPECT_EQ(save_clipboard_picture(&picture, scratch.file("dgm2.jpeg"), picture_kind::jpeg,
                                         true, nullptr, 0.0F),
                  gdi::Gdi_Status::write_failed);
    }
    EXPECT_EQ(read_file_bytes(map), visible);
    EXPECT_EQ(folder_entries(scratch.path()), (std::set<std::string>{"dgm1.txt", "dgm2.txt"}));
}

struct Images_Project : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    Scratch_Dir scratch;
    gdi::Record_Dc screen{[] {
        gdi::Device_Caps caps;
        caps.dpi_x = 96;
        caps.dpi_y = 96;
        caps.width = 1024;
        caps.height = 768;
        return caps;
    }()};
    Qx_Job_Status status;
};

TEST_F(Images_Project, one_picture_per_flow_and_ostn_with_its_image_map) {
    Flow_Builder builder(*project, "Flow");
    builder.chain("A F1 B");
    const Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("States");
    ostn->set_parent_state_use(nullptr);
    const Qx_Ref<Qx3_State> state = project->create_state("Open");
    const Qx_Ref<Qx3_State_Use> use = project->create_state_use(*state, *ostn, false);
    const std::string site = scratch.file("site");
    fs::create_directories(site);

    const int written = write_diagram_images(*project, options, site, status, picture_kind::jpeg,
                                             true, Picture_Source{screen});
    EXPECT_EQ(written, 2);
    EXPECT_EQ(status.lines, 2);
    for (const std::uint32_t id : {builder.flow().id(), ostn->id()}) {
        const std::string base = site + "/images/dgm" + std::to_string(id);
        const std::string map = read_file_bytes(base + ".txt");
        EXPECT_EQ(map.rfind("Visible_Rect: ", 0), 0U) << map;
        // The bitmap line comes last, once, with the picture's own size.
        const std::size_t bitmap = map.find("Bitmap_Rect: ");
        ASSERT_NE(bitmap, std::string::npos) << map;
        EXPECT_EQ(map.find("\r\n", bitmap) + 2, map.size()) << map;
        const std::string size = map.substr(bitmap + 13, map.size() - bitmap - 15);
        if (const auto seen = identify(base + ".jpeg", "%w,%h", scratch)) {
            EXPECT_EQ(*seen, size) << id;
        }
    }
    const std::string flow_map =
        read_file_bytes(site + "/images/dgm" + std::to_string(builder.flow().id()) + ".txt");
    EXPECT_NE(flow_map.find("Boxuse" + std::to_string(builder.at("A").id()) + ": "),
              std::string::npos);
    EXPECT_NE(read_file_bytes(site + "/images/dgm" + std::to_string(ostn->id()) + ".txt")
                  .find("Boxuse" + std::to_string(use->id()) + ": "),
              std::string::npos);

    // Without the image map: pictures only; an aborted job writes none.
    const std::string other = scratch.file("other");
    fs::create_directories(other);
    EXPECT_EQ(write_diagram_images(*project, options, other, status, picture_kind::bmp, false,
                                   Picture_Source{screen}),
              2);
    EXPECT_TRUE(fs::exists(other + "/images/dgm" + std::to_string(ostn->id()) + ".bmp"));
    EXPECT_FALSE(fs::exists(other + "/images/dgm" + std::to_string(ostn->id()) + ".txt"));
    status.abort = 1;
    EXPECT_EQ(write_diagram_images(*project, options, scratch.file("aborted"), status,
                                   picture_kind::jpeg, true, Picture_Source{screen}),
              0);
}

// The images step of a site on a disk that fills, at each of its disk operations in turn and
// at file sizes from nothing up: a map is either missing or whole with its bitmap line, the one
// line that relates its areas to the picture.
TEST_F(Images_Project, a_site_on_a_full_disk_leaves_no_map_without_its_size_line) {
    Flow_Builder builder(*project, "Flow");
    builder.chain("A F1 B");
    const Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("States");
    ostn->set_parent_state_use(nullptr);
    (void)project->create_state_use(*project->create_state("Open"), *ostn, false);
    int run = 0;
    const auto publish = [&](const char* what) {
        const std::string site = scratch.file("site" + std::to_string(++run));
        fs::create_directories(site);
        write_diagram_images(*project, options, site, status, picture_kind::jpeg, true,
                             Picture_Source{screen});
        int maps = 0;
        for (const auto& entry : fs::directory_iterator(site + "/images")) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".txt")) {
                ++maps;
                const std::string map = read_file_bytes(entry.path().string());
                EXPECT_EQ(map.rfind("Visible_Rect: ", 0), 0U) << what << " " << name;
                EXPECT_NE(map.find("Bitmap_Rect: "), std::string::npos) << what << " " << name;
            }
        }
        return maps;
    };
    int n = 1;
    for (;; ++n) {
        fault_point::fail_at(n);
        const int maps = publish(("failure at " + std::to_string(n)).c_str());
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        if (!fired) {
            EXPECT_EQ(maps, 2);
            break;
        }
    }
    EXPECT_GT(n, 4);
    for (const rlim_t limit : {0, 16, 64, 100, 128, 160, 200, 256, 400, 1024, 4096}) {
        const Full_Disk full(limit);
        publish(("file size limit " + std::to_string(limit)).c_str());
    }
}

TEST_F(Images_Project, printer_renders_write_the_map_and_windows_9x_scales_the_picture) {
    Flow_Builder builder(*project, "Flow");
    builder.chain("A B");
    // A letter page at 600 dots per inch.
    gdi::Device_Caps caps;
    caps.dpi_x = 600;
    caps.dpi_y = 600;
    caps.width = 5100;
    caps.height = 6600;
    gdi::Record_Dc printer(caps);
    const std::string map = "/images/dgm" + std::to_string(builder.flow().id()) + ".txt";
    struct Row {
        const char* name;
        bool windows_9x;
    };
    const Row rows[] = {{"page render", false}, {"scaled page render", true}};
    for (const Row& row : rows) {
        const std::string site = scratch.file(row.windows_9x ? "nine" : "nt");
        fs::create_directories(site);
        // The image map is written by every printer render, asked for or not.
        EXPECT_EQ(write_diagram_images(*project, options, site, status, picture_kind::jpeg, false,
                                       Picture_Source{screen, &printer, row.windows_9x}),
                  1)
            << row.name;
        const std::string text = read_file_bytes(site + map);
        EXPECT_EQ(text.rfind("Visible_Rect: ", 0), 0U) << row.name;
        // Without the image-map flag the saver appends no bitmap line.
        EXPECT_EQ(text.find("Bitmap_Rect: "), std::string::npos) << row.name;
    }
    // With the flag, the scaled render's line: the extent times LOGPIXELSX x HORZSIZE /
    // HORZRES / 150, truncated, the picture's own size.
    const std::string site = scratch.file("nine_map");
    fs::create_directories(site);
    ASSERT_EQ(write_diagram_images(*project, options, site, status, picture_kind::jpeg, true,
                                   Picture_Source{screen, &printer, true}),
              1);
    const std::string text = read_file_bytes(site + map);
    const std::size_t at = text.find("Bitmap_Rect: ");
    ASSERT_NE(at, std::string::npos) << text;
    const float scale =
        600.0F * static_cast<float>(gdi::device_caps_value(caps, gdi::HORZSIZE)) / 5100.0F / 150.0F;
    const std::string visible = text.substr(14, text.find(',') - 14);
    const int width = static_cast<int>(static_cast<float>(std::stoi(visible)) * scale);
    std::ostringstream expected;
    expected << "Bitmap_Rect: " << width << ",";
    EXPECT_EQ(text.substr(at, expected.str().size()), expected.str()) << text;
    if (const auto seen = identify(
            site + "/images/dgm" + std::to_string(builder.flow().id()) + ".jpeg", "%w", scratch)) {
        EXPECT_EQ(*seen, std::to_string(width));
    }
}

// A picture drawn on the printer's context shows the diagram: the scaled picture is the page
// shrunk by the scale its size was computed with, not a corner of the page at the printer's
// resolution (which, a margin wide, is blank).
TEST_F(Images_Project, printer_pictures_show_the_diagram) {
    Flow_Builder builder(*project, "Flow");
    builder.chain("Receive Check Build Pack Ship");
    gdi::Device_Caps caps;
    caps.dpi_x = 600;
    caps.dpi_y = 600;
    caps.width = 5100;
    caps.height = 6600;
    gdi::Record_Dc recording(caps);
    // The program's own printer, a PDF file, whose context measures with the real fonts.
    gdi::Pdf_Printer pdf(scratch.file("probe.pdf"));
    ASSERT_GT(pdf.start_doc("probe"), 0);
    ASSERT_GT(pdf.start_page(), 0);
    ASSERT_NE(pdf.dc(), nullptr);
    struct Row {
        const char* name;
        gdi::Dc* printer;
        bool windows_9x;
    };
    const Row rows[] = {{"recording, scaled", &recording, true},
                        {"recording, page", &recording, false},
                        {"pdf, scaled", pdf.dc(), true}};
    const std::string picture = "/images/dgm" + std::to_string(builder.flow().id()) + ".jpeg";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string site = scratch.file(row.name);
        fs::create_directories(site);
        ASSERT_EQ(write_diagram_images(*project, options, site, status, picture_kind::jpeg, true,
                                       Picture_Source{screen, row.printer, row.windows_9x}),
                  1);
        // The darkest pixel (0 black, 1 white) is a line of the diagram.
        if (const auto darkest = identify(site + picture, "%[fx:minima]", scratch)) {
            EXPECT_LT(std::stod(*darkest), 0.5);
        }
    }
    pdf.abort();
}

TEST_F(Images_Project, presentation_mode_gives_every_element_a_placement) {
    Flow_Builder builder(*project, "Flow");
    builder.chain("A B C");
    options.presentation_mode = true;
    options.new_item_mode = 1;
    const std::string site = scratch.file("site");
    fs::create_directories(site);
    EXPECT_EQ(write_diagram_images(*project, options, site, status, picture_kind::jpeg, true,
                                   Picture_Source{screen}),
              1);
    Qx3_PF_Router router(&builder.flow());
    router.route();
    EXPECT_FALSE(router_has_unplaced_elements(router));
}

} // namespace
