#pragma once

#include "platform/ado/Ado_Err.h"

#include <string>

namespace fw {

class Neutral_Text_Reading;

// Reads the model's neutral text at path into the interim database behind
// interim_state().interim_connection, in one transaction: the project summary, the process,
// object, state, fact and property pools and the remaining pools. A failure is reported (the
// message names the file, the line and what was expected) and answered after everything read
// was rolled back, so the conversion stops with the database as it was. A refused name, or a
// file that cannot be read at all, answers end_program after its message, also with nothing
// stored. When interim_connection is already in a transaction (a whole conversion's), the
// reading runs inside it and leaves the commit or roll-back to its owner.
[[nodiscard]] ado::Status read_neutral_text(const std::string& path);

// Reads the file and checks its first line; a file without "Tellum Neutral Text" there gets a
// message and is read on. A file that cannot be read or is empty answers end_program after
// "cannot open the kalvex input text file".
[[nodiscard]] ado::Status open_neutral_text(Neutral_Text_Reading& text, const std::string& path);

// The block readers in their order, on an opened text. A failure's text names the file and
// the line where the reading stopped.
[[nodiscard]] ado::Status read_neutral_text_blocks(Neutral_Text_Reading& text);

// The report of an unexpected failure: its text in a critical box; answers end_program.
[[nodiscard]] ado::Status report_error_and_end();

} // namespace fw
