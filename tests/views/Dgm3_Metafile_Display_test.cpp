/*
 * Checks the pictures Dgm3_Metafile_Display makes of process flows: size and mapping mode, the
 * font fitted to a small screen, line breaks, the image map, the size warning, printer pages and
 * the bytes a second program reads back. A test builds a flow, has picture_of route it and set up
 * a display on a recording context, renders, then reads the records kept in the picture. Expected
 * sizes come from chain_width and chain_height, which work them out apart from the display.
 * Options live in the fixture and are set before picture_of is called.
 */
#include "views/Dgm3_Metafile_Display.h"

#include "platform/gdi/Metafile_Pict.h"
#include "tests/support/Child_Process.h"
#include "tests/views/Display_Fixture.h"
#include "views/Wrapped_Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The screen and printer references of these tests, on the recording context's fixed metrics:
// at 96 dpi and 10 points the geometry of Display_Fixture.h, with half an inch of margin.
gdi::Device_Caps screen_caps(int width, int height) {
    // Only the size in dots changes; the resolution stays at 96 dpi, so the fixed text metrics and
    // the half-inch margin still hold.
    gdi::Device_Caps caps = caps_at(96);
    caps.width = width;
    caps.height = height;
    return caps;
}

constexpr int margin = 48; // half an inch at 96 dpi

// Uses in one row, laid out at the font size: each column is its box area (115) between four
// bands of two channels (4 each), the first band at the margin; the box area of the last
// column ends two bands before the column's end, and the row's box area spans 52 to 146.
int chain_width(int uses) {
    using namespace display_geometry;
    // With a band of 4 and a box area of 115, two uses give 48 + 2 * (16 + 115) - 8 = 302.
    constexpr int band = 2 * spacing;
    return margin + uses * (4 * band + default_width) - 2 * band;
}
constexpr int chain_height = margin + 2 * 2 + display_geometry::default_height;

// Splits clipboard bytes into a 12-byte header of three 32-bit numbers, least significant byte
// first, and the metafile that follows it. Input shorter than the header gives an empty string and
// leaves the three outputs as the caller set them.
std::string decoded_wmf(const std::string& clipboard, int& mode, int& x_ext, int& y_ext) {
    auto i32 = [&clipboard](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            // The step through unsigned char matters where char is signed: a byte such as 0x8E
            // would otherwise be sign-extended and set the upper bits. The bytes 8E 01 00 00 give
            // 0x18E, which is 398.
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(clipboard[at + b]))
                 << (8 * b);
        }
        return static_cast<int>(v);
    };
    // This has to come before the reads, since i32 indexes the string without a bounds check.
    if (clipboard.size() < 12) {
        return {};
    }
    mode = i32(0);
    x_ext = i32(4);
    y_ext = i32(8);
    return clipboard.substr(12);
}

// ImageMagick reads what we wrote: its width and height, or nothing when it refuses the file.
// Skipped where ImageMagick is missing, except in CI.
std::optional<std::pair<int, int>> magick_size(const std::string& path,
                                               const std::string& scratch_out) {
    if (std::system("command -v identify > /dev/null 2>&1") != 0) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            ADD_FAILURE() << "ImageMagick is missing";
        }
        // An empty optional means the tool is missing, and the caller may skip. A refused file
        // gives 0 by 0 instead, so the caller goes on to its size checks and fails them.
        return std::nullopt;
    }
    const int status = run_child("/usr/bin/identify", {"-format", "%w %h", path}, scratch_out);
    if (status != 0) {
        ADD_FAILURE() << "identify refused " << path;
        return std::pair{0, 0};
    }
    std::ifstream in(scratch_out);
    // The zeros stay in place when the output file is missing or empty, so no size reads as 0 by
    // 0.
    int w = 0;
    int h = 0;
    in >> w >> h;
    return std::pair{w, h};
}

struct Metafile_Display_Test : ::testing::Test {
    // Declared before project because project's initialiser uses it, and members are initialised
    // in the order they are declared.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    Scratch_Dir scratch;
    gdi::Record_Dc screen{screen_caps(1024, 768)};

    // Keeps the routers alive as long as the display built on them. Members are destroyed in
    // reverse order, so the display goes first, then the links, then the router. Moving a Picture
    // moves only the pointers, so the objects the display was given stay at their addresses.
    struct Picture {
        std::unique_ptr<Qx3_Router> router;
        std::unique_ptr<Qx3_Link_Router> links;
        std::unique_ptr<Dgm3_Metafile_Display> display;
    };

