/*
 * Keeps clipboard data in a map by format number and mirrors text and bitmaps to the system
 * clipboard. Writes go to both places, while reads prefer the map and turn to the system only for
 * text. The mirror needs a QGuiApplication and the mirror switch on; otherwise everything stays in
 * process.
 */
#include "platform/ui/Win_Clipboard.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/Win_Defs.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <map>
#include <string_view>

namespace {

struct Clipboard {
    std::map<unsigned, std::string> formats;
    bool mirror = true;
};

Clipboard& board() {
    static Clipboard c;
    return c;
}

QClipboard* system_clipboard() {
    if (!board().mirror ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

} // namespace

namespace win_clipboard {

void empty() {
    board().formats.clear();
}

void set_data(unsigned format, std::string bytes) {
    if (format == CF_TEXT) {
        if (QClipboard* system = system_clipboard()) {
            // The text ends at its first NUL, as CF_TEXT does; the NUL itself is no character.
            system->setText(
                cp1252::to_qstring(std::string_view(bytes).substr(0, bytes.find('\0'))));
        }
    }
    if (format == CF_BITMAP) {
        if (QClipboard* system = system_clipboard()) {
            // Bytes that do not decode as a BMP leave the system clipboard as it was, but are
            // still stored below.
            const QImage image = QImage::fromData(
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
            if (!image.isNull()) {
                system->setImage(image);
            }
        }
    }
    // Stored last, because the move gives away the bytes that the mirroring above reads.
    board().formats[format] = std::move(bytes);
}

bool get_data(unsigned format, std::string& bytes) {
    const auto it = board().formats.find(format);
    // An entry with empty bytes still counts as present and hides the system's text. When nothing
    // is found, bytes is left unchanged.
    if (it != board().formats.end()) {
        bytes = it->second;
        return true;
    }
    if (format == CF_TEXT) {
        if (QClipboard* system = system_clipboard()) {
            const QString text = system->text();
            if (!text.isEmpty()) {
                bytes = cp1252::from_qstring(text);
                return true;
            }
        }
    }
    return false;
}

bool is_format_available(unsigned format) {
    std::string ignored;
    return get_data(format, ignored);
}

void set_system_mirror(bool on) {
    board().mirror = on;
}

} // namespace win_clipboard
