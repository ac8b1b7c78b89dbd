// A scenario window over a generated flow of 5,000 elements, 1,600 x 1,000 pixels, painted on
// an image as its widget paints it: after a relayout and after scrolls alone, at a few
// positions spread over the diagram. The checksums of the pixels were taken from the display
// as it stood before its lookups and drawing were made faster; a faster display paints the
// same pixels. On a mismatch the image is kept in the test's working folder.
#include "platform/gdi/Painter_Dc.h"
#include "platform/ui/TClient_Area.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/UI3_Box.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr int viewport_width = 1600;
constexpr int viewport_height = 1000;
constexpr int dpi = 96;

// FNV-1a over the pixel rows.
std::uint64_t checksum(const QImage& image) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int i = 0; i < image.width() * 4; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ULL;
        }
    }
    return hash;
}

class Large_Paint_Test : public Window_Test {
protected:
    QImage paint_viewport(Scenario_Win& win) {
        QImage image(viewport_width, viewport_height, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
        image.fill(Qt::white);
        {
            gdi::Painter_Dc dc(&image);
            win.Paint(dc, true, {0, 0, viewport_width, viewport_height});
        }
        return image;
    }

    void expect_pixels(const QImage& image, std::uint64_t expected, const std::string& name) {
        const std::uint64_t got = checksum(image);
        EXPECT_EQ(got, expected) << name << ": 0x" << std::hex << got;
        if (got != expected) {
            image.save(QString::fromStdString("large-paint-" + name + ".png"));
        }
    }
};

TEST_F(Large_Paint_Test, FiveThousandElementWindowPaintsTheSamePixels) {
    // The smallest zoom: at larger ones a flow this size passes the largest coordinate.
    options().zoom = 10.0F;
    Flow_Generator generator(*project, 20010314);
    Qx3_Process_Flow* flow = generator.build(5000, 50, 50, 8);
    ASSERT_NE(flow, nullptr);
    EXPECT_GT(generator.attach_referents(5), 0);
    Scenario_Win& win = open(*flow);
    win.client().set_client_size(viewport_width, viewport_height);
    win.request_relayout();
    const QImage first = paint_viewport(win);
    expect_pixels(first, 0xc88dc68fa92b3a95ULL, "relayout-origin");

    // Scroll positions centring boxes spread over the list.
    const Dgm3_Screen_Display& display = *win.display();
    ASSERT_GT(display.boxes().count(), 100);
    std::array<gdi::Point, 4> positions{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const UI3_Box* box = display.boxes().at(
            static_cast<int>((2 * i + 1) * static_cast<std::size_t>(display.boxes().count()) /
                             (2 * positions.size())));
        ASSERT_NE(box, nullptr);
        positions[i] = {
            std::max(0, box->frame().left - viewport_width / 2) / display.scroll_unit_x(),
            std::max(0, box->frame().top - viewport_height / 2) / display.scroll_unit_y()};
    }
    const std::array<std::uint64_t, 4> scrolled{0xc730494e1abd941eULL, 0xd2d499b245f5db08ULL,
                                                0xfbccb2b9c35efbc9ULL, 0x19326ad5d3a4aa50ULL};
    QImage last;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        win.client().SetScrollPos(SB_HORZ, positions[i].x, false);
        win.client().SetScrollPos(SB_VERT, positions[i].y, false);
        last = paint_viewport(win);
        expect_pixels(last, scrolled[i], "scroll-" + std::to_string(i));
        // A scroll paints the layout the relayout made.
        EXPECT_TRUE(win.display()->painted_kept_layout()) << i;
    }
    // Routing again where the last scroll left the window paints what the scroll painted.
    win.request_relayout();
    EXPECT_EQ(checksum(paint_viewport(win)), checksum(last));
    EXPECT_FALSE(win.display()->painted_kept_layout());
}

} // namespace
