#pragma once

class Diagram3_Win;
class TMenu;

// The swim-lane commands 492 to 495 of a diagram window. Each finds the lane hit last in the
// shown flow's list of its orientation by its Label (the first lane of that Label), clears
// the hit lane, writes the whole list back and routes the window again.
class Diagram3_Lane_Commands {
public:
    explicit Diagram3_Lane_Commands(Diagram3_Win& window) : window_(window) {}
    Diagram3_Lane_Commands(const Diagram3_Lane_Commands&) = delete;
    Diagram3_Lane_Commands& operator=(const Diagram3_Lane_Commands&) = delete;

    // Only windows that show lanes put the commands in their tables.
    void register_commands();
    void edit_swim_lane();
    void move_swim_lane(int step);
    void delete_swim_lane();
    // Grays Move Up/Left for the first lane and Move Down/Right for the last.
    void enable_lane_moves(TMenu& menu);

private:
    Diagram3_Win& window_;
};
