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

// Runs when an operation is made to fail, before it fails; none by default. A test that stands
// in for a process killed at that moment sets one that ends the process there and then.
inline void (*&on_fire())() {
    static void (*hook)() = nullptr;
    return hook;
}

inline bool hit() {
    if (countdown() <= 0) {
        return false;
    }
    if (--countdown() != 0) {
        return false;
    }
    if (on_fire() != nullptr) {
        on_fire()();
    }
    return true;
}

} // namespace fault_point
