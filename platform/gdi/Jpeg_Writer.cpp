/*
 * Encodes a QImage as JPEG in memory and only then hands the bytes to write_picture_file, so a
 * failed compression never touches the target path. Jpeg_Writer::write owns the resources (stream,
 * converted image, row buffer), while compress holds just plain structs. That split matters
 * because libjpeg errors leave compress by a long jump through Error_Trap.
 */
#include "platform/gdi/Jpeg_Writer.h"

#include "platform/common/Fault_Point.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Bitmap.h"

#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace gdi {
namespace {

// The manager must stay the first member: on_jpeg_error gets a pointer to it and casts that to the
// whole trap.
struct Error_Trap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg expects error_exit not to return, so control goes back to the setjmp in compress, which
// then reports false.
[[noreturn]] void on_jpeg_error(j_common_ptr info) {
    auto* trap = reinterpret_cast<Error_Trap*>(info->err);
    std::longjmp(trap->jump, 1);
}

void on_jpeg_message(j_common_ptr) {}

// Only plain data lives in this frame, so the long jump out of libjpeg skips no destructor.
bool compress(const QImage& rgb, std::FILE* file, int quality, unsigned char* row) {
    jpeg_compress_struct info{};
    Error_Trap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = on_jpeg_error;
    trap.manager.output_message = on_jpeg_message;
    // Armed before jpeg_create_compress, since that call can already fail. The second return, with
    // 1, comes from on_jpeg_error.
    if (setjmp(trap.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const int width = rgb.width();
    while (info.next_scanline < info.image_height) {
        const auto* line =
            reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        // Packs 32-bit pixels into three bytes each, so pixel 2 fills bytes 6 to 8 of the row.
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<unsigned char>(qRed(line[x]));
            row[3 * x + 1] = static_cast<unsigned char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<unsigned char>(qBlue(line[x]));
        }
        JSAMPROW rows[1] = {row};
        // This call advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

Gdi_Status Jpeg_Writer::write(const QImage& image, const std::string& path, int quality,
                              std::string_view inside) {
    if (image.isNull()) {
        return Gdi_Status::bad_input;
    }
    if (fault_point::hit()) {
        return Gdi_Status::open_failed;
    }
    // Compressed in memory, then written as the file's new contents in one go.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = ::open_memstream(&data, &size);
    if (!file) {
        return Gdi_Status::write_failed;
    }
    // Gives each scan line the 32-bit QRgb layout that compress reads through its cast.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<unsigned char> row(static_cast<std::size_t>(rgb.width()) * 3);
    // A quality outside the range is pulled in, not refused: 0 becomes 1 and 250 becomes 100.
    const bool written = compress(rgb, file, std::clamp(quality, 1, 100), row.data());
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // data and size are final only once the stream is flushed or closed, so they are read after
    // fclose. The buffer belongs to the caller and is freed on success and failure alike.
    const std::string bytes = data != nullptr ? std::string(data, size) : std::string();
    std::free(data);
    if (!written || !flushed || !closed) {
        return Gdi_Status::write_failed;
    }
    return write_picture_file(path, bytes, inside);
}

} // namespace gdi
