#pragma once

#include "reports/Html_Text_Formatter.h"

#include <memory>
#include <string>
#include <string_view>

class Qx3_Diagram;
class UI3_Diagram_Options;

namespace gdi {
class Dc;
}

// The HTML report formatter of IDEF3 projects: the HTML pages of the base, and for each
// diagram section a VRML scene of the diagram ("d" + id + ".wrl", beside the report's main
// page) with a heading that links to it and a contents entry that does too. Only diagram
// graphics are supported. The layout context measures the diagram's texts (the screen's
// resolution); without one a context of 96 dots per inch of the formatter's own is used.
class UI3_Html_Formatter : public Html_Text_Formatter {
public:
    UI3_Html_Formatter(const std::string& path, std::string_view title,
                       const UI3_Diagram_Options& options, gdi::Dc* layout_dc = nullptr);
    ~UI3_Html_Formatter() override;

    bool supports_graphics(int kind, Qx_Component* component) override;
    void insert_graphics(int kind, Qx_Component* component, std::string_view toc_text,
                         int toc_level) override;
    void write_diagram_graphics(Qx3_Diagram& diagram, std::string_view caption, int level);

private:
    gdi::Dc& layout_context();

    const UI3_Diagram_Options& options;
    gdi::Dc* layout_dc_;
    std::unique_ptr<gdi::Dc> own_dc_;
};
