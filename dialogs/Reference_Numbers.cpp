#include "dialogs/Reference_Numbers.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Edit_Scope.h"

namespace {

// Gives a process, junction or link (arcs included) its number and raises the project's
// counter of that kind past it; anything else keeps what it has.
class Renumberer final : public Qx3_Element_Visitor {
public:
    Renumberer(Qx3_Project& project, std::int32_t number) : project_(project), number_(number) {}

    using Qx3_Element_Visitor::visit;

    void visit(Qx3_UOB& process) override {
        process.set_uob_number(number_);
        static_cast<void>(project_.raise_uob_counter(number_));
        numbered = true;
    }
    void visit(Qx3_Junction& junction) override {
        junction.set_number(number_);
        static_cast<void>(project_.raise_junction_counter(number_));
        numbered = true;
    }
    void visit(Qx3_Link& link) override {
        link.set_number(number_);
        static_cast<void>(project_.raise_link_counter(number_));
        numbered = true;
    }

    bool numbered = false;

private:
    Qx3_Project& project_;
    std::int32_t number_;
};

} // namespace

void set_reference_number(Qx3_Project& project, Qx_Component& component, std::int32_t number) {
    Qx_Edit_Scope edit(project);
    Renumberer renumberer(project, number);
    component.accept(renumberer);
    if (renumberer.numbered) {
        edit.touch(component);
    }
}
