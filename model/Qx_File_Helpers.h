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

// A new empty file in the temporary folder ($TMPDIR, else /tmp) named "Qx_" with a unique
// part, created exclusively; its path, or empty when none could be made. The caller deletes it.
std::string make_temp_file_name();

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
// Case-insensitive comparison of two paths (how the record stores tell "the same file").
bool same_path(std::string_view a, std::string_view b);

// Puts new_copy (a complete file in target's folder) in place of target through the one
// replacement every writer of a user's file uses (replace_with_complete_copy of
// platform/common/Staged_File.h): target is never lost, and with make_backup the old target
// becomes target's ".BAK". Answers no_error, or disk_full when the new copy could not be put in
// place, in which case new_copy is removed and target is as it was.
Qx_Status replace_file_with(std::string_view new_copy, std::string_view target, bool make_backup);
