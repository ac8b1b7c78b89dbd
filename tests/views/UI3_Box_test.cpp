#include "views/UI3_Box.h"

#include "model/Qx_Display_Base.h"
#include "tests/views/Display_Fixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace display_geometry;

struct Box_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    gdi::Record_Dc dc{caps_at(96)};
    Scratch_Dir scratch;

    // Gives an element a custom display record.
    void customise(Qx3_Linkable& element, const std::function<void(Qx_Disp_Linkable&)>& edit) {
        auto record = element.linkable_display_info(true);
        record->enabled = true;
        edit(*record);
        record->save(*project);
    }
};

// Texts drawn, in order, from a display list.
std::vector<std::string> drawn_texts(const gdi::Metafile& metafile) {
    std::vector<std::string> texts;
    for (const gdi::Dc_Record& r : metafile.records()) {
        if (r.op == gdi::Dc_Op::draw_text) {
            texts.push_back(r.text);
        }
    }
    return texts;
}

TEST_F(Box_Test, WithoutCustomDisplayABoxFillsItsCellLessTheGaps) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.use("A");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    // Default cells 115 x 94: column 0 from 8, column 1 from 8 + 115 + 16 = 139; row 0 from 4.
    EXPECT_EQ(drawn.box("A")->frame(), (gdi::Rect{8 + 24, 4 + 19, 8 + 115 - 24, 4 + 94 - 19}));
    EXPECT_EQ(drawn.box("B")->frame(), (gdi::Rect{139 + 24, 4 + 19, 139 + 115 - 24, 4 + 94 - 19}));
    EXPECT_EQ(drawn.box("B")->regions(), std::vector<gdi::Rect>{drawn.box("B")->frame()});
}

TEST_F(Box_Test, UseTextLinesByNumbering) {
    Flow_Builder builder(*project, "F");
    Qx3_Linkable& a = builder.use("Make");
    static_cast<Qx3_Uob_Use&>(a).set_idef0_ref("A12");
    struct Row {
        const char* name;
        std::int32_t numbering;
        std::vector<std::string> texts;
    };
    // The process is number 1 and this is its first use.
    const Row rows[] = {
        {"enhanced: process.use", 1, {"Make", "1.1", "A12"}},
        {"standard: prefix and process", 0, {"Make", "3.2.1", "A12"}},
        {"none: no number line", 2, {"Make", "A12"}},
    };
    for (const Row& row : rows) {
        options.process_numbering = row.numbering;
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.display->set_number_prefix("3.2.");
        drawn.route_and_build();
        gdi::Record_Dc target(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(target, true, false));
        EXPECT_EQ(drawn_texts(target.metafile()), row.texts) << row.name;
    }
    // Where the lines go: a frame of (32, 23, 99, 79); the band is L = 19 high at the bottom,
    // the number left of the middle (65), the reference right of it, each inset by A/2.
    options.process_numbering = 1;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    gdi::Record_Dc target(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(target, true, false));
    std::vector<gdi::Rect> rects;
    for (const gdi::Dc_Record& r : target.metafile().records()) {
        if (r.op == gdi::Dc_Op::draw_text && r.text != "Make") {
            rects.push_back({r.v[0], r.v[1], r.v[2], r.v[3]});
        }
    }
    ASSERT_EQ(drawn.box("Make")->frame(), (gdi::Rect{32, 23, 99, 79}));
    // Each line rectangle is the measured text (3 characters of 6 at most, one line of 16)
    // centred in its band part, so it lies inside it.
    ASSERT_EQ(rects.size(), 2U);
    const gdi::Rect number_band{32 + 3, 79 - 19, 65 - 3, 79};
    const gdi::Rect ref_band{65 + 3, 79 - 19, 99 - 3, 79};
    auto inside = [](const gdi::Rect& in, const gdi::Rect& out) {
        return in.left >= out.left && in.right <= out.right && in.top >= out.top &&
               in.bottom <= out.bottom;
    };
    EXPECT_TRUE(inside(rects[0], number_band));
    EXPECT_TRUE(inside(rects[1], ref_band));
    EXPECT_EQ(rects[0].width(), 3 * A);
    EXPECT_EQ(rects[0].height(), H);
}

