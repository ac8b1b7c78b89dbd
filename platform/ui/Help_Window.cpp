/*
 * Shows a local help page in one shared browser window: the path is checked first, the window is
 * made or reused, and the page is then loaded and brought to the front.
 */
#include "platform/ui/Help_Window.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 620;

// Closing the window deletes it, which nulls this pointer, so the next call makes a new one.
QPointer<QTextBrowser>& help_window() {
    static QPointer<QTextBrowser> window;
    return window;
}

} // namespace

bool show_help_window(const std::string& page) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(page));
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        return false;
    }
    QPointer<QTextBrowser>& window = help_window();
    if (window.isNull()) {
        window = new QTextBrowser();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(true);
        window->resize(kWidth, kHeight);
        // Links followed inside the window retitle it through this signal.
        QObject::connect(window.data(), &QTextBrowser::sourceChanged, window.data(),
                         [w = window.data()] { w->setWindowTitle(w->documentTitle()); });
    }
    window->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
