#pragma once

#include "platform/gdi/Bitmap.h"

#include <cstddef>
#include <string>

// The pictures the elements of one diagram drawing show, read once per path. The display
// empties the set at the end of every drawing, so a picture changed on disk shows at the next
// one. At most `capacity` pictures are held; a new one then evicts the least asked-for (the
// earliest loaded of equals).
class UI_Bitmap_Set {
public:
    static constexpr std::size_t capacity = 11;

    UI_Bitmap_Set() : cache_(capacity) {}

    // The picture at `path` (case ignored when matching cached paths), or a null bitmap when
    // the file is missing or not a readable picture; nothing is cached then.
    gdi::Bitmap get_bitmap(const std::string& path) { return cache_.get(path); }
    void reset() { cache_.reset(); }

    std::size_t size() const { return cache_.size(); }
    // How often `path` was asked for again since it was loaded; -1 when not cached.
    int use_count(const std::string& path) const { return cache_.use_count(path); }

private:
    gdi::Bitmap_Cache cache_;
};
