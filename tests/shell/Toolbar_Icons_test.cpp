// Every button of the toolbar's table has its drawn picture: a file of the resource folder
// that Qt's SVG renderer reads, drawn on the 16 x 16 grid, that paints inside its square at
// the toolbar's size and at twice that size.

#include "shell/UI_Toolbar.h"

#include "resources/Res_Icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <filesystem>
#include <set>
#include <string>

namespace {

constexpr int kGridSize = 16;

// The share of pixels a picture paints when rendered into a square of side pixels.
double painted_share(QSvgRenderer& renderer, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    int painted = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ++painted;
            }
        }
    }
    return static_cast<double>(painted) / (side * side);
}

TEST(Toolbar_Icons, every_button_has_a_drawn_svg_picture) {
    for (const Ribbon_Button_Record& record : ribbon_button_table()) {
        SCOPED_TRACE("command " + std::to_string(record.command));
        const Res_Toolbar_Icon* icon = find_toolbar_icon(record.command);
        ASSERT_NE(icon, nullptr);
        const std::string path = res_icon_path(*icon);
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        QSvgRenderer renderer(QString::fromStdString(path));
        ASSERT_TRUE(renderer.isValid()) << path;
        EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, kGridSize, kGridSize)) << path;
        for (int side : {kGridSize, 2 * kGridSize}) {
            const double share = painted_share(renderer, side);
            EXPECT_GT(share, 0.1) << path << " at " << side << " pixels";
        }
    }
}

// Each picture stands for one button, and each button has a picture of its own.
TEST(Toolbar_Icons, every_icon_belongs_to_one_button) {
    std::set<std::string> files;
    for (const Res_Toolbar_Icon& icon : all_toolbar_icons()) {
        EXPECT_TRUE(files.insert(icon.file).second) << icon.file << " is used twice";
        bool on_bar = false;
        for (const Ribbon_Button_Record& record : ribbon_button_table()) {
            on_bar = on_bar || record.command == icon.command;
        }
        EXPECT_TRUE(on_bar) << "no button has command " << icon.command;
    }
    EXPECT_EQ(find_toolbar_icon(0), nullptr);
    EXPECT_EQ(find_toolbar_icon(-1), nullptr);
}

} // namespace
