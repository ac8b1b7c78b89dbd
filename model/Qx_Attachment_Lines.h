#pragma once

#include "model/Qx_Status.h"
#include "model/W_TList.h"

#include <memory>
#include <string>
#include <string_view>

// Files and URLs attached to a component or to the project: the text of the hidden property
// "@Attachment Information" (string 26010), one attachment per line, each written with an LF
// and nothing else (no kind, no escaping, no count). Whether an attachment is a URL or a file
// is decided from its text each time (has_url_scheme).
//
// Lists of attachments hold the lines in the reverse order of the text: the text's last line
// is the head. Writers go from head to tail, so a list read and written back unchanged stores
// its lines reversed; the dialogs sort before showing.
namespace qx_attachment {
inline constexpr unsigned property_name_id = 26010;
} // namespace qx_attachment

// The property name, from the string table.
std::string attachment_property_name();

// Splits a text into attachment lines: each LF ends an entry (cut before its first CR, empty
// entries kept); a last piece without an LF is an entry as it stands, a CR in it included.
// Every entry goes to the head. Null only when the list cannot be allocated.
std::unique_ptr<W_TList<std::string>> split_attachment_text(std::string_view text);
// The text of a list: each non-empty entry, head first, with an LF.
std::string join_attachment_lines(const W_TList<std::string>& lines);

// True when text begins with one of "http:", "ftp:", "mailto:", "news:", "telnet:",
// "https:", "gopher:", "nntp:", "rn:" (case counts, no blanks skipped).
bool has_url_scheme(std::string_view text);

// Hands an attachment to the desktop's opener (open_document of platform/process): a URL as
// it is, a file only when it exists (tested with the path as stored, so a relative one
// resolves against the current folder). The text is one argument of the opener, never a
// command line; a file text beginning with "-" goes as "./-..." so it cannot read as an
// option. read_only is taken for the callers' sake: the opener returns at once, so marking
// the file read-only around the call would protect nothing, and the file is left as it is.
// Answers no_error; empty_path for an empty text, file_not_found for a missing file,
// no_application when there is no opener, out_of_memory when the system could not start it.
// Shows nothing.
Qx_Status run_attachment(std::string_view text, bool read_only);
