#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The record of the files this program makes for its own use and means to remove again: the
// record stores' working copies and save copies, and the staged new contents of users' files.
// A file is told from a user's file by the record alone, never by its name or its bytes: each
// entry names the file by device, inode and birth time, which a user's file cannot share by
// chance (an inode used again is born again), and the file itself is left as it was made.
//
// The record is one file per user in the temporary folder, shared by every running copy under
// an exclusive lock for each change; a record that cannot be read or written only keeps files
// from being removed. Entries go when their file is removed or takes a user's file's name, and
// entries whose file is gone are dropped at each sweep.
//
// The record is written ahead: a file is named in it, and the record forced to the disk, before
// the file is made (create_new, link_new), so a copy killed at any moment leaves no file of its
// own that the record does not name. Until the file is made the entry is a claim (the name, the
// time and the maker's process); a claim whose file never came to be is dropped once its maker
// is gone, and one whose maker was killed between the making and the noting is taken for the
// file only while that is still the empty file of this user born after the claim.
namespace made_files {

// The byte a running copy locks on a file of its own to hold it (a lock on its own open file
// description, which the system drops when the process ends however it ends): far past any
// data, and clear of the bytes the record manager and the database under it lock. A sweep never
// removes a file on which anybody holds any lock.
inline constexpr off_t hold_offset = 0x7FFFFFE0;

// How long a file stays untouched before a sweep may count it a leftover. A running copy leaves
// some files unheld for a moment (a record manager making a file again under its name), and a
// staged writer may pause; a killed copy's files only grow older.
inline constexpr time_t leftover_min_age_s = 60;

struct Entry {
    std::string path; // absolute
    // For a working copy: the file it was copied from (the project); else empty.
    std::string source;
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t birth_ns = 0; // 0 where the file system keeps no birth time
    // A claim: the file is about to be made by process maker, named ahead at claimed_ns
    // (wall clock); its identity is not known yet.
    bool claim = false;
    std::int64_t claimed_ns = 0;
    long maker = 0;
};

// Makes the file at path (a name this program chose) exclusively, open with flags (O_CREAT,
// O_EXCL, O_CLOEXEC and O_NOFOLLOW are added) and mode, named in the record before it exists and
// noted by its identity once it does; as the working copy of source when that is not empty. The
// descriptor, or -1 with errno (EEXIST when the name is taken: its claim goes again). A record
// that cannot be written does not stop the making: such a file is only never swept. Each of the
// three steps asks fault_point::hit() first.
int create_new(std::string_view path, int flags, mode_t mode, std::string_view source = {});
// Gives the file at existing the second name path, named in the record by that file's identity
// before the link is made. 0, or the errno of the failed link (EEXIST: the name is taken).
int link_new(std::string_view existing, std::string_view path);

// Records the file at path (whose name this program chose and made) as this program's by the
// identity it has now, in place of any entry or claim of that path; source is the file a
// working copy works on. False when it could not be recorded.
bool note(std::string_view path, std::string_view source = {});
// The working copy at path now works on source (a save under another name).
void set_source(std::string_view path, std::string_view source);
// The file at path is gone, or is about to take a user's file's name: it is no longer ours.
void forget(std::string_view path);

// Every entry whose file still is the one recorded, in folder (ending in '/'), or in every
// folder when folder is empty. Entries whose file is gone or is another file now are dropped
// from the record on the way.
std::vector<Entry> entries(std::string_view folder = {});
// Whether the entry's file is still the one recorded (its path names that very file).
bool still_made(const Entry& entry);

// Removes the entry's file when it is a leftover: still the one recorded, a regular file of
// this user untouched for leftover_min_age_s (unless at_any_age), on which nobody holds a lock
// nor has it open under one. Its companion (its name followed by companion_suffix, when not
// empty), made beside it by the record manager, goes with it. True when the file went.
bool remove_leftover(const Entry& entry, std::string_view companion_suffix = {},
                     bool at_any_age = false);
// Whether anybody holds the entry's file or has it open under a lock (a running copy's file).
bool held(const Entry& entry);
// Removes the entry's file, still the one recorded, with its companion, whoever holds it: for
// a file of this program's that this running copy itself took over. True when it went.
bool remove_made(const Entry& entry, std::string_view companion_suffix = {});
// Removes the leftovers among entries(folder), except working copies (entries with a source),
// which may hold a killed copy's unsaved work and are left to the start of the program;
// answers how many went.
int sweep(std::string_view folder, std::string_view companion_suffix = {});

// Six letters and digits drawn at random, for the name of a temporary file (as mkstemps makes).
std::string random_letters();

// The path as an absolute one (the current folder put in front of a relative path).
std::string absolute(std::string_view path);
// The temporary folder ($TMPDIR, else /tmp), with its trailing '/'; the record lives there.
std::string temp_folder();

} // namespace made_files
