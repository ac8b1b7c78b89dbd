#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

// One entry of an owner-drawn list or combo box of the display-style dialogs: a picture, a
// text and a value the dialog attaches (a line style, a terminator kind). The owning dialog
// sets text and value after construction and gives each list item the picture's height
// plus 2 pixels.
class Owner_Draw_Base {
public:
    // Resource id 0 gives an entry without a picture; so does a picture that cannot be read.
    explicit Owner_Draw_Base(unsigned bitmap_id);
    Owner_Draw_Base(const Owner_Draw_Base&) = delete;
    Owner_Draw_Base& operator=(const Owner_Draw_Base&) = delete;
    virtual ~Owner_Draw_Base();

    // The picture of a bitmap resource: <resource folder>/bitmaps/<id>.bmp.
    static std::string bitmap_path(unsigned bitmap_id);

    std::unique_ptr<QImage> bitmap;
    std::string text;
    std::int32_t value = 0;
};

// An entry of a colour list: the colour's components, 0 to 255 each.
class Owner_Draw_Color : public Owner_Draw_Base {
public:
    explicit Owner_Draw_Color(unsigned bitmap_id) : Owner_Draw_Base(bitmap_id) {}

    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};
