#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A task's predecessor list as an MPX file writes it: entries split at the file's separator,
// each a predecessor's ID, a relation code and a lag, both optional ("7", "7SS+2d",
// "7EA+1,5t"). Codes are read in the languages planning programs write them: English FS, SS, FF,
// SF and German EA, AA, EE, AE (finish-to-start, start-to-start, finish-to-finish,
// start-to-finish), in any letter case; an entry with another code is read by relation_of.
struct Mpx_Predecessors {
    // What the translation reads: the entries joined by commas, each its ID followed by the
    // English code of its relation (none for a finish-to-start entry written without a code).
    std::string list;
    // The entries the model cannot hold: start-to-finish relations, and the lags (other than
    // none or zero) of the other relations.
    int start_to_finish = 0;
    int lags = 0;
    // Each entry as read: the predecessor's ID (the digits written, possibly none), whether it
    // is start-to-finish, and whether it carries a lag other than zero.
    struct Entry {
        std::string id;
        bool start_to_finish = false;
        bool lag = false;
    };
    std::vector<Entry> entries;
};

Mpx_Predecessors read_mpx_predecessors(std::string_view text, char separator);

} // namespace fw
