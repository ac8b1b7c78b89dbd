// A generated report of 200 and 1,000 pages laid out by the printer formatter and printed to
// the PDF printer, against bare QPainter drawing the same lines at the same places on a
// QPdfWriter, in the same run. "s_per_page" shows whether the cost stays linear in pages.
// KX_BENCH_SMOKE=1 prints a tenth of the pages.
#include "model/Qx_File_Helpers.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "platform/gdi/Print_Job.h"
#include "reports/UI_Print_Formatter.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int dpi = 600;
constexpr int font_points = 10;

int pages_for(int pages) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? pages / 10 : pages;
}

std::string line_text(int i) {
    return "Line " + std::to_string(i) + " of a generated report: body text of moderate length.";
}

std::string scratch_pdf(const char* name) {
    return temp_folder() + "kx_print_bench_" + std::to_string(::getpid()) + "_" + name + ".pdf";
}

// The layout's line height on the PDF device, so both sides place the same number of lines a
// page: height + external leading + 1 of the body font.
int body_line_height(QPdfWriter& writer, QFont& font) {
    font.setPixelSize(font_points * dpi / 72);
    const QFontMetrics metrics(font, &writer);
    return metrics.height() + metrics.leading() + 1;
}

void BM_Print_Formatter(benchmark::State& state) {
    const int pages = pages_for(static_cast<int>(state.range(0)));
    UI3_User_Options options;
    options.print_text_options().font_size = font_points;
    options.print_text_options().header_text.clear();
    options.print_text_options().footer_text.clear();
    const std::string path = scratch_pdf("formatter");
    int printed = 0;
    for (auto _ : state) {
        gdi::Pdf_Printer job(path, dpi);
        if (job.start_doc("Kalvex:  ") <= 0) {
            state.SkipWithError("cannot write the PDF");
            return;
        }
        {
            UI_Print_Formatter f(job, options, nullptr, nullptr);
            for (int i = 0; f.page_number() <= pages; ++i) {
                f.write_text(line_text(i), true);
            }
            printed = f.page_number() - 1;
        }
        job.end_doc();
    }
    std::remove(path.c_str());
    state.counters["pages"] = printed;
    state.counters["s_per_page"] = benchmark::Counter(
        static_cast<double>(pages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Print_Direct(benchmark::State& state) {
    const int pages = pages_for(static_cast<int>(state.range(0)));
    const std::string path = scratch_pdf("direct");
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QFont font;
        const int h = body_line_height(writer, font);
        QPainter painter(&writer);
        painter.setFont(font);
        const int right = writer.width() - 3 * (dpi / 4);
        const int bottom = writer.height() - dpi;
        int line = 0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                writer.newPage();
            }
            for (int top = dpi; top + h + dpi < bottom; top += h) {
                painter.drawText(QRect(dpi, top, right - dpi, h + dpi),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                 QString::fromStdString(line_text(line++)));
            }
        }
        painter.end();
    }
    std::remove(path.c_str());
    state.counters["s_per_page"] = benchmark::Counter(
        static_cast<double>(pages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Print_Direct)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print_Formatter)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
