/*
 * Asks Qt to restore, raise and activate the window, then, for a visible window on X11 alone,
 * sends a focus request straight to the server.
 */
#include "platform/ui/Foreground.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

void bring_to_foreground(QWidget& window) {
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.raise();
    window.activateWindow();
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || !window.isVisible()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    // xcb buffers requests; the flush sends this one at once.
    xcb_flush(connection);
}
