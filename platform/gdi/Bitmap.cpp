/*
 * Pictures come in through Qt and go out as bytes encoded in memory, which Staged_File then puts
 * in place. Bitmap_Cache sits on top of Bitmap::load and searches its entries from the front, with
 * a use counter in each to choose which one makes room. Failures come back as null bitmaps or a
 * Gdi_Status; the errno behind them is dropped.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/common/Ascii_Case.h"
#include "platform/common/Fault_Point.h"
#include "platform/common/Staged_File.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace gdi {

Bitmap Bitmap::load(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    // The content decides, not the extension: a PNG named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    return Bitmap(std::move(image));
}

Gdi_Status Bitmap::save(const std::string& path, const char* format,
                        std::string_view inside) const {
    if (image_.isNull()) {
        return Gdi_Status::bad_input;
    }
    if (fault_point::hit()) {
        return Gdi_Status::open_failed;
    }
    // Encoded in memory first, so a picture Qt cannot encode leaves path untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, format)) {
        return Gdi_Status::write_failed;
    }
    return write_picture_file(path, std::string_view(bytes.constData(), bytes.size()), inside);
}

Gdi_Status write_picture_file(const std::string& path, std::string_view bytes,
                              std::string_view inside) {
    int error = 0;
    std::unique_ptr<Staged_File> file = inside.empty()
                                            ? Staged_File::create(path, &error)
                                            : Staged_File::create_inside(inside, path, &error);
    if (file == nullptr) {
        return Gdi_Status::open_failed;
    }
    (void)file->write(bytes);
    // A failed write shows up here: the buffer keeps its error, and commit returns it instead of
    // renaming.
    return file->commit() == 0 ? Gdi_Status::ok : Gdi_Status::write_failed;
}

Bitmap Bitmap_Cache::get(const std::string& path) {
    for (Entry& entry : entries_) {
        if (ascii::equal(entry.path, path)) {
            ++entry.uses;
            return entry.bitmap;
        }
    }
    Bitmap bitmap = Bitmap::load(path);
    if (bitmap.is_null()) {
        return {};
    }
    // A capacity of 0 sets no limit.
    if (capacity_ > 0 && entries_.size() >= capacity_) {
        const auto victim =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.uses < b.uses; });
        entries_.erase(victim);
    }
    // The loading call is not counted, so with uses 3 and 1 beside it, this entry goes at the next
    // miss unless asked for again.
    entries_.push_back({path, bitmap, 0});
    return bitmap;
}

int Bitmap_Cache::use_count(const std::string& path) const {
    for (const Entry& entry : entries_) {
        if (ascii::equal(entry.path, path)) {
            return entry.uses;
        }
    }
    return -1;
}

Bitmap snapshot_area(const QImage& client, int width, int height) {
    // A width of -300 on a client 200 wide gives 200.
    const int w = std::min(std::abs(width), client.width());
    const int h = std::min(std::abs(height), client.height());
    if (w <= 0 || h <= 0) {
        return {};
    }
    return Bitmap(client.copy(0, 0, w, h));
}

} // namespace gdi
