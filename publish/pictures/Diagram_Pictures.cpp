#include "publish/pictures/Diagram_Pictures.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_User_Placement.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Jpeg_Writer.h"
#include "platform/gdi/Metafile_Pict.h"
#include "platform/gdi/Painter_Dc.h"
#include "views/Dgm3_Metafile_Display.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

constexpr mode_t folder_mode = 0755;
constexpr int new_items_to_bottom = 1;
// The printer scale on Windows 9x: LOGPIXELSX x HORZSIZE / HORZRES / this.
constexpr float printer_scale_divisor = 150.0F;

std::string rectangle_file_of(const std::string& picture_path) {
    const std::size_t at = picture_path.find(".jpeg");
    return (at == std::string::npos ? picture_path : picture_path.substr(0, at)) + ".txt";
}

// Adds the line to the rectangle file (made when missing), or to map_text when given, through
// one staged write, so a line that cannot be written leaves the file as it was; false then.
// The line holds the picture's own pixel size, whatever the picture was drawn from: the page
// scales the boxes by it over the visible size, so any other figure (a scaled picture's line
// once carried its size times 0.847) moves every hotspot off its box.
bool append_bitmap_line(const std::string& picture_path, int width, int height,
                        std::string_view inside, const std::string* map_text) {
    const std::string line =
        "Bitmap_Rect: " + std::to_string(width) + "," + std::to_string(height) + "\r\n";
    const std::string map = rectangle_file_of(picture_path);
    std::string text;
    std::error_code missing;
    if (map_text != nullptr) {
        text = *map_text;
    } else if (std::ifstream old(map, std::ios::binary); old) {
        std::ostringstream held;
        held << old.rdbuf();
        if (old.bad()) {
            return false;
        }
        text = held.str();
    } else if (std::filesystem::exists(map, missing)) {
        return false;
    }
    return write_file_replacing(map, text + line, inside) == 0;
}

// The picture on a white bitmap of width by height, played from the top left at its own size,
// or, with a scale, at its logical size times the scale: the bitmap of a scaled picture is
// sized by that scale, and a printer page played at its own size would fill it with the
// page's blank top-left corner.
gdi::Bitmap picture_bitmap(const gdi::Metafile_Pict& picture, int width, int height, float scale) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    gdi::Image_Dc image(width, height, picture.units_per_inch);
    const bool scaled = scale != 0.0F;
    if ((scaled || picture.mapping_mode != gdi::MM_TEXT) && !picture.bounds.is_empty()) {
        const auto scaled_length = [scale, scaled](int length) {
            return scaled ? std::max(1, static_cast<int>(
                                            std::lround(static_cast<double>(length) * scale)))
                          : length;
        };
        image.set_map_mode(gdi::MM_ANISOTROPIC);
        image.set_window_ext(picture.bounds.width(), picture.bounds.height());
        image.set_viewport_ext(scaled_length(picture.bounds.width()),
                               scaled_length(picture.bounds.height()));
    }
    picture.metafile.play(image);
    return image.bitmap();
}

std::string extension_of(int kind) {
    switch (kind) {
    case picture_kind::jpeg:
        return ".jpeg";
    case picture_kind::bmp:
        return ".bmp";
    case picture_kind::wmf:
        return ".wmf";
    default:
        return {};
    }
}

float printer_scale(const gdi::Dc& printer) {
    const int horzres = printer.device_caps(gdi::HORZRES);
    if (horzres == 0) {
        return 0.0F;
    }
    return static_cast<float>(printer.device_caps(gdi::LOGPIXELSX)) *
           static_cast<float>(printer.device_caps(gdi::HORZSIZE)) / static_cast<float>(horzres) /
           printer_scale_divisor;
}

struct Made_Picture {
    std::unique_ptr<gdi::Metafile_Pict> picture;
    gdi::Rect rectangle;
    float scale = 0.0F;
    // The image map drawn with the picture, when its bitmap line is still to be added.
    std::string map;
};

