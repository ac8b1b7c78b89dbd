#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <QImage>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// A device-independent picture. Copies share their pixels until one is changed.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(QImage image) : image_(std::move(image)) {}

    // The picture of a PNG, BMP, JPEG or other file Qt reads; a null bitmap when the file is
    // missing or not a readable picture.
    static Bitmap load(const std::string& path);

    // PNG or BMP through Qt ("PNG", "BMP"); JPEG goes through Jpeg_Writer. inside as for
    // write_picture_file.
    [[nodiscard]] Gdi_Status save(const std::string& path, const char* format,
                                  std::string_view inside = {}) const;

    bool is_null() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// The pictures of one drawing, read once per path however many elements show them. Paths
// compare ignoring case. When the cache already holds `capacity` pictures and a new one comes,
// the least asked-for picture goes first (the earliest loaded of equals).
class Bitmap_Cache {
public:
    explicit Bitmap_Cache(std::size_t capacity) : capacity_(capacity) {}

    // The cached picture, or a null bitmap when the file cannot be read (nothing is cached then,
    // so the next drawing tries again).
    Bitmap get(const std::string& path);
    void reset() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    // How often `path` was asked for since it was loaded; -1 when it is not cached.
    int use_count(const std::string& path) const;

private:
    struct Entry {
        std::string path;
        Bitmap bitmap;
        int uses = 0;
    };
    std::size_t capacity_;
    std::vector<Entry> entries_;
};

// Writes a picture file's bytes as the new contents of path, through the staged replacement
// every writer of a user's file uses: open_failed when no new file can be made beside path,
// write_failed when it could not be written whole or put in place (path then as it was). With
// inside, path is a name the program makes in that folder (Staged_File::create_inside): a link
// planted at it is replaced, not followed, and one whose folder leads out is refused.
[[nodiscard]] Gdi_Status write_picture_file(const std::string& path, std::string_view bytes,
                                            std::string_view inside = {});

// A copy of the top-left part of a window's client picture, `width` by `height`, each taken
// as positive and reduced to the client's own size. The window layer grabs its client area
// into `client` first.
Bitmap snapshot_area(const QImage& client, int width, int height);

} // namespace gdi
