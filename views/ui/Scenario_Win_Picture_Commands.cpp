/*
 * Puts a picture of the selected elements on the clipboard by copying them into a temporary flow
 * and letting a second window draw that flow. The project's counters and modified mark are noted
 * before the first copy is made and given back after the flow is deleted. Copying runs in passes,
 * because links need the copies of their ends and attached referents need the copies of what they
 * hang on. The second window has to be gone before the flow is deleted, and if it stays open the
 * cleanup is left out.
 */
#include "views/ui/Scenario_Win_Picture_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "options/UI3_Diagram_Options.h"
#include "options/ui/Misc_Options_Dialog.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Main_Window.h"
#include "views/UI3_Box.h"
#include "views/ui/Dgm3_Screen_Display.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The search for the smallest row and column starts above any grid a window shows.
constexpr int kNoSmallest = 5000;

// The numbers a temporary copy takes, and the project's modified mark, so that they can be
// given back once the copy is gone.
class Number_Marks {
public:
    // Construct this before anything is created in the project: the counters and the modified mark
    // are read here and are what restore() goes back to.
    explicit Number_Marks(Qx3_Project& project)
        : project_(project), scenarios_(project.scenario_counter()),
          junctions_(project.junction_counter()), links_(project.pf_link_counter()),
          modified_(project.is_project_modified()) {}

    // Notes the use counter of the process of a use about to be copied.
    void note_process(const Qx3_UOB& process) {
        (void)processes_.emplace(process.id(), process.use_counter());
    }

    // Call this only once the copies are gone, or elements still in the project would hold numbers
    // above the counters. A counter at or below its noted value is left alone; one noted at 7 and
    // now at 9 is lowered until it is 7 or less.
    void restore() {
        while (project_.scenario_counter() > scenarios_) {
            project_.lower_scenario_counter();
        }
        while (project_.junction_counter() > junctions_) {
            project_.lower_junction_counter();
        }
        while (project_.pf_link_counter() > links_) {
            project_.lower_link_counter();
        }
        // Each process is loaded again by id, and one that no longer loads is skipped.
        for (const auto& [id, counter] : processes_) {
            if (Qx_Ref<Qx3_UOB> process = project_.load_uob(id)) {
                process->lower_use_counter_to(counter);
            }
        }
        // The modified mark goes last, so that nothing done above can leave it changed.
        project_.set_project_modified(modified_);
    }

private:
    Qx3_Project& project_;
    std::int32_t scenarios_;
    std::int32_t junctions_;
    std::int32_t links_;
    bool modified_;
    // Keyed by process id, so a process with several selected uses is held once, with the first
    // counter noted.
    std::map<std::uint32_t, std::int32_t> processes_;
};

// Answers 0 for a source that has no copy.
std::uint32_t copy_of(const std::map<std::uint32_t, std::uint32_t>& copies, std::uint32_t id) {
    const auto found = copies.find(id);
    return found == copies.end() ? 0 : found->second;
}

// Whether an element is drawn as a box on the grid: a process use, a junction or a referent.
class Boxed_Kind final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    void visit(Qx3_Uob_Use&) override { boxed = true; }
    void visit(Qx3_Junction&) override { boxed = true; }
    void visit(Qx3_Referent&) override { boxed = true; }

    bool boxed = false;
};

// Tells the kind through the visitor: the flag stays false unless one of the three box visits
// runs, as for a link.
bool boxed_class(Qx_Component& element) {
    Boxed_Kind kind;
    element.accept(kind);
    return kind.boxed;
}

// The copy in a flow of a box a selection holds: a process use of the same process, a
// junction of the same fan and type, a go-to referent to the same element. Other referents
// wait until the links are made, as they may be attached to them.
class Box_Copier final : public Qx3_Element_Visitor {
public:
    Box_Copier(Qx3_Project& project, Qx3_Process_Flow& flow) : project_(project), flow_(flow) {}

    using Qx3_Element_Visitor::visit;
    // The new use refers to the same process as the source, so the process itself is not
    // duplicated; a use without a process yields no copy.
    void visit(Qx3_Uob_Use& use) override {
        if (Qx_Ref<Qx3_UOB> process = use.uob()) {
            copy = project_.create_uob_use(*process, flow_, true);
        }
    }
    void visit(Qx3_Junction& junction) override {
        copy = project_.create_junction(flow_, junction.fan(), junction.type());
    }
    void visit(Qx3_Referent& referent) override {
        if (referent.referent_type() != Qx3_Referent::goto_type) {
            return;
        }
        Qx_Ref<Qx_Component> referenced = project_.load_component(referent.referenced_element_id());
        copy = project_.create_referent(flow_, referenced.get(), Qx3_Referent::goto_type);
    }