    // Routes the uses before the link router is made and run, since the links are laid out over
    // the routed grid. The reference context is passed on to the display and should outlive the
    // returned Picture.
    Picture picture_of(Qx3_Process_Flow& flow, gdi::Dc& reference) {
        Picture p;
        p.router = std::make_unique<Qx3_PF_Router>(&flow);
        p.router->route();
        p.links = std::make_unique<Qx3_Link_Router>(p.router.get());
        p.links->route_links();
        p.display = std::make_unique<Dgm3_Metafile_Display>(reference, *project, *p.router,
                                                            *p.links, options, std::nullopt, false);
        return p;
    }

    // Returns pointers into the picture's own records, in the order they were recorded. They are
    // valid only while that picture lives, so callers hold it in a local variable.
    static std::vector<const gdi::Dc_Record*> records_of(const gdi::Metafile_Pict& pict,
                                                         gdi::Dc_Op op) {
        std::vector<const gdi::Dc_Record*> found;
        for (const gdi::Dc_Record& r : pict.metafile.records()) {
            if (r.op == op) {
                found.push_back(&r);
            }
        }
        return found;
    }
};

// The picture is the diagram with two more margins each way: 302 + 96 = 398 across and 146 + 96 =
// 242 down. The scale option changes only the mapping mode and the outer extents; the bounds and
// the one window extent record stay in pixels.
TEST_F(Metafile_Display_Test, SmallDiagramIsPicturedAtItsSizeInEitherScale) {
    Flow_Builder builder(*project, "Small");
    builder.chain("A B");
    const int width = chain_width(2) + 2 * margin;
    const int height = chain_height + 2 * margin;
    struct Row {
        const char* name;
        bool metric;
        bool clipboard;
        int mode;
        int x_ext;
        int y_ext;
    };
    // Metric: width / 96 inches in hundredths of a millimetre, truncated.
    const int metric_x = static_cast<int>(width / 96.0 * 2540);
    // For a height of 242 this is 242 / 96 * 2540 = 6402.9, cut to 6402; a width of 398 gives
    // 10530.
    const int metric_y = static_cast<int>(height / 96.0 * 2540);
    const Row rows[] = {
        {"clipboard, one to one", false, true, gdi::MM_TEXT, width, height},
        {"clipboard, metric", true, true, gdi::MM_ISOTROPIC, metric_x, metric_y},
        {"metafile, one to one", false, false, gdi::MM_TEXT, width, height},
        {"metafile, metric", true, false, gdi::MM_ANISOTROPIC, metric_x, metric_y},
    };
    for (const Row& row : rows) {
        options.clipboard_metric = row.metric;
        Picture p = picture_of(builder.flow(), screen);
        const auto pict = row.clipboard ? p.display->render_clipboard_pict("")
                                        : p.display->render_metafile_pict("", "", 0);
        ASSERT_TRUE(pict) << row.name;
        EXPECT_EQ(pict->mapping_mode, row.mode) << row.name;
        EXPECT_EQ(pict->x_ext, row.x_ext) << row.name;
        EXPECT_EQ(pict->y_ext, row.y_ext) << row.name;
        EXPECT_EQ(pict->bounds, (gdi::Rect{0, 0, width, height})) << row.name;
        const auto extents = records_of(*pict, gdi::Dc_Op::window_ext);
        ASSERT_EQ(extents.size(), 1U) << row.name;
        EXPECT_EQ(extents[0]->v[0], width) << row.name;
        EXPECT_EQ(extents[0]->v[1], height) << row.name;
        EXPECT_EQ(p.display->diagram_width(), chain_width(2)) << row.name;
    }
}

