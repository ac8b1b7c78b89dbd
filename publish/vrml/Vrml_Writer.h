#pragma once

#include "model/Qx_Text_Buffer.h"

#include <ostream>
#include <string>
#include <string_view>

class Vrml_Group_Node;
class Vrml_Font_Style;
class Vrml_Text;
class Vrml_Widget;

// Writes the nodes of one scene to a stream it does not own, keeping the indentation: two
// blanks deeper inside each group (never below 0, at most 100 written). The text gathers in a
// buffer that goes to the stream in large pieces and when the writer goes.
class Vrml_Writer {
public:
    explicit Vrml_Writer(std::ostream& out) : stream(out) {}
    ~Vrml_Writer() { flush(); }
    Vrml_Writer(const Vrml_Writer&) = delete;
    Vrml_Writer& operator=(const Vrml_Writer&) = delete;

    // Hands what is gathered to the stream.
    void flush();
    // The text gathered so far, for text already in the scene's form (a group written from
    // a form its nodes wrote once); `written` after each piece.
    Qx_Text_Buffer& text() { return buffer_; }
    // Hands what is gathered to the stream once it is large.
    void written();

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

private:
    Qx_Text_Buffer buffer_;
};
