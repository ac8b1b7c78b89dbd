#pragma once

// Failure injection for the stand-ins and the file helpers. Every operation that touches the
// disk or the record manager asks fault_point::hit() first; tests arm the countdown so that
// the N-th such operation from now fails as if the system had refused it, then step N up
// until the whole job succeeds. Unarmed (the program's case) it never fires.
namespace fault_point {

inline int& countdown() {
    static int remaining = 0;
    return remaining;
}

// The n-th operation from now fails; 0 disarms.
inline void fail_at(int n) {
    countdown() = n;
}

inline bool armed() {
    return countdown() > 0;
}

inline bool hit() {
    if (countdown() <= 0) {
        return false;
    }
    return --countdown() == 0;
}

} // namespace fault_point