TEST_F(Metafile_Display_Test, DiagramLargerThanTheScreenIsFittedWithASmallerFont) {
    Flow_Builder builder(*project, "Long");
    builder.chain("A B C D E F");
    gdi::Record_Dc small_screen(screen_caps(400, 300));
    Picture p = picture_of(builder.flow(), small_screen);
    const auto pict = p.display->render_clipboard_pict("");
    ASSERT_TRUE(pict);
    // The picture is the screen less one margin, and the diagram lies inside it.
    EXPECT_EQ(pict->bounds, (gdi::Rect{0, 0, 400 - margin, 300 - margin}));
    EXPECT_LE(p.display->diagram_width(), 400 - margin);
    EXPECT_LE(p.display->diagram_height(), 300 - margin);
    // At 10 points (character height 13) it would be far wider than the screen.
    EXPECT_GT(chain_width(6), 400);
    // The largest font any text is written in.
    int largest = 0;
    // A text record is judged by the font selected before it, so the walk has to follow the
    // records in order and remember the last selection.
    int current = 0;
    for (const gdi::Dc_Record& r : pict->metafile.records()) {
        if (r.op == gdi::Dc_Op::select_font) {
            // A negative font height is a character height in GDI, so negating it gives the
            // positive size compared with 13 below.
            current = -r.font.height;
        } else if (r.op == gdi::Dc_Op::text_out) {
            largest = std::max(largest, current);
        }
    }
    // Without this check a picture with no text at all would pass the next one, as largest would
    // still be 0.
    EXPECT_GT(largest, 0);
    EXPECT_LT(largest, 13);
    // The screen context gets its own font back.
    EXPECT_EQ(small_screen.font(), gdi::stock_font(gdi::SYSTEM_FONT));
}

// F1 and I1 stand in both chains but are one junction each, so two glyph and number pairs are
// expected.
TEST_F(Metafile_Display_Test, JunctionLabelIsWrittenAsTwoLinesAtItsLineFeed) {
    Flow_Builder builder(*project, "Fan");
    builder.chain("A F1 B I1 C");
    builder.chain("F1 D I1");
    Picture p = picture_of(builder.flow(), screen);
    const auto pict = p.display->render_clipboard_pict("");
    ASSERT_TRUE(pict);
    const auto texts = records_of(*pict, gdi::Dc_Op::text_out);
    int pairs = 0;
    // Adding to i rather than subtracting from size() keeps the bound right for an empty list,
    // where an unsigned 0 - 1 would wrap to a huge number.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i]->text == "&" && texts[i + 1]->text.rfind("J", 0) == 0) {
            ++pairs;
            // v[0] is the x and v[1] the y of the text: the number stands one line height below
            // the glyph, at the same left edge.
            EXPECT_EQ(texts[i + 1]->v[1], texts[i]->v[1] + display_geometry::H);
            EXPECT_EQ(texts[i + 1]->v[0], texts[i]->v[0]);
        }
    }
    EXPECT_EQ(pairs, 2) << "one glyph and number pair per junction";
    EXPECT_TRUE(records_of(*pict, gdi::Dc_Op::draw_text).empty())
        << "a metafile gets its lines one by one";
}

// "ab cd" is 5 * 6 = 30 wide. A width of 29 allows 29 * 1.05 = 30.45, so it fits; 28 allows 29.4,
// so it breaks. The space at a break opens the next line, while a carriage return and line feed
// belong to neither line.
TEST(Wrapped_Text, LinesBreakPastFivePercentAndAtLineFeeds) {
    // Fixed metrics of a 10-point font at 96 dpi: every character 6 wide.
    gdi::Record_Dc dc(caps_at(96));
    gdi::Font font;
    font.log.height = -13;
    dc.select_font(font);
    struct Row {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"fits exactly", "ab cd", 30, {"ab cd"}},
        {"5 % over the rectangle still fits", "ab cd", 29, {"ab cd"}},
        {"past 5 % the word moves down", "ab cd", 28, {"ab", " cd"}},
        {"a line feed breaks a short text", "ab\r\ncd", 100, {"ab", "cd"}},
        {"a word wider than the line stands alone", "abcdefgh ij", 20, {"abcdefgh", " ij"}},
        {"no width at all", "ab cd", -5, {""}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> lines;
        std::size_t position = 0;
        const gdi::Rect rect{0, 0, row.width, 19};
        // The call moves position forward through the text. The limit of ten lines ends the loop
        // with a failed comparison, rather than a hang, should position ever stop advancing.
        while (position < row.text.size() && lines.size() < 10) {
            lines.emplace_back(next_wrapped_line(dc, row.text, rect, gdi::DT_SINGLELINE, position));
        }
        EXPECT_EQ(lines, row.lines) << row.name;
    }
}

