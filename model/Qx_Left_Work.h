#pragma once

#include <ctime>
#include <string>
#include <vector>

// Unsaved work that copies of the program left behind when they were killed: their working
// copies, which no running copy holds, whose bytes differ from the file each was copied from.
// At start such work is offered back to the user, never removed unasked; the rest of what
// killed copies left goes.
struct Qx_Left_Work {
    std::string working_copy;
    // The file it was copied from: the project's, or for a project never saved the fresh file
    // the program made for it.
    std::string copied_from;
    // No file of the user's to name: a project never saved, or one whose file is gone.
    bool untitled = false;
    std::time_t changed = 0; // when the working copy was last written
};

// What the program does at its start with the leftovers of killed copies, in every folder the
// record of made files names: removes them as a save's sweep does, except the working copies
// that hold unsaved work and the files those were copied from. Answers the work left, oldest
// first.
std::vector<Qx_Left_Work> sweep_at_start();
// Removes a piece of left work the user declined: the working copy with its companion, and an
// untitled project's fresh file. Nothing goes that a running copy holds by now or that is no
// longer the file made. taken_here: the work was opened into a project of this copy instead,
// which holds the working copy itself now.
bool remove_left_work(const Qx_Left_Work& work, bool taken_here = false);
