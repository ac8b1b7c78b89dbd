#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_Project.h"

#include <utility>

// Holds one counted reference on a component and gives it back to the component's project
// when it goes out of scope. A copy takes a reference of its own; a move hands it over.
// Every component answered by a load or create is taken over with adopt, so no path forgets
// to release it.
template <class T> class [[nodiscard]] Qx_Ref {
public:
    Qx_Ref() = default;
    // Takes over the reference the caller already holds on component (may be null).
    [[nodiscard]] static Qx_Ref adopt(T* component) { return Qx_Ref(component); }

    Qx_Ref(const Qx_Ref& other) : component_(other.component_) {
        if (component_ != nullptr) {
            component_->add_reference();
        }
    }
    Qx_Ref(Qx_Ref&& other) noexcept : component_(std::exchange(other.component_, nullptr)) {}
    Qx_Ref& operator=(Qx_Ref other) noexcept {
        std::swap(component_, other.component_);
        return *this;
    }
    ~Qx_Ref() { reset(); }

    T* get() const { return component_; }
    T* operator->() const { return component_; }
    T& operator*() const { return *component_; }
    explicit operator bool() const { return component_ != nullptr; }

    // Releases now; the handle is then empty.
    void reset() {
        if (T* component = std::exchange(component_, nullptr)) {
            // The component's own project field, next to its count (a subclass may answer
            // project() through a longer way).
            static_cast<const Qx_Component*>(component)->project()->release_component(component);
        }
    }
    // Hands the reference to the caller (an owning list, a return value); the handle is empty.
    [[nodiscard]] T* take() { return std::exchange(component_, nullptr); }

private:
    explicit Qx_Ref(T* component) : component_(component) {}

    T* component_ = nullptr;
};
