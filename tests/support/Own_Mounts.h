#pragma once

// Gives the calling process mounts of its own, where it may mount a small file system over one
// of its folders: a mount namespace of its own, and for a user other than root a user
// namespace around it that maps the user's ids to themselves (the process keeps the
// namespace's privileges until it starts another program). The process must have one thread
// (a fresh child, or a program before main). False when the system refuses.
[[nodiscard]] bool make_mounts_private();
