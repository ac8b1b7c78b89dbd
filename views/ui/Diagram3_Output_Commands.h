#pragma once

#include <memory>

class Diagram3_Win;
class Dgm3_Metafile_Display;
class QImage;

// The commands of a diagram window that put the shown diagram somewhere else: the picture on
// the clipboard, a picture file, an SVG file, a Visio drawing and the neutral-text export.
class Diagram3_Output_Commands {
public:
    explicit Diagram3_Output_Commands(Diagram3_Win& window) : window_(window) {}
    Diagram3_Output_Commands(const Diagram3_Output_Commands&) = delete;
    Diagram3_Output_Commands& operator=(const Diagram3_Output_Commands&) = delete;

    // The picture and export commands; the Visio command has its own, as not every window
    // that shows pictures asks for both.
    void register_picture_commands();
    void register_visio_commands();

    // A metafile display of the shown diagram on the window's router, link router and rubber
    // band, measuring on a screen context it owns; null without a diagram or its routing.
    std::unique_ptr<Dgm3_Metafile_Display> make_metafile_display(bool is_ostn);
    // Puts the metafile picture and a bitmap of the client area (of its top-left height x
    // width part when both are non-zero) on the emptied clipboard, without asking for options.
    void copy_picture_to_clipboard(int height, int width);
    // Copy-to-Clipboard: the client area is taken first, then Clipboard Options; Cancel
    // leaves the clipboard as it was.
    void copy_to_clipboard_command();
    // Save Diagram As: a JPEG, bitmap or metafile file of the picture, by the file name's
    // suffix in any case; the clipboard is not used.
    void save_picture_command();
    void svg_command();
    void export_command();
    void visio_command();

private:
    // Puts the shown diagram's metafile picture and the bitmap on the open clipboard.
    void put_picture(const QImage& bitmap);

    Diagram3_Win& window_;
};
