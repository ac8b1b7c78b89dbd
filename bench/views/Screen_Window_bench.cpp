// A scenario window of 1,600 x 1,000 pixels scrolled over a generated flow of 200, 1,000 and
// 5,000 elements, painted as its widget paints it (a fresh painter context on a viewport-sized
// image, the scroll position from the bars), in two cases against two references:
//
// - repaint: the window paints after a scroll or an expose, nothing in the model changed;
//   against bare QPainter calls drawing the same visible boxes, lines and texts (the display
//   list of that position, recorded once and replayed with the fonts made beforehand).
// - relayout_and_repaint: the window routes the flow and its links again, builds the drawables
//   and paints; against the routing alone (a process-flow router and a link router of the same
//   flow) followed by the same bare QPainter calls.
//
// Each iteration paints the next of a few scroll positions spread over the diagram's boxes, the
// reference the same position. Goals: the repaint within 2x of its reference, the relayout and
// repaint within 3x of its own, at 1,000 and 5,000 elements, the time per element flat.
#include "bench/Bench_Project.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "kalvex/Qx3_Main_Window.h"
#include "options/UI3_User_Options.h"
#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/ui/TClient_Area.h"
#include "tests/idef3/Flow_Generator.h"
#include "views/UI3_Box.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Scenario_Win.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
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
// The window's smallest zoom factor: at 100 % a flow of 5,000 elements would pass the largest
// coordinate a diagram can have.
constexpr float zoom = 10.0F;
constexpr int dpi = 96;
constexpr int viewport_width = 1600;
constexpr int viewport_height = 1000;
constexpr std::size_t scroll_positions = 8;

int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

struct Scroll_Position {
    int x = 0;
    int y = 0;
};

// A generated flow in a scenario window of an offscreen frame with a 1,600 x 1,000 client,
// painted once, and the scroll positions that centre evenly spaced boxes of it.
struct Window_Flow {
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::unique_ptr<Flow_Generator> generator;
    std::unique_ptr<Qx3_Main_Window> frame;
    std::unique_ptr<Scenario_Win> window;
    Qx3_Process_Flow* flow = nullptr;
    std::vector<Scroll_Position> positions;
    int made = 0;

    explicit Window_Flow(int elements) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        flow = generator->build(elements, elements / back_link_every, elements / unconnected_every,
                                back_reach);
        generator->attach_referents(referent_every);
        made = generator->made();
        frame = std::make_unique<Qx3_Main_Window>();
        frame->user_options().diagram_options().zoom = zoom;
        window = std::make_unique<Scenario_Win>(*flow, false, *frame);
        window->client().set_client_size(viewport_width, viewport_height);
        QImage image = viewport_image();
        gdi::Painter_Dc dc(&image);
        window->request_relayout();
        window->Paint(dc, true, {0, 0, viewport_width, viewport_height});
        find_positions();
    }
    ~Window_Flow() {
        window.reset();
        frame.reset();
    }
    Window_Flow(const Window_Flow&) = delete;
    Window_Flow& operator=(const Window_Flow&) = delete;

    static QImage viewport_image() {
        QImage image(viewport_width, viewport_height, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
        return image;
    }

    // Evenly spaced boxes of the drawing, each centred as far as the bars allow.
    void find_positions() {
        const Dgm3_Screen_Display& display = *window->display();
        TClient_Area& area = window->client();
        int lo = 0;
        int max_x = 0;
        int max_y = 0;
        area.GetScrollRange(SB_HORZ, lo, max_x);
        area.GetScrollRange(SB_VERT, lo, max_y);
        const int count = display.boxes().count();
        for (std::size_t i = 0; i < scroll_positions; ++i) {
            const UI3_Box* box = display.boxes().at(static_cast<int>(
                (static_cast<std::size_t>(count) * (2 * i + 1)) / (2 * scroll_positions)));
            if (box == nullptr) {
                positions.push_back({});
                continue;
            }
            const int x = std::max(0, box->frame().left - viewport_width / 2);
            const int y = std::max(0, box->frame().top - viewport_height / 2);
            positions.push_back({std::min(x / display.scroll_unit_x(), max_x),
                                 std::min(y / display.scroll_unit_y(), max_y)});
        }
    }

    void scroll_to(const Scroll_Position& at) const {
        window->client().SetScrollPos(SB_HORZ, at.x, false);
        window->client().SetScrollPos(SB_VERT, at.y, false);
    }

    // The paint of the widget: a fresh context on the cleared viewport.
    void paint(QImage& image) const {
        image.fill(Qt::white);
        gdi::Painter_Dc dc(&image);
        window->Paint(dc, true, {0, 0, viewport_width, viewport_height});
    }
};

