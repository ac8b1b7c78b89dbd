#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Widget.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <string_view>

class Qx3_Elab;
class Qx3_Object_Use;

// Base of the records of simulation objects (entities, locations, resources, queues,
// transports, logical objects). Their data is split over two texts: the object's own
// "@Simulation Information" holds what is true everywhere (write_object_part), each occurrence
// of the object in an elaboration holds what belongs to that occurrence (write_use_part). A
// record read through an occurrence merges both; write_to_project stores both halves.
class Sim_Object : public Sim_Widget {
public:
    Sim_Object();

    std::string_view class_name() const override { return "Sim_Object"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Object" || Sim_Widget::is_a(name);
    }

    // A new record of this one's class holding the same values; null only without memory.
    virtual std::unique_ptr<Sim_Object> copy_record() const = 0;
    // Takes the occurrence's id, its object's id (also the owner id) and the id of the element
    // owning the occurrence's elaboration. holder: that elaboration when the caller has it
    // loaded already, so it is not looked up again; any other elaboration is ignored.
    void set_from_object_use(const Qx3_Object_Use& use, const Qx3_Elab* holder = nullptr);
    // Writes the object part into the object's text and, when the record was read through an
    // occurrence, the use part into the occurrence's text; the property is made when missing.
    // A component that does not load is skipped.
    void write_to_project(Qx_Project& project) override;
    // The text kept on the object: the base block alone here.
    virtual void write_object_part(std::ostream& out, Qx_Project* project) const;
    // The text kept on the occurrence: nothing here.
    virtual void write_use_part(std::ostream& out) const;

    // The occurrence the record was read through (0: read from the object alone).
    std::uint32_t object_use_id = 0;
    std::uint32_t object_id = 0;
    // The process use or junction whose elaboration holds the occurrence (0: none).
    std::uint32_t element_id = 0;
};

class Sim_Transport : public Sim_Object {
public:
    const char* type_word() const override { return "Transport"; }
    std::string_view class_name() const override { return "Sim_Transport"; }
    std::unique_ptr<Sim_Object> copy_record() const override;
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Transport" || Sim_Object::is_a(name);
    }
};

class Sim_Logical : public Sim_Object {
public:
    const char* type_word() const override { return "Logical"; }
    std::string_view class_name() const override { return "Sim_Logical"; }
    std::unique_ptr<Sim_Object> copy_record() const override;
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Logical" || Sim_Object::is_a(name);
    }
};

// Appends a copy of every item of source, in its order, to the owning target; an item no memory
// could be had for is left out.
template <class T> void append_copies(W_TList<T>& target, const W_TList<T>& source) {
    for (W_TList_Iterator<T> it(source); const T* item = it.next_item();) {
        if (std::unique_ptr<T> copy(new (std::nothrow) T(*item)); copy) {
            append_owned(target, std::move(copy));
        }
    }
}
