#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

class Qx_Component;

// Gives a counted reference back to the component's project; only Qx_Ref reaches it.
class Qx_Ref_Release {
    template <class T> friend class Qx_Ref;
    // Defined with the project (model/Qx_Project.cpp).
    static void release(Qx_Component& component);
};

// Holds one counted reference on a component and gives it back to the component's project
// when it goes out of scope. A copy takes a reference of its own; a move hands it over, also
// to a handle of a base class. Every load and create answers one, so no path forgets to
// release what it was given; adopt wraps a reference held some other way (a list's entry).
template <class T> class [[nodiscard]] Qx_Ref {
public:
    Qx_Ref() = default;
    Qx_Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor): an empty answer
    // Takes over the reference the caller already holds on component (may be null).
    [[nodiscard]] static Qx_Ref adopt(T* component) { return Qx_Ref(component); }

    Qx_Ref(const Qx_Ref& other) : component_(other.component_) {
        if (component_ != nullptr) {
            component_->add_reference();
        }
    }
    Qx_Ref(Qx_Ref&& other) noexcept : component_(std::exchange(other.component_, nullptr)) {}
    // The reference of a handle of a derived class, handed over.
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Qx_Ref(Qx_Ref<U>&& other)
    noexcept // NOLINT(google-explicit-constructor)
        : component_(other.take()) {}
    Qx_Ref& operator=(Qx_Ref other) noexcept {
        std::swap(component_, other.component_);
        return *this;
    }
    ~Qx_Ref() { reset(); }

    T* get() const { return component_; }
    T* operator->() const { return component_; }
    T& operator*() const { return *component_; }
    explicit operator bool() const { return component_ != nullptr; }
    friend bool operator==(const Qx_Ref& ref, std::nullptr_t) { return ref.component_ == nullptr; }

    // Releases now; the handle is then empty.
    void reset() {
        if (T* component = std::exchange(component_, nullptr)) {
            // The component's own project field, next to its count (a subclass may answer
            // project() through a longer way).
            Qx_Ref_Release::release(*static_cast<Qx_Component*>(component));
        }
    }
    // Hands the reference to the caller (an owning list, a return value); the handle is empty.
    [[nodiscard]] T* take() { return std::exchange(component_, nullptr); }

private:
    explicit Qx_Ref(T* component) : component_(component) {}

    T* component_ = nullptr;
};

// The reference of from as a T, a class the caller knows the component to be.
template <class T, class U> [[nodiscard]] Qx_Ref<T> ref_cast(Qx_Ref<U>&& from) {
    return Qx_Ref<T>::adopt(static_cast<T*>(from.take()));
}
