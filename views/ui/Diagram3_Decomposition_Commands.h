#pragma once

#include "model/Qx_Ref.h"

class Diagram3_Win;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_State_Use;
class Qx3_Uob_Use;

// The decomposition commands, the same ids in every diagram window.
namespace decomposition_cmd {
inline constexpr unsigned open = 379;
inline constexpr unsigned create = 380;
inline constexpr unsigned remove = 381;
inline constexpr unsigned open_button = 525;
} // namespace decomposition_cmd

// The diagram a use of each kind decomposes into.
template <class Use> struct Decomposition_Of;
template <> struct Decomposition_Of<Qx3_Uob_Use> { using Diagram = Qx3_Process_Flow; };
template <> struct Decomposition_Of<Qx3_State_Use> { using Diagram = Qx3_OSTN; };

// Create, Open and Delete Decomposition of a diagram window over the kind of use its
// decompositions hang from: process uses in a flow window, state uses in an OSTN window. It
// is part of the window and lives as long as it.
template <class Use> class Diagram3_Decomposition_Commands {
public:
    using Diagram = typename Decomposition_Of<Use>::Diagram;

    explicit Diagram3_Decomposition_Commands(Diagram3_Win& window) : window_(window) {}
    Diagram3_Decomposition_Commands(const Diagram3_Decomposition_Commands&) = delete;
    Diagram3_Decomposition_Commands& operator=(const Diagram3_Decomposition_Commands&) = delete;

    // The three commands, each behind its help check; the window adds its own enablers.
    void register_commands();
    // The single selected element when it is a use of this kind; null otherwise.
    Qx_Ref<Use> selected_use();
    // A decomposition of use: unnamed at once with quick set and names not asked for, else
    // named by the user (Cancel makes none); null when none was made, the project's refusal
    // shown. One reference.
    Qx_Ref<Diagram> create_decomposition(Use& use, bool quick);
    // With a selected use: a new decomposition of it; without: the diagram-creation dialog
    // over the shown diagram's uses of this kind. A decomposition made is shown.
    void create_decomposition_command();
    // With a selected use: one of its decompositions the user picks, or a new one when it has
    // none; without: one the user picks of the shown diagram's. What results is shown.
    void open_decomposition();
    // The decompositions of the selected use, when it has any, else those of the shown
    // diagram, go to the window's Delete Decomposition.
    void delete_decomposition();

private:
    Diagram3_Win& window_;
};

extern template class Diagram3_Decomposition_Commands<Qx3_Uob_Use>;
extern template class Diagram3_Decomposition_Commands<Qx3_State_Use>;
