/*
 * Runs the real application with two timers working inside its event loop: one polls until the
 * project is ready, the other repeats the write. Their callbacks hold locals and both caller
 * functions by reference, so they may fire only during this call.
 */
#include "tests/views/ui/Window_Driver.h"

#include "kalvex/Qx3_Main_Window.h"
#include "kalvex/UI3_Specific_Support.h"
#include "shell/Qx_Interface.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
constexpr int kPollMs = 200;
constexpr int kSettleMs = 1500;
constexpr int kRewriteMs = 300;
} // namespace

int run_window_driver(int argc, char** argv, const Driver_Open& open, const Driver_Write& write) {
    UI3_Specific_Support support;
    std::unique_ptr<Qx_Interface> app = support.make_application();
    // Callers must ensure argv[1] exists; it is read before QApplication, which may remove
    // arguments it recognises.
    app->set_startup_file_name(argv[1]);
    QApplication qt(argc, argv);
    QTimer poll;
    QTimer rewrite;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* frame = dynamic_cast<Qx3_Main_Window*>(app->main_window());
        if (frame == nullptr || !frame->startup_finished() || frame->idef3_project() == nullptr) {
            return;
        }
        // Stopped before open, so a nested event loop cannot open twice.
        poll.stop();
        frame->note_zoom_state();
        if (!open(*frame)) {
            QApplication::exit(65);
            return;
        }
        QTimer::singleShot(kSettleMs, [&, frame] {
            rewrite.setInterval(kRewriteMs);
            QObject::connect(&rewrite, &QTimer::timeout, [&, frame] {
                if (!write(*frame)) {
                    std::fprintf(stderr, "the geometry could not be written\n");
                }
            });
            // The first write comes about 1500 + 300 = 1800 ms after open returns.
            rewrite.start();
        });
    });
    poll.start();
    app->Run();
    return app->status();
}
