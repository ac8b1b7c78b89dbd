/*
 * Adds diagrams to an HTML report by writing each as a scene file of its own and linking to it.
 * insert_graphics lets only diagrams through to write_diagram_graphics, which runs the graphics
 * generator over a VRML formatter into a staged file, commits it, and then writes the linked
 * heading and the contents entry.
 */
#include "publish/vrml/UI3_Html_Formatter.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "model/Qx_Ref.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Painter_Dc.h"
#include "publish/vrml/UI3_Graphics_Generator.h"
#include "publish/vrml/Vrml_Graphics_Formatter.h"

#include <memory>
#include <ostream>

namespace {

constexpr int screen_dpi = 96;

} // namespace

UI3_Html_Formatter::UI3_Html_Formatter(const std::string& path, std::string_view title,
                                       const UI3_Diagram_Options& diagram_options,
                                       gdi::Dc* layout_dc)
    : Html_Text_Formatter(path, title), options(diagram_options), layout_dc_(layout_dc) {}

UI3_Html_Formatter::~UI3_Html_Formatter() = default;

// Only the kind is tested here; insert_graphics also tests the component's type and writes nothing
// when it is not a diagram.
bool UI3_Html_Formatter::supports_graphics(int kind, Qx_Component* /*component*/) {
    return kind == graphics_diagram;
}

void UI3_Html_Formatter::insert_graphics(int kind, Qx_Component* component,
                                         std::string_view toc_text, int toc_level) {
    auto* diagram = element_as<Qx3_Diagram>(component);
    if (kind != graphics_diagram || diagram == nullptr) {
        return;
    }
    write_diagram_graphics(*diagram, toc_text, toc_level);
}

gdi::Dc& UI3_Html_Formatter::layout_context() {
    // A context given by the caller wins and stays the caller's. Otherwise one is made at the
    // first diagram and reused for later ones.
    if (layout_dc_ != nullptr) {
        return *layout_dc_;
    }
    if (own_dc_ == nullptr) {
        own_dc_ = std::make_unique<gdi::Image_Dc>(1, 1, screen_dpi);
    }
    return *own_dc_;
}

void UI3_Html_Formatter::write_diagram_graphics(Qx3_Diagram& diagram, std::string_view caption,
                                                int level) {
    const std::string file_name = diagram_scene_file_name(diagram.id());
    // Beside the report's pages, so that the relative links find it.
    const std::unique_ptr<Staged_File> scene_file =
        Staged_File::create_inside(folder(), folder() + "/" + file_name);
    // Without a staged file the section is left out altogether, heading and contents entry
    // included.
    if (scene_file == nullptr) {
        return;
    }
    std::ostream scene(&scene_file->buffer());
    // Stays 0 for a diagram without a parent, and the scene then gets no "Parent" anchor.
    std::uint32_t parent_id = 0;
    if (const Qx_Ref<Qx3_Diagram> parent = parent_diagram(diagram)) {
        parent_id = parent->id();
    }
    {
        // The generator is declared after the writer so that it is destroyed first: its destructor
        // calls end_scene on the writer. The block ends both before the flush and the commit.
        Vrml_Graphics_Formatter writer(scene, main_file_name(), parent_id);
        UI3_Graphics_Generator generator(diagram, writer, options, layout_context());
        generator.generate();
    }
    // A scene not written whole is not put in place; what stood under its name stays.
    scene.flush();
    (void)scene_file->commit();
    close_block();
    // The heading is one level below the contents entry: level 1 gives a level 2 heading.
    tag_writer().begin_heading(level + 1, Html_Tag_Writer::align_none);
    Html_Link_Info link;
    link.url = file_name;
    link.text = std::string(caption);
    tag_writer().write_link(link);
    tag_writer().end_heading();
    if (const TOC_Entry* entry = contents().add_entry(TOC_Entry::own_page, caption, level)) {
        add_url_lookup(entry->sequence, file_name);
    }
}