Made_Picture render(Qx3_Project& project, Qx3_Diagram& diagram, bool ostn,
                    const UI3_Diagram_Options& options, const std::string& folder, bool image_map,
                    const Picture_Source& source) {
    std::unique_ptr<Qx3_Router> router;
    if (auto* as_ostn = element_as<Qx3_OSTN>(&diagram)) {
        router = std::make_unique<Qx3_OSTN_Router>(as_ostn);
    } else if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        router = std::make_unique<Qx3_PF_Router>(flow);
    } else {
        return {};
    }
    Qx3_Link_Router links(router.get());
    apply_presentation_layout(*router, links, options);
    Dgm3_Metafile_Display display(source.screen_dc, project, *router, links, options, std::nullopt,
                                  ostn);
    Made_Picture made;
    // A map that gets its bitmap line reaches its file only with it: one whose line could not
    // be added would scale every area of the page toward nothing.
    if (image_map) {
        display.keep_image_map(&made.map);
    }
    if (source.printer_dc != nullptr) {
        if (source.windows_9x) {
            made.picture =
                display.render_page_pict_scaled("", *source.printer_dc, folder, diagram.id());
            made.scale = printer_scale(*source.printer_dc);
        } else {
            made.picture = display.render_page_pict("", *source.printer_dc, folder, diagram.id());
        }
    } else {
        made.picture = display.render_metafile_pict("", image_map ? folder : "", diagram.id());
    }
    made.rectangle = display.view();
    return made;
}

} // namespace

void apply_presentation_layout(Qx3_Router& router, Qx3_Link_Router& links,
                               const UI3_Diagram_Options& options) {
    if (options.presentation_mode) {
        router.set_expand_decompositions(false);
    }
    router.route();
    links.set_user_placement(options.presentation_mode);
    if (options.presentation_mode && router_has_unplaced_elements(router)) {
        if (options.new_item_mode == new_items_to_bottom) {
            router_place_unplaced_in_new_row(router);
        } else {
            router_store_placements(router);
        }
    }
    links.route_links();
}

gdi::Gdi_Status save_clipboard_picture(const gdi::Metafile_Pict* picture, const std::string& path,
                                       int kind, bool rectangle_line, const gdi::Rect* rectangle,
                                       float scale, std::string_view inside,
                                       const std::string* map_text) {
    if (picture == nullptr) {
        return gdi::Gdi_Status::ok;
    }
    if (kind == picture_kind::wmf) {
        return picture->write_wmf(path, inside);
    }
    const bool scaled = rectangle != nullptr && scale != 0.0F;
    const int width = scaled ? static_cast<int>(static_cast<float>(rectangle->right) * scale)
                             : picture->bounds.width();
    const int height = scaled ? static_cast<int>(static_cast<float>(rectangle->bottom) * scale)
                              : picture->bounds.height();
    if (width < 0 || height < 0) {
        return gdi::Gdi_Status::ok;
    }
    // A picture whose size line is missing gets a page with a wrongly scaled image map.
    if (rectangle_line && !append_bitmap_line(path, width, height, inside, map_text)) {
        return gdi::Gdi_Status::write_failed;
    }
    const gdi::Bitmap bitmap = picture_bitmap(*picture, width, height, scaled ? scale : 0.0F);
    if (bitmap.is_null()) {
        return gdi::Gdi_Status::bad_input;
    }
    if (kind == picture_kind::bmp) {
        return bitmap.save(path, "BMP", inside);
    }
    return gdi::Jpeg_Writer::write(bitmap.image(), path, picture_jpeg_quality, inside);
}

int write_diagram_images(Qx3_Project& project, const UI3_Diagram_Options& options,
                         const std::string& folder, Qx_Job_Status& status, int kind, bool image_map,
                         const Picture_Source& source, std::string* first_failed) {
    const std::string images = folder + "/images";
    static_cast<void>(::mkdir(images.c_str(), folder_mode));
    const std::string extension = extension_of(kind);
    int count = 0;
    const auto write_all = [&](const auto& list, bool ostn) {
        if (list == nullptr) {
            return;
        }
        for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr;
             node = node->next) {
            if (status.abort != 0) {
                return;
            }
            auto* listed = element_as<Qx3_Diagram>(node->item);
            if (listed == nullptr) {
                continue;
            }
            Qx3_Diagram& diagram = *listed;
            const Made_Picture made =
                render(project, diagram, ostn, options, folder, image_map, source);
            if (made.picture == nullptr) {
                continue;
            }
            // A picture file that cannot be written shows as a missing picture on its page.
            const std::string path = images + "/dgm" + std::to_string(diagram.id()) + extension;
            if (save_clipboard_picture(
                    made.picture.get(), path, kind, image_map, &made.rectangle, made.scale, folder,
                    made.map.empty() ? nullptr : &made.map) != gdi::Gdi_Status::ok &&
                first_failed != nullptr && first_failed->empty()) {
                *first_failed = path;
            }
            ++count;
            status.set_counts(count, 0);
        }
    };
    write_all(project.list_all_process_flows(), false);
    write_all(project.list_all_ostns(), true);
    return count;
}
