// Drawing through the device context against the same drawing issued on QPainter directly:
// boxes with wrapped names, and routed polylines, on an image. The reference of each pair is
// the direct one; the figures compare the two in the same run.

#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Painter_Dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Two pairs of benchmarks draw the same boxes and the same polylines, once through gdi::Image_Dc
// and once through QPainter. Shapes, image, font and pen are prepared before the loop, so the
// timed part is the drawing and whatever each route converts per shape. The image is not cleared
// between passes, so later passes draw over the same pixels. The application object in main has to
// exist before any of them draws text.
constexpr int box_count = 2000;
constexpr int polyline_count = 3000;
constexpr int columns = 50;
constexpr int cell_w = 80;
constexpr int cell_h = 50;
constexpr int image_w = columns * cell_w;
// Gives 2000 / 50 = 40 rows and a height of 2000. Keep box_count a multiple of columns, or the
// division drops the last, partly filled row.
constexpr int image_h = (box_count / columns) * cell_h;
constexpr int font_height = 11;

struct Box {
    gdi::Rect frame;
    std::string name;
};

// Fills the grid row by row, leaving 4 pixels free on each side of a cell. Box 51 sits in column
// 1, row 1, with corners (84, 54) and (156, 96).
std::vector<Box> make_boxes() {
    std::vector<Box> boxes;
    for (int i = 0; i < box_count; ++i) {
        const int x = (i % columns) * cell_w + 4;
        const int y = (i / columns) * cell_h + 4;
        boxes.push_back({{x, y, x + cell_w - 8, y + cell_h - 8},
                         "Assemble part " + std::to_string(i) + " of the gear"});
    }
    return boxes;
}

// Spreads five-point routes of horizontal and vertical segments over the image. The remainders
// keep them inside: x starts at 3799 at most and reaches 3939 of 4000, y starts at 1899 at most
// and reaches 1969 of 2000.
std::vector<std::vector<gdi::Point>> make_polylines() {
    std::vector<std::vector<gdi::Point>> lines;
    for (int i = 0; i < polyline_count; ++i) {
        const int x = (i * 37) % (image_w - 200);
        const int y = (i * 53) % (image_h - 100);
        lines.push_back(
            {{x, y}, {x + 60, y}, {x + 60, y + 40}, {x + 140, y + 40}, {x + 140, y + 70}});
    }
    return lines;
}

gdi::Font bench_font() {
    gdi::Font font;
    // In GDI a negative height means character height without internal leading, the counterpart of
    // setPixelSize in the direct version.
    font.log.height = -font_height;
    font.log.set_face("Arial");
    return font;
}

void BM_Boxes_Dc(benchmark::State& state) {
    const std::vector<Box> boxes = make_boxes();
    gdi::Image_Dc dc(image_w, image_h);
    dc.select_font(bench_font());
    dc.set_bk_mode(gdi::TRANSPARENT);
    // Outline only, like Qt::NoBrush in the direct version.
    dc.select_brush(gdi::stock_brush(gdi::NULL_BRUSH));
    for (auto _ : state) {
        for (const Box& box : boxes) {
            dc.rectangle(box.frame.left, box.frame.top, box.frame.right, box.frame.bottom);
            // A copy, so the shared frame stays as built whatever the call does with its
            // rectangle.
            gdi::Rect label = box.frame;
            dc.draw_text(box.name, label, gdi::DT_WORDBREAK | gdi::DT_CENTER | gdi::DT_NOPREFIX);
        }
    }
    state.SetItemsProcessed(state.iterations() * box_count);
}

void BM_Boxes_Direct(benchmark::State& state) {
    const std::vector<Box> boxes = make_boxes();
    QImage image(image_w, image_h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(font_height);
    font.setKerning(false);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    for (auto _ : state) {
        for (const Box& box : boxes) {
            const QRect frame(box.frame.left, box.frame.top, box.frame.width(), box.frame.height());
            // A one-pixel outline in QPainter covers one pixel more than the given width and
            // height, while a GDI rectangle leaves out its right and bottom edge. Shrinking by one
            // makes a 72-pixel frame cover 72 columns.
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
            painter.drawText(frame, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                             cp1252::to_qstring(box.name));
        }
    }
    state.SetItemsProcessed(state.iterations() * box_count);
}

void BM_Polylines_Dc(benchmark::State& state) {
    const auto lines = make_polylines();
    gdi::Image_Dc dc(image_w, image_h);
    dc.select_pen({gdi::PS_SOLID, 1, gdi::rgb(0, 0, 0)});
    for (auto _ : state) {
        for (const auto& line : lines) {
            dc.polyline(line);
        }
    }
    state.SetItemsProcessed(state.iterations() * polyline_count);
}

void BM_Polylines_Direct(benchmark::State& state) {
    const auto lines = make_polylines();
    QImage image(image_w, image_h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::black);
    // A cosmetic pen keeps its width in device pixels under any transform, and the flat cap
    // replaces the default square one, which extends past the end points.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (auto _ : state) {
        for (const auto& line : lines) {
            // Built inside the timed loop, so converting the points is part of the direct figure.
            QPolygon poly(static_cast<int>(line.size()));
            for (std::size_t i = 0; i < line.size(); ++i) {
                poly.setPoint(static_cast<int>(i), line[i].x, line[i].y);
            }
            painter.drawPolyline(poly);
        }
    }
    state.SetItemsProcessed(state.iterations() * polyline_count);
}

BENCHMARK(BM_Boxes_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boxes_Dc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polylines_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polylines_Dc)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt removes the arguments it recognises from argc and argv first; the benchmark library then
    // parses what remains.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
