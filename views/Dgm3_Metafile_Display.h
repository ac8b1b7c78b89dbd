#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "views/Diagram3_Display.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gdi {
class Dc;
class Metafile_Dc;
struct Metafile_Pict;
} // namespace gdi

// The display that records a diagram as a metafile picture: for the clipboard, picture files
// and published pages. A metafile cannot measure, so fonts, text and resolutions come from a
// reference context: the screen context of the window for the screen renders, a printer
// context for the page renders (gdi::Metafile_Dc forwards every measurement to it). Texts are
// written line by line with this display's own word wrap.
//
// The picture is fitted to the reference device: the diagram font is tried from its size down
// to 4 points, then the metrics are shrunk in steps of 10 %; a diagram that fits at the font
// size is pictured at its own size with half an inch of margin on every side.
class Dgm3_Metafile_Display : public Diagram3_Display {
public:
    // screen_dc: the window's screen context (not owned; it must outlive the display).
    // clip_rect: the window's rubber band, when there is one.
    Dgm3_Metafile_Display(gdi::Dc& screen_dc, Qx3_Project& project, Qx3_Router& router,
                          Qx3_Link_Router& link_router, const UI3_Diagram_Options& options,
                          std::optional<gdi::Rect> clip_rect, bool ostn);
    // A picture of what the display shown draws, routed with its routers.
    Dgm3_Metafile_Display(gdi::Dc& screen_dc, const Diagram3_Display& shown,
                          const UI3_Diagram_Options& options, std::optional<gdi::Rect> clip_rect,
                          bool ostn);
    ~Dgm3_Metafile_Display() override;

    // Each render builds the drawables and answers the picture, or null when the reference
    // reports no resolution. With a file name the picture is also written there as a metafile
    // file (file_status); with a folder the image map of the drawing is written in the same
    // pass (the page renders always get one when a folder is given).
    //   clipboard: MM_ISOTROPIC in hundredths of a millimetre with "Metric", else MM_TEXT in
    //   logical units; metafile: the same with MM_ANISOTROPIC; page: MM_ANISOTROPIC in
    //   hundredths of a millimetre of the printer; page scaled: MM_ISOTROPIC over the whole
    //   inches of the printer's page.
    // A "Metric" screen picture wider or taller than 32767 warns through the op toolkit (6861)
    // and is answered all the same.
    std::unique_ptr<gdi::Metafile_Pict> render_clipboard_pict(const std::string& file);
    std::unique_ptr<gdi::Metafile_Pict>
    render_metafile_pict(const std::string& file, const std::string& folder, std::uint32_t number);
    std::unique_ptr<gdi::Metafile_Pict> render_page_pict(const std::string& file,
                                                         gdi::Dc& printer_dc,
                                                         const std::string& folder,
                                                         std::uint32_t number);
    std::unique_ptr<gdi::Metafile_Pict> render_page_pict_scaled(const std::string& file,
                                                                gdi::Dc& printer_dc,
                                                                const std::string& folder,
                                                                std::uint32_t number);
    // How writing the last render's file went; ok when it had no file.
    gdi::Gdi_Status file_status() const { return file_status_; }

    // On a metafile context, lays out, fits to the reference device, records the picture's
    // window extent and draws; on any other context, the plain drawing of the base.
    bool draw_diagram(gdi::Dc& dc, bool paint, bool ostn) override;
    void set_mapping() override;
    void compute_spacing() override;
    void read_text_metrics() override;
    void compute_extent() override;
    void apply_extent() override;
    // Text without DT_WORDBREAK is written whole on one line; with it, broken by the word wrap
    // of pictures (105 % of the rectangle, explicit line feeds); each line left-aligned one
    // unit inside the rectangle.
    void draw_text(std::string_view text, gdi::Rect& rect, unsigned format,
                   const gdi::Font* font) override;
    // A closed five-point polygon, as the metafile has no rectangle of the screen's rules.
    void draw_rectangle(int left, int top, int right, int bottom) override;
    int font_size() const override;

private:
    enum class Kind { clipboard, metafile, page, page_scaled };

    std::unique_ptr<gdi::Metafile_Pict> render(Kind kind, gdi::Dc& reference,
                                               const std::string& file, const std::string& folder,
                                               std::uint32_t number);
    // Layout, fitting, the recorded extent and the drawing, on the metafile context.
    bool draw_picture(gdi::Metafile_Dc& meta, Kind kind, bool ostn, const std::string& folder,
                      std::uint32_t number);
    // The area the picture must fit, after the layout at the font size.
    gdi::Rect target_area(Kind kind);
    void fit_to(const gdi::Rect& target);
    bool fits(const gdi::Rect& target) const;
    void fill_extents(gdi::Metafile_Pict& pict, Kind kind, const gdi::Dc& reference) const;
    void warn_oversize(const gdi::Metafile_Pict& pict) const;

    gdi::Dc& screen_dc_;
    std::optional<gdi::Rect> clip_rect_;
    bool ostn_;
    gdi::Gdi_Status file_status_ = gdi::Gdi_Status::ok;
    // Whole inches of the printer page in a page render.
    int page_inches_x_ = 0;
    int page_inches_y_ = 0;
};
