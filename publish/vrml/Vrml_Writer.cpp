/*
 * Gathers node text in a buffer and passes it to the stream in large pieces. Nodes are written at
 * the current indentation, which begin_group and end_group move, so their calls must pair up. The
 * destructor hands over the remainder, so the stream must outlive the writer.
 */
#include "publish/vrml/Vrml_Writer.h"

#include "publish/vrml/Vrml_Widget.h"

namespace {

// The gathered text goes to the stream once it holds this much.
constexpr std::size_t flush_size = 64 * 1024;

} // namespace

float Vrml_Writer::scale = 1.0F;

void Vrml_Writer::flush() {
    if (buffer_.size() != 0) {
        // This only writes to the stream; the stream's own buffer is not flushed.
        stream.write(buffer_.view().data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

void Vrml_Writer::written() {
    if (buffer_.size() >= flush_size) {
        flush();
    }
}

void Vrml_Writer::write_header() {
    buffer_ << "#VRML V1.0 ascii" << vrml_text::eol << vrml_text::eol;
    written();
}

void Vrml_Writer::define_screen_rotation() {
    // From here on text groups refer to the rotation by name, so its definition must come earlier
    // in the scene than those groups.
    screen_rotation_defined = true;
    Vrml_Rotate rotation(Vrml_Rotate::axis_x, 0.0F);
    rotation.name = "VgScreenCoordRotate";
    rotation.set_angle_degrees(180);
    write_node(rotation);
}

void Vrml_Writer::write_background_info(float red, float green, float blue) {
    Vrml_Info info;
    info.name = "BackgroundColor ";
    info.value =
        vrml_text::number(red) + " " + vrml_text::number(green) + " " + vrml_text::number(blue);
    write_node(info);
}

void Vrml_Writer::write_node(const Vrml_Widget& node) {
    node.write(buffer_, indent);
    buffer_ << vrml_text::eol;
    written();
}

void Vrml_Writer::begin_group(const Vrml_Group_Node& node) {
    node.write_open(buffer_, indent);
    indent += 2;
    written();
}

void Vrml_Writer::end_group(const Vrml_Group_Node& node) {
    // The step back comes before the close line, so the brace stands under the line that opened
    // the group.
    indent = indent <= 2 ? 0 : indent - 2;
    node.write_close(buffer_, indent);
    buffer_ << vrml_text::eol;
    written();
}

void Vrml_Writer::use_node(std::string_view name) {
    vrml_text::append_indent(buffer_, indent);
    buffer_ << "USE " << name << vrml_text::eol;
    written();
}

void Vrml_Writer::write_text_group(const Vrml_Text& text, const Vrml_Font_Style* font) {
    const Vrml_Separator separator;
    // The separator keeps the font and rotation from reaching later nodes; a text with neither
    // needs none.
    const bool grouped = font != nullptr || screen_rotation_defined;
    if (grouped) {
        begin_group(separator);
    }
    if (font != nullptr) {
        write_node(*font);
    }
    if (screen_rotation_defined) {
        use_node("VgScreenCoordRotate");
    }
    // The text comes last because VRML properties act on the shapes that follow them.
    write_node(text);
    if (grouped) {
        end_group(separator);
    }
}