    // Stays empty when the visited element is not copied in the box pass, which the caller takes
    // as the sign to skip it.
    Qx_Ref<Qx3_Linkable> copy;

private:
    Qx3_Project& project_;
    Qx3_Process_Flow& flow_;
};

} // namespace

// Fills two vectors that run parallel to the selected ids, then shifts the boxes to start at 0.
// Boxes at (2,3) and (4,1) plus a link give rows 2, 4, -1 and columns 3, 1, -1; less the smallest
// row 2 and column 1 they become 0, 2, -1 and 2, 0, -1.
void Scenario_Win_Picture_Commands::selection_grid_positions(std::vector<int>& rows,
                                                             std::vector<int>& columns) {
    rows.clear();
    columns.clear();
    int smallest_row = kNoSmallest;
    int smallest_column = kNoSmallest;
    for (int i = 0; i < window_.selection().selected_ids().used(); ++i) {
        const std::uint32_t id = window_.selection().selected_ids()[i];
        int row = -1;
        int column = -1;
        Qx_Ref<Qx_Component> element = window_.project().load_component(id);
        // The display finds boxes and lines alike by id.
        const Dgm3_Screen_Display* display = window_.display();
        // The cast gives null for a line or an id the display does not hold, and such an element
        // keeps -1.
        const auto* box = display != nullptr
                              ? dynamic_cast<const UI3_Box*>(display->drawable_by_id(id))
                              : nullptr;
        if (element && boxed_class(*element) && box != nullptr) {
            row = box->grid_row();
            column = box->grid_column();
        }
        if (row != -1) {
            smallest_row = std::min(smallest_row, row);
        }
        if (column != -1) {
            smallest_column = std::min(smallest_column, column);
        }
        rows.push_back(row);
        columns.push_back(column);
    }
    // With no box found both values are still kNoSmallest, but the loop below then meets only -1
    // entries and changes nothing.
    if (smallest_row == 0 && smallest_column == 0) {
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] != -1) {
            rows[i] -= smallest_row;
        }
        if (columns[i] != -1) {
            columns[i] -= smallest_column;
        }
    }
}

std::map<std::uint32_t, std::uint32_t>
Scenario_Win_Picture_Commands::copy_selection_into(Qx3_Process_Flow& flow) {
    std::map<std::uint32_t, std::uint32_t> copies;
    std::vector<int> rows;
    std::vector<int> columns;
    selection_grid_positions(rows, columns);
    Qx3_Project& project = window_.project();
    const Qx_Selection_Info& selection = window_.selection();
    const Id_Array& ids = selection.selected_ids();
    // The index i must be the element's position in the selected ids, as the rows and columns were
    // gathered in that order.
    const auto place = [&](Qx3_Linkable& copy, int i, std::uint32_t source) {
        copy.set_user_place(rows[static_cast<std::size_t>(i)],
                            columns[static_cast<std::size_t>(i)]);
        (void)copies.emplace(source, copy.id());
    };
    // Boxes first, so the links and attachments find their ends' copies.
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> element = project.load_component(ids[i]);
        if (!element) {
            continue;
        }
        // A new copier for each element starts with an empty copy; a reused one would still hold
        // the previous box when a link is visited.
        Box_Copier copier(project, flow);
        element->accept(copier);
        if (copier.copy) {
            place(*copier.copy, i, ids[i]);
        }
    }
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> link = project.load_component(ids[i]);
        auto* source = element_as<Qx3_Link>(link.get());
        // A link is copied only when both of its ends are selected, so a link leading out of the
        // selection is left out of the picture.
        if (source == nullptr || !selection.contains(source->origin_id()) ||
            !selection.contains(source->destination_id())) {
            continue;
        }
        Qx_Ref<Qx3_Linkable> origin = project.load_linkable(copy_of(copies, source->origin_id()));
        Qx_Ref<Qx3_Linkable> destination =
            project.load_linkable(copy_of(copies, source->destination_id()));
        // An answer of 0 from link_to means the link was made; a refused link is dropped and the
        // rest of the copying goes on.
        if (!origin || !destination || origin->link_to(*destination, flow) != 0) {
            continue;
        }
        // link_to answers only a code, so the new link is looked up by its ends to give it the
        // source's type and enter it in the map.
        if (Qx_Ref<Qx3_Link> made = origin->find_link_to(*destination)) {
            if (made->link_type() != source->link_type()) {
                made->set_link_type(source->link_type());
            }
            (void)copies.emplace(ids[i], made->id());
        }
    }
    // Referents other than go-to come last because they may be attached to a link as well as to a
    // box, and the map now holds the copies of both.
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> element = project.load_component(ids[i]);
        auto* referent = element_as<Qx3_Referent>(element.get());
        if (referent == nullptr || referent->referent_type() == Qx3_Referent::goto_type) {
            continue;
        }
        Qx_Ref<Qx_Component> referenced = project.load_component(referent->referenced_element_id());
        Qx_Ref<Qx3_Referent> copy =
            project.create_referent(flow, referenced.get(), referent->referent_type());
        if (!copy) {
            continue;
        }
        place(*copy, i, ids[i]);
        const std::uint32_t attached = referent->attached_element_id();
        // An attachment is kept only when its target is selected too; otherwise the copied
        // referent stands unattached.
        if (attached != 0 && selection.contains(attached)) {
            if (Qx_Ref<Qx_Component> target = project.load_component(copy_of(copies, attached))) {
                (void)copy->attach_to(*target); // refused for another kind or state: no change
            }
        }
    }
    return copies;
}

