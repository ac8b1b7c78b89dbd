#pragma once

#include <ostream>
#include <string_view>

class Vrml_Group_Node;
class Vrml_Font_Style;
class Vrml_Text;
class Vrml_Widget;

// Writes the nodes of one scene to a stream it does not own, keeping the indentation: two
// blanks deeper inside each group (never below 0, at most 100 written).
class Vrml_Writer {
public:
    explicit Vrml_Writer(std::ostream& out) : stream(out) {}

    // "#VRML V1.0 ascii" and an empty line.
    void write_header();
    // The rotation "VgScreenCoordRotate" (180 degrees about x) that turns screen coordinates
    // y-up; every later text group turns its text back with it.
    void define_screen_rotation();
    // The Info node "BackgroundColor " holding the three numbers.
    void write_background_info(float red, float green, float blue);
    void write_node(const Vrml_Widget& node);
    void begin_group(const Vrml_Group_Node& node);
    void end_group(const Vrml_Group_Node& node);
    void use_node(std::string_view name);
    // A text in a separator of its own with its font style (when given) and, once the screen
    // rotation is defined, that rotation again.
    void write_text_group(const Vrml_Text& text, const Vrml_Font_Style* font);

    // Device pixels per point, shared by every writer; 1 at start, never reset.
    static float scale;
    static void set_scale(float value) { scale = value; }

    std::ostream& stream;
    int indent = 0;
    bool screen_rotation_defined = false;
};
