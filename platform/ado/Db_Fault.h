#pragma once

// Failure injection for the record-set layer, apart from the file stand-ins' countdown so that
// arming one does not move the other: every statement the layer runs, and every commit, asks
// hit() first; a test arms the countdown so that the N-th of them from now fails as the
// database would, then steps N up until the whole job succeeds.
namespace ado::db_fault {

inline int& countdown() {
    static int remaining = 0;
    return remaining;
}

// The n-th statement from now fails; 0 disarms.
inline void fail_at(int n) {
    countdown() = n;
}

inline bool hit() {
    if (countdown() <= 0) {
        return false;
    }
    return --countdown() == 0;
}

} // namespace ado::db_fault