void Scenario_Win_Picture_Commands::copy_selection_to_clipboard() {
    const Qx_Selection_Info& selection = window_.selection();
    if (!window_.has_diagram() || selection.count() == 0) {
        return;
    }
    if (Clipboard_Opts_Dialog(&window_).Execute() != IDOK) {
        return;
    }
    Qx3_Project& project = window_.project();
    Number_Marks marks(project);
    // The use counters have to be noted before copy_selection_into, which makes new uses of these
    // processes.
    for (int i = 0; i < selection.selected_ids().used(); ++i) {
        Qx_Ref<Qx_Component> element = project.load_component(selection.selected_ids()[i]);
        if (auto* use = element_as<Qx3_Uob_Use>(element.get())) {
            if (Qx_Ref<Qx3_UOB> process = use->uob()) {
                marks.note_process(*process);
            }
        }
    }
    Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("");
    // Even a failed creation may have moved a counter, so the marks are given back here too.
    if (!flow) {
        marks.restore();
        return;
    }
    flow->set_parent_uob_use(nullptr);
    set_default_diagram_name(*flow);
    copy_selection_into(*flow);

    UI3_Diagram_Options& options = window_.diagram_options();
    const bool presentation = options.presentation_mode;
    // Switched on before the second window is built and put back once the picture is taken, so the
    // user's setting holds again afterwards.
    options.presentation_mode = true;
    Qx_Main_Window& frame = window_.main_window();
    auto made = std::make_unique<Scenario_Win>(*flow, frame.next_window_maximised(), frame);
    // Taken before the move, and used only if add_child answers a window, as the pointer would
    // otherwise name a window that is gone.
    Scenario_Win* window = made.get();
    // The frame answers the window it took, or null when it could not make it.
    TMDIChild* picture = frame.add_child(std::move(made));
    if (picture != nullptr) {
        window->output_commands().copy_picture_to_clipboard(0, 0);
    }
    options.presentation_mode = presentation;

    // The window lets go of the flow as it closes; a flow is never deleted under a window.
    bool open = false;
    if (picture != nullptr) {
        picture->CloseWindow(IDOK);
        // The list is read after the close, and the picture pointer is only compared with its
        // entries, never followed, since its window may be destroyed.
        const std::vector<TMDIChild*> children = frame.children();
        open = std::find(children.begin(), children.end(), picture) != children.end();
    }
    // The flow is still shown, so it stays with its copies, and the counters stay raised to match
    // the numbers in use.
    if (open) {
        return;
    }
    const std::uint32_t id = flow->id();
    (void)project.delete_component(flow.get()); // best effort: made for the picture only
    // The windows left in the frame are told the id of the deleted flow, so they can drop what
    // they show of it.
    for (TMDIChild* child : frame.children()) {
        child->SendMessage(frame_msg::component_deleted, 0, static_cast<LPARAM>(id));
    }
    // Releases the reference held here before the counters go back.
    flow.reset();
    marks.restore();
    window_.invalidate(true);
}

void Scenario_Win_Picture_Commands::register_commands() {
    window_.on_command(scenario_cmd::copy_selection, [this] { copy_selection_to_clipboard(); });
    window_.on_enable(scenario_cmd::copy_selection, [this](TCommandEnabler& e) {
        e.Enable(window_.has_diagram() && window_.selection().count() > 0);
    });
}
