/*
 * Answers questions about a component by double dispatch: a small visitor goes to accept, and the
 * overload for the component's own class leaves its result in the visitor or in the stack it was
 * given. Where no overload here runs, the defaults remain: id 0, or a stack without a host.
 */
#include "views/Diagram3_Elements.h"

#include "idef3/Qx3_Element_Visitor.h"

namespace {

class Diagram_Id_Finder final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    void visit(Qx3_Link& link) override { id = link.diagram_id(); }
    void visit(Qx3_Linkable& linkable) override { id = linkable.diagram_id(); }

    std::uint32_t id = 0;
};

} // namespace

// Fills a stack from the host's own class.
class Referent_Host_Finder final : public Qx3_Element_Visitor {
public:
    explicit Referent_Host_Finder(Referent_Stack& stack) : stack_(stack) {}

    using Qx3_Element_Visitor::visit;
    void visit(Qx3_Uob_Use& use) override { take(use); }
    void visit(Qx3_Link& link) override { take(link); }
    void visit(Qx3_Junction& junction) override { take(junction); }

private:
    template <class Host> void take(Host& host) {
        // The stack borrows the host's own array and the lambda captures the host by reference, so
        // the stack must not outlive it.
        stack_.ids_ = &host.attached_referent_ids();
        stack_.rotate_ = [&host] { return host.rotate_attached_referents(); };
    }

    Referent_Stack& stack_;
};

std::uint32_t diagram_id_of(const Qx_Component& element) {
    Diagram_Id_Finder finder;
    // accept changes nothing; the finder only reads the id.
    const_cast<Qx_Component&>(element).accept(finder);
    return finder.id;
}

Referent_Stack::Referent_Stack(Qx_Component& host) {
    Referent_Host_Finder finder(*this);
    host.accept(finder);
}
