#pragma once

#include "model/Qx_Ref.h"

#include <functional>

class Diagram3_Win;
class Qx3_Diagram;
class Qx3_State_Use;
class Qx3_Uob_Use;

// Open and Delete Decomposition of a diagram window over the kind of use its decompositions
// hang from: process uses in a flow window, state uses in an OSTN window. It is part of the
// window and lives as long as it; the window's own command makes a decomposition, so that
// Open on a use without one makes it.
template <class Use> class Diagram3_Decomposition_Commands {
public:
    // A new decomposition of the use (quick: without asking for a name when the options do
    // not ask for one); null when none was made. One reference.
    using Create = std::function<Qx_Ref<Qx3_Diagram>(Use& use, bool quick)>;

    Diagram3_Decomposition_Commands(Diagram3_Win& window, Create create)
        : window_(window), create_(std::move(create)) {}
    Diagram3_Decomposition_Commands(const Diagram3_Decomposition_Commands&) = delete;
    Diagram3_Decomposition_Commands& operator=(const Diagram3_Decomposition_Commands&) = delete;

    // The single selected element when it is a use of this kind; null otherwise.
    Qx_Ref<Use> selected_use();
    // With a selected use: one of its decompositions the user picks, or a new one when it has
    // none; without: one the user picks of the shown diagram's. What results is shown.
    void open_decomposition();
    // The decompositions of the selected use, when it has any, else those of the shown
    // diagram, go to the window's Delete Decomposition.
    void delete_decomposition();

private:
    Diagram3_Win& window_;
    Create create_;
};

extern template class Diagram3_Decomposition_Commands<Qx3_Uob_Use>;
extern template class Diagram3_Decomposition_Commands<Qx3_State_Use>;
