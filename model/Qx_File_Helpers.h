#pragma once

#include "model/Qx_Status.h"

#include <cstdint>
#include <string>
#include <string_view>

// File and path helpers of the record stores and of every caller that checks, copies or
// replaces files. Paths keep their case and use '/'. Each disk operation here asks
// fault_point::hit() first, so tests can make the N-th one fail.

// Size in bytes of the regular file at path; 0 when it is missing, empty, or not a file.
std::uint64_t file_size(std::string_view path);
// 1 when path names a regular file, else 0.
int file_exists(std::string_view path);
// 1 when path names a directory, else 0.
int directory_exists(std::string_view path);

// Copies source to destination (created or truncated) in chunks and answers the number of
// failures counted, 0 meaning a complete copy. A read error, a short write or a failed flush
// each count; after a failure the destination must not be trusted. The copy is not forced to
// the disk: replace_file_with does that before a copy takes the place of a user's file.
int copy_file(std::string_view destination, std::string_view source);

// read_only when the file at path, or the folder it would be made in when it does not exist,
// may not be written: the permissions refuse it or its file system is read-only. Else
// no_error. Asked before a save changes anything, so a refused target is named for what it is.
Qx_Status write_refusal(std::string_view path);
// The status of a write that failed with the system error err: disk_full for a full disk or
// quota, read_only for refused permission or a read-only file system, file_not_found (path
// invalid) for a folder that does not exist, db_manager_error for anything else.
Qx_Status write_failure_status(int err);

// Renames from to to; 0 on success, non-zero when it fails, among others when to exists.
int rename_file(std::string_view from, std::string_view to);
// Removes a file; 0 on success or when there was nothing to remove.
int remove_file(std::string_view path);

// The temporary folder ($TMPDIR, else /tmp), with its trailing '/'.
std::string temp_folder();

// A new empty file in the temporary folder named "Qx_" with six letters or digits and ".tmp",
// created exclusively, held and recorded as this program's (below), as the working copy of
// source when that is not empty; its path, or empty when none could be made. The caller
// deletes it with remove_file.
std::string make_temp_file_name(std::string_view source = {});

// A new empty file folder + "Qx_" + counter + ".TMP" (the first free counter, as
// make_unique_file_name counts), created exclusively, held and recorded; the copy a save makes
// beside its target. Its path, or empty when none could be made (errno tells why).
std::string make_save_copy_name(std::string_view folder);

// Held files: every temporary file the record stores make is held by this running copy, from
// its making until remove_file removes it or a rename puts it in place, under a lock that goes
// with the process, and is in the record of the files the program made (made_files) for as
// long. So leftovers of a killed copy are told from the files of one that runs, and both from a
// user's files of any name. A file a record manager replaced under its held name is held and
// recorded again by hold_again.
void hold_again(std::string_view path);
// Removes from folder the leftovers of copies of this program that ended before removing them:
// the files the record names there, still the very files made, untouched for a minute, which no
// running copy holds or has open under a lock; with each, its companion (its name followed by
// companion_suffix, when that is not empty). Working copies are left to the start
// (sweep_at_start), which offers back the unsaved work they may hold. Answers how many went.
int remove_leftover_files(std::string_view folder, std::string_view companion_suffix = {});

// The first name folder + prefix + counter + suffix (counter 0, 1, ... in lowercase hex without
// leading zeros) that can be created exclusively; it is created empty and its path answered,
// or empty when no name could be made. folder is put in front unchanged (end it with '/').
std::string make_unique_file_name(std::string_view folder, std::string_view prefix,
                                  std::string_view suffix);

// The first name folder + prefix + counter + suffix, counted as make_unique_file_name counts,
// that names nothing yet; nothing is created. For a name only proposed to the user (a save
// dialog's initial name), so no empty file stands in the folder while the dialog is open or
// after it was cancelled. Empty when no name is free or the folder cannot be read.
std::string first_free_file_name(std::string_view folder, std::string_view prefix,
                                 std::string_view suffix);

// The folder part of path with its trailing '/', or "" when path names no folder.
std::string folder_of(std::string_view path);
// path with its extension replaced by ".BAK" (added when it has none).
std::string backup_path_for(std::string_view path);
// What a file's bytes were when they were last looked at: whether it existed, its identity and
// modification time, and a digest of its bytes.
struct File_Print {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::uint64_t digest = 0;
};
// The print of the file at path (read whole for its digest); a missing or unreadable one does
// not exist.
File_Print file_print(std::string_view path);
// Whether the file at path still holds the bytes before was taken of, or holds nothing (no
// file, nothing to lose). The file is read again only when its identity or time moved: a file
// written again with the same bytes is the same.
bool same_bytes(const File_Print& before, std::string_view path);

// Case-insensitive comparison of two paths (how the record stores tell "the same file").
bool same_path(std::string_view a, std::string_view b);

// The file a save to path writes: path itself, or, when path is a symbolic link, the file its
// links lead to (as every writer of a user's file follows them). A missing file or a dangling
// link is path itself. Empty when path names something that is neither a regular file nor
// missing (a folder, a pipe, a device): nothing is saved over that.
std::string file_saved_over(std::string_view path);

// Puts new_copy (a complete file in target's folder, made by make_save_copy_name) in place of
// target, a regular file or nothing (file_saved_over). The copy is forced to the disk and takes
// target's permissions; with make_backup an existing target first becomes target's ".BAK" by a
// second name of the same file (a copy of it where the file system refuses those), which then
// replaces any earlier ".BAK" in one step; then one rename puts the new copy in place. So
// target's name holds the old or the new file at every moment. Answers no_error, or disk_full
// when the new copy could not be put in place, in which case new_copy is removed and target is
// as it was.
Qx_Status replace_file_with(std::string_view new_copy, std::string_view target, bool make_backup);
