#pragma once

#include "shell/UI_Output_Manager.h"

#include <cstdint>
#include <memory>
#include <ostream>

class Qx3_Diagram;
class Qx3_Project;
class Text_Mode_Buf;

// Export of the IDEF3 model as neutral text: the whole project, chosen pools, or the active
// scenario or OSTN in one of three scopes. The diagram scopes need a diagram; without one the
// whole project is written instead of failing. The file gets CR LF line ends, as a text-mode
// file stream writes them: the writer writes through a line-end buffer over the file.
class UI3_Project_Output_Manager : public UI_Project_Output_Manager {
public:
    // Output kinds (also the scope values of the dump options).
    static constexpr std::uint32_t kind_project = 1;
    static constexpr std::uint32_t kind_selected_pools = 10;
    static constexpr std::uint32_t kind_diagram = 11;
    static constexpr std::uint32_t kind_diagram_decomps = 12;
    static constexpr std::uint32_t kind_hierarchy = 13;

    // diagram: the active scenario or OSTN, or null; the caller keeps its reference for the
    // manager's life. force_filter: the "with decompositions" writer filters the pools
    // whatever the options say, leaving the user's option as it is.
    UI3_Project_Output_Manager(Qx3_Project& project, TWindow* parent, std::uint32_t kind,
                               Qx3_Diagram* diagram, bool force_filter);
    ~UI3_Project_Output_Manager() override;

    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override;
    // The "Export Text Options" dialog; true when cancelled. A diagram scope chosen with no
    // diagram at hand becomes the whole project.
    bool run_options_dialog() override;
    // Hands the last text to the file first, and a failure to do so to the file stream, so the
    // base reports a full disk.
    void close_output() override;

    Qx3_Diagram* diagram() const { return diagram_; }

private:
    Qx3_Project& project3_;
    Qx3_Diagram* diagram_;
    bool force_filter_;
    // The line-end buffer over the file and the stream the writer writes to; they live from
    // create_writer to close_output.
    std::unique_ptr<Text_Mode_Buf> line_ends_;
    std::unique_ptr<std::ostream> text_out_;
};