TEST_F(Box_Test, TextTooLongEvenAtFourPointsIsClipped) {
    // Names size their cells, so the number line shows the rule: a 49-character prefix in
    // half a box's band.
    Flow_Builder builder(*project, "F");
    builder.use("A");
    options.process_numbering = 0;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.display->set_number_prefix(std::string(49, '9'));
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    const auto& records = dc.metafile().records();
    const auto text = std::find_if(records.begin(), records.end(), [](const gdi::Dc_Record& r) {
        return r.op == gdi::Dc_Op::draw_text && r.text.size() == 50;
    });
    ASSERT_NE(text, records.end());
    // The font selected for it is the 4-point one: -(4 * 96 / 72) = -5.
    const auto font =
        std::find_if(std::make_reverse_iterator(text), records.rend(),
                     [](const gdi::Dc_Record& r) { return r.op == gdi::Dc_Op::select_font; });
    ASSERT_NE(font, records.rend());
    EXPECT_EQ(font->font.height, -5);
    // Cut to the left half of the band, inset by A/2: frame (32, 23, 99, 79), middle 65; one
    // 4-point line (6 high) centred in the band's 19.
    EXPECT_EQ((gdi::Rect{text->v[0], text->v[1], text->v[2], text->v[3]}),
              (gdi::Rect{35, 60 + 6, 62, 60 + 6 + 6}));
}

TEST_F(Box_Test, SelectedBoxIsFilledLightGreyBeyondItsEdgesByOne) {
    Flow_Builder builder(*project, "F");
    builder.use("A");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    drawn.box("A")->selected = 1;
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    const std::string dump = dump_records(dc.metafile());
    EXPECT_NE(dump.find("brush 0 c0c0c0\nrectangle 32 23 100 80\n"), std::string::npos) << dump;
}

