/*
 * Runs creating, opening and deleting decompositions for a diagram window, written once as
 * templates and used for process uses and state uses alike. What differs between the two kinds is
 * looked up at compile time in Decomposition_Kind. The commands first ask selected_use() for a
 * single selected element of their kind and otherwise fall back to the shown diagram. A diagram
 * made or chosen is handed to the window's show_diagram(), while deletion hands the window a list.
 * References to uses are let go before the window is asked to switch or delete.
 */
#include "views/ui/Diagram3_Decomposition_Commands.h"

#include "dialogs/Create_Diagram_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "options/UI3_User_Options.h"
#include "shell/One_Line_Dialog.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Diagram3_Help_Command.h"
#include "views/ui/Diagram3_Win.h"

#include <memory>
#include <string>

namespace {

constexpr unsigned kCreateDecompHelp = 1140;
constexpr unsigned kOpenDecompHelp = 1142;
constexpr unsigned kDeleteDecompHelp = 1141;
constexpr const char* kDecompNamePrompt = "Decomp Name";
constexpr int kDecompNameLimit = 256;

// What the commands differ in by the kind of use: how a use counts and lists its
// decompositions, how a new decomposition is made and hung from it, and the diagram-creation
// dialog's list of parents, caption and help.
template <class Use> struct Decomposition_Kind;

template <> struct Decomposition_Kind<Qx3_Uob_Use> {
    using Diagram = Decomposition_Of<Qx3_Uob_Use>::Diagram;
    // A process use also counts its objective view as a decomposition.
    static bool has_decomposition(Qx3_Uob_Use& use) { return use.has_decomposition(); }
    static void append(Qx_List& list, const Qx3_Uob_Use& use) {
        append_uob_use_decompositions(list, use, false);
    }
    static Qx_Ref<Diagram> create(Qx3_Project& project, const char* name) {
        return project.create_process_flow(name);
    }
    static void hang(Diagram& flow, Qx3_Uob_Use& use) { flow.set_parent_uob_use(&use); }
    static auto uses(const Diagram& flow) { return flow.uob_uses(); }
    static constexpr unsigned dialog_help = 2113;
    static constexpr const char* dialog_caption = "Create Decomposition";
};

template <> struct Decomposition_Kind<Qx3_State_Use> {
    using Diagram = Decomposition_Of<Qx3_State_Use>::Diagram;
    // Looks at the length of the id list without loading a diagram, so one listed id is enough to
    // make open offer a choice instead of creating.
    static bool has_decomposition(Qx3_State_Use& use) {
        return use.decomposition_ids().used() != 0;
    }
    static void append(Qx_List& list, const Qx3_State_Use& use) {
        append_state_use_decompositions(list, use, false);
    }
    static Qx_Ref<Diagram> create(Qx3_Project& project, const char* name) {
        return project.create_ostn(name);
    }
    static void hang(Diagram& ostn, Qx3_State_Use& use) { ostn.set_parent_state_use(&use); }
    static auto uses(const Diagram& ostn) { return ostn.state_uses(); }
    static constexpr unsigned dialog_help = 2112;
    static constexpr const char* dialog_caption = "Create OSTN Decomposition";
};

} // namespace

template <class Use> void Diagram3_Decomposition_Commands<Use>::register_commands() {
    on_help_command(window_, decomposition_cmd::create, kCreateDecompHelp,
                    [this] { create_decomposition_command(); });
    for (const unsigned id : {decomposition_cmd::open, decomposition_cmd::open_button}) {
        on_help_command(window_, id, kOpenDecompHelp, [this] { open_decomposition(); });
    }
    on_help_command(window_, decomposition_cmd::remove, kDeleteDecompHelp,
                    [this] { delete_decomposition(); });
}

// The count is checked before single_id() is read, so nothing is loaded for an empty or a multiple
// selection.
template <class Use> Qx_Ref<Use> Diagram3_Decomposition_Commands<Use>::selected_use() {
    if (!window_.has_diagram() || window_.selection().count() != 1) {
        return {};
    }
    Qx_Ref<Qx3_Linkable> element = window_.project().load_linkable(window_.selection().single_id());
    // The type is tested ahead of the cast, so ref_cast() sees either a matching element or null.
    if (element && !is_element<Use>(element.get())) {
        return {};
    }
    return ref_cast<Use>(std::move(element));
}

