#pragma once

class Qx3_Linkable;
class Scenario_Win;

// The junction a scenario window puts between two process uses when a link between them is
// refused for a second input or output. It is part of the window and lives as long as it.
class Scenario_Win_Junction_Insertion {
public:
    explicit Scenario_Win_Junction_Insertion(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Junction_Insertion(const Scenario_Win_Junction_Insertion&) = delete;
    Scenario_Win_Junction_Insertion& operator=(const Scenario_Win_Junction_Insertion&) = delete;

    // A link that would close a cycle gets the cycle's refusal. Otherwise, after the
    // junction-type prompt, the old link into target (fan-in) or out of origin
    // (fan-out) goes and three links through a new junction take its place. Each may still be
    // refused: then the links made are taken back with the junction, the old link is made
    // again and the refusal shown, so the flow is as it was. Cancel changes nothing.
    void insert_junction(Qx3_Linkable& origin, Qx3_Linkable& target, bool fan_out);

    // Tests: the step-th link (1 to 3) this window's next junction insertion makes is refused
    // with code, once.
    void inject_link_refusal(int step, int code) {
        refused_step_ = step;
        refused_code_ = code;
    }

private:
    // The link of the step, or the injected refusal of that step; the step that puts the old
    // link back is never refused on purpose.
    int make_link(int step, Qx3_Linkable& from, Qx3_Linkable& to);

    Scenario_Win& window_;
    int refused_step_ = 0;
    int refused_code_ = 0;
};