TEST_F(Box_Test, AnotherDiagramsElementIsOutlinedBlueEvenWithItsOwnLine) {
    Flow_Builder builder(*project, "F");
    Qx3_Linkable& a = builder.use("A");
    customise(a, [](Qx_Disp_Linkable& r) {
        r.line.width = 3;
        r.line.color = {200, 0, 0};
    });
    options.custom_display = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    EXPECT_NE(dump_records(dc.metafile()).find("pen 0 3 c8\n"), std::string::npos);

    a.set_diagram_id(a.diagram_id() + 1000);
    gdi::Record_Dc other(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(other, true, false));
    const std::string dump = dump_records(other.metafile());
    EXPECT_NE(dump.find("pen 0 1 c81919\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("pen 0 3 c8\n"), std::string::npos);
}

TEST_F(Box_Test, CustomDisplayFitsThePreferredSizeInsideTheCell) {
    Flow_Builder builder(*project, "F");
    builder.use("A");
    builder.use("a b c d e f g h i j k l m n o p q r s t u v w x y z");
    options.custom_display = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    // "A" prefers 18 x 43, widened by the aspect rule to 33 x 43, and gets at least the
    // standard 63 x 54. Its default column less the gaps is 67 wide: it moves in by 2. It
    // shares the row of the tall box below (129 high, 91 less the gaps): it moves down by 18.
    ASSERT_EQ(drawn.box("A")->grid_row(), 0);
    EXPECT_EQ(drawn.box("A")->frame(), (gdi::Rect{34, 23 + 18, 99 - 2, 23 + 91 - 18}));
    // The alphabet measured at width 1 stands one letter a line (6 x 416); widened by a
    // quarter and 4A at a time: 31 (3 letters a line, 30 x 144), 62 (5, 54 x 96), 101 (8 a
    // line, 90 x 64), no longer taller than wide. The use adds 2A and H/2 + L: 102 x 91, which
    // is also its cell less the gaps, so the box fills it.
    UI3_Box* tall = drawn.display->boxes().at(0) == drawn.box("A") ? drawn.display->boxes().at(1)
                                                                   : drawn.display->boxes().at(0);
    EXPECT_EQ(tall->frame().width(), 102);
    EXPECT_EQ(tall->frame().height(), 91);
    EXPECT_EQ(drawn.display->row_height(tall->grid_row()), 91 + 2 * row_gap);
}

class Picture_Test : public Box_Test {
protected:
    std::string picture(const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const std::string path = scratch.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    gdi::Metafile drawn_with_picture(const std::string& path, Drawn_Diagram*& out) {
        Flow_Builder& builder = *builders.emplace_back(std::make_unique<Flow_Builder>(
            *project, ("F" + std::to_string(builders.size())).c_str()));
        Qx3_Linkable& a = builder.use("P" + std::to_string(builders.size()));
        customise(a, [&path](Qx_Disp_Linkable& r) {
            r.name = path;
            r.show_bitmap = true;
        });
        options.custom_display = true;
        drawns.push_back(std::make_unique<Drawn_Diagram>(*project, builder.flow(), options));
        out = drawns.back().get();
        out->route_and_build();
        gdi::Record_Dc target(caps_at(96));
        EXPECT_TRUE(out->display->draw_diagram(target, true, false));
        return target.take_metafile();
    }

    std::vector<std::unique_ptr<Flow_Builder>> builders;
    std::vector<std::unique_ptr<Drawn_Diagram>> drawns;
};

TEST_F(Picture_Test, BadPicturesDrawTheOutlineOnly) {
    const std::string good = picture("good.png", 40, 30);
    const std::string text_file = scratch.file("words.png");
    ASSERT_TRUE(write_file_bytes(text_file, "not a picture at all\n"));
    std::string png_bytes = read_file_bytes(picture("whole.png", 64, 64));
    const std::string truncated = scratch.file("cut.png");
    ASSERT_TRUE(write_file_bytes(truncated, png_bytes.substr(0, png_bytes.size() / 3)));
    struct Row {
        const char* name;
        std::string path;
        bool picture;
    };
    const Row rows[] = {
        {"a readable picture replaces the outline", good, true},
        {"a missing file", scratch.file("none.png"), false},
        {"a text file called .png", text_file, false},
        {"a truncated PNG", truncated, false},
        {"an empty name", "", false},
        {"a resource path is never opened", ":/icons/app.png", false},
        {"a folder", scratch.path(), false},
    };
    for (const Row& row : rows) {
        Drawn_Diagram* drawn = nullptr;
        const gdi::Metafile picture_list = drawn_with_picture(row.path, drawn);
        EXPECT_EQ(count_ops(picture_list, gdi::Dc_Op::stretch_bitmap), row.picture ? 1 : 0)
            << row.name;
        // A use's outline: four sides, the band line and the divider.
        EXPECT_EQ(count_ops(picture_list, gdi::Dc_Op::line_to), row.picture ? 0 : 6) << row.name;
    }
}

TEST_F(Picture_Test, PictureSizeIsLimitedToThreeInches) {
    // 400 x 100 pixels on a 96-dpi context: 288 (three inches) wide for the layout.
    const std::string wide = picture("wide.png", 400, 100);
    Drawn_Diagram* drawn = nullptr;
    const gdi::Metafile list = drawn_with_picture(wide, drawn);
    UI3_Box* box = drawn->display->boxes().at(0);
    gdi::Record_Dc again(caps_at(96));
    ASSERT_TRUE(drawn->display->draw_diagram(again, false, false));
    // bitmap_size is read during a drawing only; the frame shows it: the column holds the
    // 288-wide picture plus the gaps, and the frame is at least that wide.
    EXPECT_GE(box->frame().width(), 288);
    EXPECT_LT(box->frame().width(), 400);
    EXPECT_EQ(count_ops(list, gdi::Dc_Op::stretch_bitmap), 1);
}

} // namespace