void count_per_element(benchmark::State& state, const Window_Flow& flow) {
    state.counters["elements"] = flow.made;
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(flow.made),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

// A painter context that also keeps every call it is given, as a recording context does.
class Recording_Painter_Dc final : public gdi::Painter_Dc {
public:
    explicit Recording_Painter_Dc(QPaintDevice* device) : Painter_Dc(device) {
        set_recording(true);
    }
    const gdi::Metafile& metafile() const { return metafile_; }

protected:
    void record(gdi::Dc_Record&& rec) override { metafile_.add(std::move(rec)); }

private:
    gdi::Metafile metafile_;
};

// What the window draws at each scroll position, taken from a paint of it on an image, as bare
// QPainter calls on the fonts made beforehand.
struct Bare_Drawing {
    std::vector<QFont> fonts;
    std::vector<std::vector<Bare_Call>> calls;
    std::vector<QPoint> origins;
    std::size_t total_calls = 0;

    explicit Bare_Drawing(Window_Flow& flow) {
        std::map<int, int> font_of_height;
        QImage image = Window_Flow::viewport_image();
        for (const Scroll_Position& at : flow.positions) {
            flow.scroll_to(at);
            Recording_Painter_Dc recording(&image);
            flow.window->Paint(recording, true, {0, 0, viewport_width, viewport_height});
            const gdi::Rect& view = flow.window->display()->view();
            origins.emplace_back(view.left, view.top);
            calls.push_back(replay_of(recording.metafile(), font_of_height));
            total_calls += calls.back().size();
        }
    }

    std::vector<Bare_Call> replay_of(const gdi::Metafile& metafile,
                                     std::map<int, int>& font_of_height) {
        std::vector<Bare_Call> list;
        int font = -1;
        gdi::Point at;
        for (const gdi::Dc_Record& r : metafile.records()) {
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
                list.push_back({r.op,
                                {},
                                QPolygon({QPoint(at.x, at.y), QPoint(r.v[0], r.v[1])}),
                                {},
                                0,
                                font});
                at = {r.v[0], r.v[1]};
                break;
            case gdi::Dc_Op::polyline:
            case gdi::Dc_Op::polygon: {
                QPolygon polygon;
                for (const gdi::Point& p : r.points) {
                    polygon << QPoint(p.x, p.y);
                }
                list.push_back({r.op, {}, polygon, {}, 0, font});
                break;
            }
            case gdi::Dc_Op::rectangle:
            case gdi::Dc_Op::ellipse:
            case gdi::Dc_Op::fill_rect:
                list.push_back({r.op,
                                QRect(QPoint(r.v[0], r.v[1]), QPoint(r.v[2] - 1, r.v[3] - 1)),
                                {},
                                {},
                                0,
                                font});
                break;
            case gdi::Dc_Op::draw_text:
                list.push_back({r.op,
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
        return list;
    }

    void paint(QImage& image, std::size_t position) const {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-origins[position]);
        int current = -1;
        for (const Bare_Call& call : calls[position]) {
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
};

// The window paints at the next scroll position; with `relayout` it routes again first.
void time_window(benchmark::State& state, bool relayout) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Window_Flow flow(elements);
    if (!flow.window) {
        state.SkipWithError("no project");
        return;
    }
    QImage image = Window_Flow::viewport_image();
    std::size_t next = 0;
    for (auto _ : state) {
        flow.scroll_to(flow.positions[next]);
        next = (next + 1) % flow.positions.size();
        if (relayout) {
            flow.window->request_relayout();
        }
        flow.paint(image);
    }
    count_per_element(state, flow);
}

// The bare painter at the next scroll position; with `routing` the flow and its links are
// routed first, by routers of its own.
void time_reference(benchmark::State& state, bool routing) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Window_Flow flow(elements);
    if (!flow.window) {
        state.SkipWithError("no project");
        return;
    }
    const Bare_Drawing bare(flow);
    Qx3_PF_Router router(flow.flow);
    Qx3_Link_Router links(&router);
    links.set_user_placement(false);
    QImage image = Window_Flow::viewport_image();
    std::size_t next = 0;
    for (auto _ : state) {
        if (routing) {
            router.route();
            links.route_links();
        }
        bare.paint(image, next);
        next = (next + 1) % bare.calls.size();
    }
    state.counters["calls_per_paint"] =
        static_cast<double>(bare.total_calls) / static_cast<double>(bare.calls.size());
    count_per_element(state, flow);
}

void repaint(benchmark::State& state) {
    time_window(state, false);
}

void relayout_and_repaint(benchmark::State& state) {
    time_window(state, true);
}

void bare_qpainter(benchmark::State& state) {
    time_reference(state, false);
}

void routing_and_bare_qpainter(benchmark::State& state) {
    time_reference(state, true);
}

BENCHMARK(repaint)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_qpainter)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(relayout_and_repaint)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(routing_and_bare_qpainter)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

// The application lives around the whole run, as the program's does.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