template <class Use>
auto Diagram3_Decomposition_Commands<Use>::create_decomposition(Use& use, bool quick)
    -> Qx_Ref<Diagram> {
    std::string name;
    // The prompt is skipped only when quick is set and prompt_for_name is off; quick with
    // prompt_for_name on still asks. A skipped prompt leaves name empty.
    if (!quick || window_.main_window().user_options().prompt_for_name) {
        if (run_and_delete_dialog(std::make_unique<One_Line_Dialog>(
                name, kDecompNamePrompt, &window_, kDecompNameLimit)) != IDOK) {
            return nullptr;
        }
    }
    Qx3_Project& project = window_.project();
    // An empty name goes to the project as null, and the same test further down then gives the
    // diagram its default name.
    Qx_Ref<Diagram> made =
        Decomposition_Kind<Use>::create(project, name.empty() ? nullptr : name.c_str());
    if (!made) {
        show_error_code(status_code(project.status()));
        return nullptr;
    }
    // The parent is set before the default name, so set_default_diagram_name() works on a diagram
    // that already hangs from its use.
    Decomposition_Kind<Use>::hang(*made, use);
    if (name.empty()) {
        set_default_diagram_name(*made);
    }
    return made;
}

template <class Use> void Diagram3_Decomposition_Commands<Use>::create_decomposition_command() {
    if (auto use = selected_use()) {
        Qx_Ref<Qx3_Diagram> made = create_decomposition(*use, window_.quick_detailing_applies());
        // The reference to the use ends here, so this command holds no element of the old diagram
        // while the window changes to the new one. After Cancel or a refusal `made` is null and is
        // passed on as it is.
        use.reset();
        window_.show_diagram(std::move(made));
        return;
    }
    // Without a fitting selection the shown diagram has to be of this kind itself, because its
    // uses fill the dialog. A diagram of another type ends the command without a message.
    auto* shown = window_.has_diagram() ? element_as<Diagram>(&window_.diagram()) : nullptr;
    if (shown == nullptr) {
        return;
    }
    // Kept in a local so that the list behind *uses lasts until the dialog has closed.
    const auto uses = Decomposition_Kind<Use>::uses(*shown);
    Qx_Ref<Qx3_Diagram> held;
    run_and_delete_dialog(std::make_unique<Create_Diagram_Dialog>(
        held, *uses, window_.project(), &window_, Decomposition_Kind<Use>::dialog_help,
        Decomposition_Kind<Use>::dialog_caption));
    // The dialog fills `held` through a base class reference, so its type is checked here; a
    // diagram of another type is dropped and show_diagram() receives null.
    if (!is_element<Diagram>(held.get())) {
        held.reset();
    }
    window_.show_diagram(std::move(held));
}

template <class Use> void Diagram3_Decomposition_Commands<Use>::open_decomposition() {
    if (!window_.has_diagram()) {
        return;
    }
    Qx_Ref<Qx3_Diagram> chosen;
    if (auto use = selected_use()) {
        if (Decomposition_Kind<Use>::has_decomposition(*use)) {
            Qx_List list(true);
            Decomposition_Kind<Use>::append(list, *use);
            chosen = choose_decomposition(&window_, list);
        } else {
            chosen = create_decomposition(*use, window_.quick_detailing_applies());
        }
    } else {
        Qx_List list(true);
        append_decompositions(list, window_.diagram());
        chosen = choose_decomposition(&window_, list);
    }
    // The use and the list have gone out of scope by now, and `chosen` is the one reference
    // carried into the switch. It is null when create_decomposition() made nothing.
    window_.show_diagram(std::move(chosen));
}

template <class Use> void Diagram3_Decomposition_Commands<Use>::delete_decomposition() {
    if (!window_.has_diagram()) {
        return;
    }
    Qx_List list(true);
    auto use = selected_use();
    // A selected use without decompositions leads to the diagram's list here, whereas
    // open_decomposition() creates one for it.
    if (use && Decomposition_Kind<Use>::has_decomposition(*use)) {
        Decomposition_Kind<Use>::append(list, *use);
    } else {
        append_decompositions(list, window_.diagram());
    }
    // Released before the deletion so that no reference to the use is held here while the window
    // deletes; the list stays alive through the call.
    use.reset();
    window_.delete_chosen_decomposition(list);
}

// The header declares these two instantiations extern, so their member code has to be generated
// here. A further kind of use needs a Decomposition_Of, a Decomposition_Kind and a line in both
// places.
template class Diagram3_Decomposition_Commands<Qx3_Uob_Use>;
template class Diagram3_Decomposition_Commands<Qx3_State_Use>;
