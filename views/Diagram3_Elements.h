#pragma once

#include "model/W_TArray.h"

#include <cstdint>
#include <functional>

class Qx_Component;

// The id of the diagram a link or a linkable element lies in; 0 for any other component.
std::uint32_t diagram_id_of(const Qx_Component& element);

// The stack of referents attached to a host: a process use, a link or a junction, each of
// which keeps its own. Any other component holds no stack.
class Referent_Stack {
public:
    explicit Referent_Stack(Qx_Component& host);

    // False when the component is no host.
    bool on_host() const { return ids_ != nullptr; }
    // The ids as the host's stack holds them, the top first; null without a host.
    const Id_Array* ids() const { return ids_; }
    // Brings the next referent to the top and answers its id; 0 without a host.
    std::uint32_t rotate() { return rotate_ ? rotate_() : 0; }

private:
    friend class Referent_Host_Finder;
    const Id_Array* ids_ = nullptr;
    std::function<std::uint32_t()> rotate_;
};