TEST_F(Metafile_Display_Test, ImageMapIsWrittenOnlyByRendersGivenAFolder) {
    Flow_Builder builder(*project, "Small");
    builder.chain("A B");
    std::filesystem::create_directories(scratch.file("site/images"));
    const std::string folder = scratch.file("site");
    const std::string map = folder + "/images/dgm7.txt";
    struct Row {
        const char* name;
        int render; // 0 clipboard, 1 metafile without folder, 2 metafile with folder
        bool written;
    };
    const Row rows[] = {
        {"clipboard", 0, false},
        {"metafile without folder", 1, false},
        {"metafile with folder", 2, true},
    };
    for (const Row& row : rows) {
        // Clears the file so that one row's map cannot count for the next. The row that writes it
        // has to stay last, because the map is read after the loop.
        std::filesystem::remove(map);
        Picture p = picture_of(builder.flow(), screen);
        const auto pict = row.render == 0   ? p.display->render_clipboard_pict("")
                          : row.render == 1 ? p.display->render_metafile_pict("", "", 7)
                                            : p.display->render_metafile_pict("", folder, 7);
        ASSERT_TRUE(pict) << row.name;
        EXPECT_EQ(std::filesystem::exists(map), row.written) << row.name;
    }
    // The map's first line is the picture's size.
    const std::string text = read_file_bytes(map);
    // For the two-use chain this is "Visible_Rect: 398,242" and a line end.
    const std::string first = "Visible_Rect: " + std::to_string(chain_width(2) + 2 * margin) + "," +
                              std::to_string(chain_height + 2 * margin) + "\r\n";
    EXPECT_EQ(text.substr(0, first.size()), first);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

// Twelve uses are 48 + 12 * 131 - 8 = 1612 wide, 1708 with the margins. In hundredths of a
// millimetre that is 45190, above the 16-bit limit of 32767; one to one, 1708 stays below it. The
// screen is 2400 wide so that the diagram is not shrunk to fit first.
TEST_F(Metafile_Display_Test, MetricPictureTooLargeForAMetafileWarnsAndIsAnsweredAllTheSame) {
    Flow_Builder builder(*project, "Long");
    builder.chain("A B C D E F G H I J K L");
    gdi::Record_Dc wide_screen(screen_caps(2400, 768));
    struct Row {
        const char* name;
        bool metric;
        std::size_t warnings;
    };
    const Row rows[] = {{"metric", true, 1}, {"one to one", false, 0}};
    for (const Row& row : rows) {
        options.clipboard_metric = row.metric;
        // A new toolkit for each row starts the count of questions at zero. It is declared before
        // the Picture, so it outlives the display that holds its address.
        Recording_Toolkit toolkit;
        Picture p = picture_of(builder.flow(), wide_screen);
        p.display->set_op_toolkit(&toolkit);
        const auto pict = p.display->render_clipboard_pict("");
        ASSERT_TRUE(pict) << row.name;
        // Stops the test on a wrong count, since asked[0] is read next and must exist.
        ASSERT_EQ(toolkit.asked.size(), row.warnings) << row.name;
        if (row.metric) {
            EXPECT_GT(pict->x_ext, 32767);
            EXPECT_EQ(toolkit.asked[0].text,
                      "This diagram is too large to fit within a Windows metafile.  Reduce the "
                      "font size or the zoom factor.");
            EXPECT_EQ(toolkit.asked[0].caption, "Error");
        }
    }
}

TEST_F(Metafile_Display_Test, PageRendersTakeEachDirectionFromItsOwnResolution) {
    Flow_Builder builder(*project, "Small");
    builder.chain("A B");
    // A letter page at 600 by 300 dots per inch.
    gdi::Device_Caps caps;
    caps.dpi_x = 600;
    caps.dpi_y = 300;
    caps.width = 5100;
    caps.height = 3300;
    gdi::Record_Dc printer(caps);
    const int horzsize = gdi::device_caps_value(caps, gdi::HORZSIZE);
    const int vertsize = gdi::device_caps_value(caps, gdi::VERTSIZE);

    Picture p = picture_of(builder.flow(), printer);
    const auto page = p.display->render_page_pict("", printer, "", 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->mapping_mode, gdi::MM_ANISOTROPIC);
    const int w = page->bounds.right;
    const int h = page->bounds.bottom;
    // Half an inch is 300 dots across but 150 down, and each side gets its own. The diagram size
    // is read after the render, once the layout for the printer is known.
    EXPECT_EQ(w, p.display->diagram_width() + 2 * 300);
    EXPECT_EQ(h, p.display->diagram_height() + 2 * 150);
    // The division is done in whole numbers, so the extent is cut down and not rounded.
    EXPECT_EQ(page->x_ext, w * 2540 / 600);
    EXPECT_EQ(page->y_ext, h * 2540 / 300);

    Picture q = picture_of(builder.flow(), printer);
    const auto scaled = q.display->render_page_pict_scaled("", printer, "", 0);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->mapping_mode, gdi::MM_ISOTROPIC);
    // 8 whole inches across, 11 down.
    EXPECT_EQ(scaled->x_ext, static_cast<int>(8LL * 120 * 5100 / horzsize));
    EXPECT_EQ(scaled->y_ext, static_cast<int>(11LL * 120 * 3300 / vertsize));
    const auto extents = records_of(*scaled, gdi::Dc_Op::window_ext);
    ASSERT_EQ(extents.size(), 1U);
    // The page is 5100 / 600 = 8.5 inches across, but the window covers only the 8 whole inches,
    // 4800 dots; down, 3300 / 300 is exactly 11.
    EXPECT_EQ(extents[0]->v[0], 8 * 600);
    EXPECT_EQ(extents[0]->v[1], 11 * 300);
}

