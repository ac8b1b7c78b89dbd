// What a scenario window does when it must route again: route the flow and its links, build
// the drawables and repaint the whole picture, here on an offscreen image as large as the
// diagram, for generated flows of 200, 1,000 and 5,000 elements. The reference draws the same
// boxes, lines and texts with bare QPainter calls (the display list of one drawing, replayed
// with the fonts made beforehand). Goal: within 3x of the reference at 1,000 and at 5,000.
#include "bench/Bench_Project.h"
#include "idef3/Qx3_Process_Flow.h"
#include "kalvex/Qx3_Main_Window.h"
#include "options/UI3_User_Options.h"
#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/idef3/Flow_Generator.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Scenario_Win.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int smoke_divisor = 20;
constexpr std::uint32_t seed = 20010314;
constexpr int back_link_every = 100;
constexpr std::size_t back_reach = 8;
constexpr int unconnected_every = 100;
constexpr int referent_every = 5;
// The picture is drawn at the window's smallest zoom factor, so that the image of the largest
// flow stays within a few tens of millions of pixels.
constexpr float zoom = 10.0F;
constexpr int dpi = 96;

int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

// A generated flow in a scenario window of an offscreen frame, its client area as large as
// the diagram after one drawing.
struct Window_Flow {
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::unique_ptr<Flow_Generator> generator;
    std::unique_ptr<Qx3_Main_Window> frame;
    std::unique_ptr<Scenario_Win> window;
    int width = 0;
    int height = 0;

    explicit Window_Flow(int elements) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        Qx3_Process_Flow* flow = generator->build(elements, elements / back_link_every,
                                                  elements / unconnected_every, back_reach);
        (void)generator->attach_referents(referent_every);
        frame = std::make_unique<Qx3_Main_Window>();
        frame->user_options().diagram_options().zoom = zoom;
        window = std::make_unique<Scenario_Win>(*flow, false, *frame);
        gdi::Record_Dc probe(gdi::Device_Caps{dpi, dpi, 1024, 768, 0, 0});
        window->request_relayout();
        window->Paint(probe, true, {});
        width = window->display()->diagram_width() + 2 * window->display()->margin_x;
        height = window->display()->diagram_height() + 2 * window->display()->margin_y;
        window->client().set_client_size(width, height);
    }
    ~Window_Flow() {
        window.reset();
        frame.reset();
    }
};

void count_per_element(benchmark::State& state, int elements, const Window_Flow& flow) {
    state.counters["elements"] = elements;
    state.counters["pixels"] = static_cast<double>(flow.width) * flow.height;
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void relayout_and_repaint(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Window_Flow flow(elements);
    if (!flow.window) {
        state.SkipWithError("no project");
        return;
    }
    QImage image(flow.width, flow.height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    for (auto _ : state) {
        image.fill(Qt::white);
        gdi::Painter_Dc dc(&image);
        flow.window->request_relayout();
        flow.window->Paint(dc, true, {0, 0, flow.width, flow.height});
    }
    count_per_element(state, elements, flow);
}

// The drawing's boxes, lines and texts as bare QPainter calls.
struct Bare_Call {
    gdi::Dc_Op op;
    QRect rect;
    QPolygon points;
    QString text;
    int flags = 0;
    int font = -1;
};

void bare_qpainter(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Window_Flow flow(elements);
    if (!flow.window) {
        state.SkipWithError("no project");
        return;
    }
    gdi::Record_Dc recording(gdi::Device_Caps{dpi, dpi, flow.width, flow.height, 0, 0});
    flow.window->request_relayout();
    flow.window->Paint(recording, true, {0, 0, flow.width, flow.height});
    std::vector<QFont> fonts;
    std::map<int, int> font_of_height;
    std::vector<Bare_Call> calls;
    int font = -1;
    gdi::Point at;
    for (const gdi::Dc_Record& r : recording.metafile().records()) {
        switch (r.op) {
        case gdi::Dc_Op::select_font: {
            const auto [it, made] = font_of_height.try_emplace(r.font.height, fonts.size());
            if (made) {
                fonts.push_back(gdi::Painter_Dc::make_qfont(r.font));
            }
            font = it->second;
            break;
        }
        case gdi::Dc_Op::move_to:
            at = {r.v[0], r.v[1]};
            break;
        case gdi::Dc_Op::line_to:
            calls.push_back(
                {r.op, {}, QPolygon({QPoint(at.x, at.y), QPoint(r.v[0], r.v[1])}), {}, 0, font});
            at = {r.v[0], r.v[1]};
            break;
        case gdi::Dc_Op::polyline:
        case gdi::Dc_Op::polygon: {
            QPolygon polygon;
            for (const gdi::Point& p : r.points) {
                polygon << QPoint(p.x, p.y);
            }
            calls.push_back({r.op, {}, polygon, {}, 0, font});
            break;
        }
        case gdi::Dc_Op::rectangle:
        case gdi::Dc_Op::ellipse:
        case gdi::Dc_Op::fill_rect:
            calls.push_back({r.op,
                             QRect(QPoint(r.v[0], r.v[1]), QPoint(r.v[2] - 1, r.v[3] - 1)),
                             {},
                             {},
                             0,
                             font});
            break;
        case gdi::Dc_Op::draw_text:
            calls.push_back({r.op,
                             QRect(QPoint(r.v[0], r.v[1]), QPoint(r.v[2] - 1, r.v[3] - 1)),
                             {},
                             cp1252::to_qstring(r.text),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             font});
            break;
        default:
            break;
        }
    }
    QImage image(flow.width, flow.height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        int current = -1;
        for (const Bare_Call& call : calls) {
            if (call.font != current && call.font >= 0) {
                painter.setFont(fonts[static_cast<std::size_t>(call.font)]);
                current = call.font;
            }
            switch (call.op) {
            case gdi::Dc_Op::line_to:
            case gdi::Dc_Op::polyline:
                painter.drawPolyline(call.points);
                break;
            case gdi::Dc_Op::polygon:
                painter.drawPolygon(call.points);
                break;
            case gdi::Dc_Op::rectangle:
                painter.drawRect(call.rect);
                break;
            case gdi::Dc_Op::ellipse:
                painter.drawEllipse(call.rect);
                break;
            case gdi::Dc_Op::fill_rect:
                painter.fillRect(call.rect, Qt::white);
                break;
            case gdi::Dc_Op::draw_text:
                painter.drawText(call.rect, call.flags, call.text);
                break;
            default:
                break;
            }
        }
    }
    state.counters["calls"] = static_cast<double>(calls.size());
    count_per_element(state, elements, flow);
}

BENCHMARK(relayout_and_repaint)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_qpainter)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

// The application lives around the whole run, as the program's does.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
