/*
 * Loads an entry's picture from the file named by its id. bitmap stays null unless an image was
 * really read, so code that draws must test the pointer first.
 */
#include "shell/Owner_Draw_Base.h"

#include "resources/Res_Paths.h"

#include <QString>

Owner_Draw_Base::Owner_Draw_Base(unsigned bitmap_id) {
    if (bitmap_id == 0) {
        return;
    }
    auto image = std::make_unique<QImage>(QString::fromStdString(bitmap_path(bitmap_id)));
    if (!image->isNull()) {
        bitmap = std::move(image);
    }
}

Owner_Draw_Base::~Owner_Draw_Base() = default;

std::string Owner_Draw_Base::bitmap_path(unsigned bitmap_id) {
    return res_folder() + "/bitmaps/" + std::to_string(bitmap_id) + ".bmp";
}