// With zero dots per inch no size can be worked out. Setting up the display must still succeed,
// and both renders answer with an empty result.
TEST_F(Metafile_Display_Test, ReferenceWithoutResolutionGivesNoPicture) {
    Flow_Builder builder(*project, "Small");
    builder.chain("A B");
    gdi::Record_Dc blind(caps_at(0));
    Picture p = picture_of(builder.flow(), blind);
    EXPECT_FALSE(p.display->render_clipboard_pict(""));
    EXPECT_FALSE(p.display->render_page_pict("", blind, "", 0));
}

TEST_F(Metafile_Display_Test, ClipboardBytesAndFileAreMetafilesASecondReaderOpens) {
    Rich_Flow flow(*project);
    options.presentation_mode = true;
    // One to one keeps the extents in pixels, which lets them serve below as the bitmap's size.
    options.clipboard_metric = false;
    Picture p = picture_of(flow.builder.flow(), screen);
    const std::string file = scratch.file("rich.wmf");
    const auto pict = p.display->render_clipboard_pict(file);
    ASSERT_TRUE(pict);
    EXPECT_EQ(p.display->file_status(), gdi::Gdi_Status::ok);
    // Starts as a failure so that the check passes only if the call itself reports success.
    gdi::Gdi_Status status = gdi::Gdi_Status::bad_input;
    const std::string clipboard = pict->clipboard_bytes(status);
    ASSERT_EQ(status, gdi::Gdi_Status::ok);
    int mode = 0;
    int x_ext = 0;
    int y_ext = 0;
    const std::string wmf = decoded_wmf(clipboard, mode, x_ext, y_ext);
    EXPECT_EQ(mode, gdi::MM_TEXT);
    EXPECT_EQ(x_ext, pict->bounds.right);
    EXPECT_EQ(y_ext, pict->bounds.bottom);
    EXPECT_EQ(wmf, read_file_bytes(file)) << "the clipboard holds the file's bytes";
    const std::string pasted = scratch.file("pasted.wmf");
    write_file_bytes(pasted, wmf);
    const auto size = magick_size(pasted, scratch.file("identify.txt"));
    if (!size) {
        // Leaves the test here, so the bitmap checks below do not run without ImageMagick either.
        GTEST_SKIP() << "ImageMagick is missing";
    }
    EXPECT_GT(size->first, 0);
    EXPECT_GT(size->second, 0);
    // Same proportions as the picture, whatever resolution the reader draws it at.
    const double ratio = static_cast<double>(size->first) / size->second;
    // A refused file came back as 0 by 0; the ratio is then not a number, and this comparison
    // fails too.
    EXPECT_NEAR(ratio, static_cast<double>(x_ext) / y_ext, 0.05);

    // The picture drawn into a bitmap at its own size and saved: a second reader agrees on
    // the size, and the boxes left ink on the white.
    const gdi::Bitmap bitmap = pict->to_bitmap(x_ext, y_ext);
    ASSERT_FALSE(bitmap.is_null());
    const std::string png = scratch.file("rich.png");
    ASSERT_EQ(bitmap.save(png, "PNG"), gdi::Gdi_Status::ok);
    const auto png_size = magick_size(png, scratch.file("identify_png.txt"));
    ASSERT_TRUE(png_size);
    EXPECT_EQ(*png_size, (std::pair{x_ext, y_ext}));
    int dark = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // qGray runs from 0 for black to 255 for white, so this counts pixels in the darker
            // half.
            if (qGray(bitmap.image().pixel(x, y)) < 128) {
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 100);
}

} // namespace
