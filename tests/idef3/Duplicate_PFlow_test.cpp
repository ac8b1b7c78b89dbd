/*
 * Tests two ways of copying a process flow: a plain duplicate that takes its decompositions along,
 * and a simulation model in which chosen decompositions replace the uses they describe. Builder
 * supplies the project and short helpers for making elements, and link_text turns a flow's links
 * into a string that can be compared. Each test builds a source, copies it, and then inspects the
 * copy through new ids, names, numbers and links. The source is checked too, since copying must
 * not change its elements.
 */
#include "idef3/Duplicate_PFlow.h"

#include "idef3/Qx3_Referent.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int goto_type = 1;
constexpr int call_and_wait = 2;

struct Builder {
    // Must stay declared before project: members are initialised in declaration order, and the
    // initialiser of project passes this pointer to the function that builds it.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    // Holds a reference to each process made by use, since that function returns only the use and
    // the caller has no handle on the process itself.
    std::vector<Qx_Ref<Qx3_UOB>> uobs;

    Qx_Ref<Qx3_Process_Flow> flow(const char* name, Qx3_Uob_Use* parent) {
        Qx_Ref<Qx3_Process_Flow> made = project->create_process_flow(name);
        if (parent != nullptr) {
            made->set_parent_uob_use(parent);
        }
        return made;
    }
    Qx_Ref<Qx3_Uob_Use> use(const char* process, Qx3_Process_Flow& in) {
        uobs.push_back(project->create_uob(process));
        return project->create_uob_use(*uobs.back(), in, false);
    }
    Qx_Ref<Qx3_PF_Link> link(Qx3_Process_Flow& in, Qx3_Linkable& from, Qx3_Linkable& to) {
        return project->create_pf_link(in, from, to);
    }
};

// A use is labelled with the name of its process, and other elements with their own name text,
// which for a junction gives labels such as J1.
std::string process_name(Qx3_Linkable& element) {
    return element.is_a(Qx3_Uob_Use::type_name) ? static_cast<Qx3_Uob_Use&>(element).uob_name()
                                                : element.name_text();
}

// "from>to" for each link of the flow, in link order.
std::string link_text(Qx3_Process_Flow& flow) {
    std::string text;
    const auto links = flow.links();
    for (int i = 0; i < links->count(); ++i) {
        Qx_Ref<Qx3_Linkable> from = links->item_at(i)->origin();
        Qx_Ref<Qx3_Linkable> to = links->item_at(i)->destination();
        text += process_name(*from) + ">" + process_name(*to) + " ";
    }
    return text;
}

TEST(Duplicate_PFlow, CopiesEveryElementAndEveryDecompositionBelow) {
    Builder b;
    auto s = b.flow("S", nullptr);
    auto a = b.use("A", *s);
    auto use_b = b.use("B", *s);
    Qx_Ref<Qx3_Junction> j =
        b.project->create_junction(*s, Qx3_Junction::fan_out, Qx3_Junction_Type::async_or);
    auto a_j = b.link(*s, *a, *j);
    auto j_b = b.link(*s, *j, *use_b);
    a_j->set_link_type(Qx3_Link_Type::relational);
    a_j->get_or_create_glossary()->replace_text("hand over");
    // Both referents refer to B but have different types, and only the second is attached to an
    // element, A. The checks on the copy depend on both differences.
    Qx_Ref<Qx3_Referent> go = b.project->create_referent(*s, use_b.get(), goto_type);
    Qx_Ref<Qx3_Referent> call = b.project->create_referent(*s, use_b.get(), call_and_wait);
    ASSERT_EQ(call->attach_to(*a), Qx_Status::no_error);
    s->set_review_status(2);
    auto p1 = b.flow("p1", a.get());
    auto p2 = b.flow("p2", a.get());
    auto ov = b.flow("ov", a.get());
    ASSERT_EQ(a->make_objective_view(*ov), Qx_Status::no_error);
    auto c = b.use("C", *p1);

    Qx_Job_Status job;
    Qx_Ref<Qx3_Process_Flow> copy = duplicate_pflow(*s, job, "Copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Copy");
    EXPECT_EQ(copy->parent_use_id(), 0u);
    // The copy is a top-level flow like its source, so it has no parent and the number 0.
    EXPECT_EQ(copy->number(), 0);
    EXPECT_EQ(copy->review_status(), 2);
    EXPECT_EQ(job.operation, "Expanding and Checking Diagram");
    EXPECT_GT(job.lines, 0);

    const auto uses = copy->uob_uses();
    ASSERT_EQ(uses->count(), 2);
    EXPECT_EQ(copy->junction_ids().used(), 1);
    EXPECT_EQ(copy->referent_ids().used(), 2);
    // The source lists its newest link first, and the copy lists them the other way round. The
    // junction reads J2 in the copy because it is given a number of its own.
    EXPECT_EQ(link_text(*s), "J1>B A>J1 ");
    EXPECT_EQ(link_text(*copy), "A>J2 J2>B ");
    // Finds the copies by name, so the test does not depend on the order in which the copied flow
    // lists its uses.
    Qx3_Uob_Use* new_a = uses->item_at(0)->uob_name() == "A" ? uses->item_at(0) : uses->item_at(1);
    Qx3_Uob_Use* new_b = uses->item_at(0) == new_a ? uses->item_at(1) : uses->item_at(0);
    EXPECT_NE(new_a->id(), a->id());
    Qx_Ref<Qx3_Junction> new_j = b.project->load_junction(copy->junction_ids()[0]);
    EXPECT_EQ(new_j->fan(), Qx3_Junction::fan_out);
    EXPECT_EQ(new_j->type(), Qx3_Junction_Type::async_or);
    EXPECT_NE(new_j->number(), j->number());
    Qx_Ref<Qx3_Link> new_link = new_a->first_outgoing_link();
    EXPECT_EQ(new_link->link_type(), Qx3_Link_Type::relational);
    EXPECT_EQ(new_link->glossary()->text(), "hand over");
    const auto refs = copy->referents();
    for (int i = 0; i < refs->count(); ++i) {
        const Qx3_Referent& r = *refs->item_at(i);
        // The goto referent must follow its target into the copy, so it points to the new B. The
        // other type goes on referring to the B of the source, while its attachment moves to the
        // new A.
        if (r.referent_type() == goto_type) {
            EXPECT_EQ(r.referenced_element_id(), new_b->id());
        } else {
            EXPECT_EQ(r.referenced_element_id(), use_b->id());
            EXPECT_EQ(r.attached_element_id(), new_a->id());
        }
    }

    // The objective view is copied as a plain decomposition; the last in the source's list
    // (objective view first, then p1, p2) is numbered 1.
    EXPECT_EQ(new_a->objective_view_id(), 0u);
    const auto below = new_a->decompositions();
    ASSERT_EQ(below->count(), 3);
    std::string order;
    for (int i = 0; i < below->count(); ++i) {
        order += below->item_at(i)->name() + std::to_string(below->item_at(i)->number()) + " ";
    }
    // Each part is a name followed directly by a number, so "p21" is p2 with number 1 and "p12" is
    // p1 with number 2.
    EXPECT_EQ(order, "p21 p12 ov3 ");
    const auto p1_uses = below->item_at(1)->uob_uses();
    ASSERT_EQ(p1_uses->count(), 1);
    EXPECT_EQ(p1_uses->item_at(0)->uob_name(), "C");
    EXPECT_NE(p1_uses->item_at(0)->id(), c->id());
    EXPECT_EQ(new_b->decompositions()->count(), 0);
}

TEST(Duplicate_PFlow, DuplicatingADecompositionHangsTheCopyUnderTheSameUse) {
    Builder b;
    auto s = b.flow("S", nullptr);
    auto a = b.use("A", *s);
    auto d = b.flow("D", a.get());
    Qx_Job_Status job;
    Qx_Ref<Qx3_Process_Flow> copy = duplicate_pflow(*d, job, "D again");
    EXPECT_EQ(copy->parent_use_id(), a->id());
    // D is the first decomposition of A, so the copy hung beside it gets the next number, 2.
    EXPECT_EQ(copy->number(), 2);
}

// S: X -> A -> Y -> B -> Z. A is replaced by D (C1 -> J -> C2, exit C2); B by E, whose
// single element K was never recorded as its exit.
TEST(Duplicate_PFlow, SimulationModelPlugsChosenDecompositionsAndKeepsTheCounters) {
    Builder b;
    auto s = b.flow("S", nullptr);
    auto x = b.use("X", *s);
    auto a = b.use("A", *s);
    auto y = b.use("Y", *s);
    auto use_b = b.use("B", *s);
    auto z = b.use("Z", *s);
    (void)b.link(*s, *x, *a);
    (void)b.link(*s, *a, *y);
    (void)b.link(*s, *y, *use_b);
    (void)b.link(*s, *use_b, *z);
    auto d = b.flow("D", a.get());
    auto c1 = b.use("C1", *d);
    auto c2 = b.use("C2", *d);
    Qx_Ref<Qx3_Junction> j =
        b.project->create_junction(*d, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
    (void)b.link(*d, *c1, *j);
    (void)b.link(*d, *j, *c2);
    // Records C2 as the element where D is left. The link that led from A to Y can then start at
    // C2 in the model; E gets no such record.
    d->set_plug_exit_id(c2->id());
    constexpr std::string_view machine = "Sim_Machine\nAlias: Press\nEnd Sim_Machine\n";
    j->value_glossary_for("@Simulation Information")->replace_text(machine);
    auto unused = b.flow("unused", a.get());
    (void)b.use("U", *unused);
    // Replacement takes both settings: the use must be marked as plugged, and a decomposition must
    // be chosen. The flow named unused also hangs under A but is not chosen, so its use U should
    // not turn up in the model.
    a->set_plug_decomposition(Qx3_Plug_Mode::plugged);
    a->set_chosen_decomposition(d->id());
    auto e = b.flow("E", use_b.get());
    auto k = b.use("K", *e);
    use_b->set_plug_decomposition(Qx3_Plug_Mode::plugged);
    use_b->set_chosen_decomposition(e->id());
    // Y has a chosen decomposition but is not marked: it stays.
    auto y_below = b.flow("YD", y.get());
    (void)b.use("W", *y_below);
    y->set_chosen_decomposition(y_below->id());

    // Both counters are noted after the source is complete, so the later comparison covers only
    // what building the model does to them.
    const std::int32_t junctions = b.project->junction_counter();
    const std::int32_t links = b.project->pf_link_counter();
    Qx_Job_Status job;
    Qx_Ref<Qx3_Process_Flow> model = duplicate_pflow_as_sim_model(*s, job);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "Sim-Model");
    EXPECT_EQ(model->parent_use_id(), 0u);
    EXPECT_EQ(model->number(), 0);
    EXPECT_EQ(b.project->junction_counter(), junctions);
    EXPECT_EQ(b.project->pf_link_counter(), links);

    // The six uses are X, C1, C2, Y, K and Z: A gives way to C1 and C2, B gives way to K, and Y
    // stays as it is.
    EXPECT_EQ(model->uob_use_ids().used(), 6);
    ASSERT_EQ(model->junction_ids().used(), 1);
    Qx_Ref<Qx3_Junction> new_j = b.project->load_junction(model->junction_ids()[0]);
    // The new junction is numbered one past J, yet the project's counter ends where it began. A
    // junction made later can therefore be given the same number as one in the model.
    EXPECT_EQ(new_j->number(), j->number() + 1);
    Qx_Ref<Qx_Glossary> sim = new_j->find_value_glossary("@Simulation Information");
    ASSERT_TRUE(sim);
    EXPECT_EQ(sim->text(), machine);
    std::string joined = link_text(*model);
    // "C1>J" has no closing space because the junction's number follows the J. The other texts end
    // in a space, so that they match a whole destination name.
    for (const char* expected : {"X>C1 ", "C1>J", "C2>Y ", "Y>K "}) {
        EXPECT_NE(joined.find(expected), std::string::npos) << expected << " in " << joined;
    }
    EXPECT_EQ(joined.find("A"), std::string::npos);
    // E has no recorded exit, so the link from B to Z has nowhere to start and is dropped. Z is
    // still copied but stands unconnected, and K has no outgoing link.
    EXPECT_EQ(joined.find(">Z"), std::string::npos);
    EXPECT_EQ(joined.find("K>"), std::string::npos);
    const auto uses = model->uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        Qx3_Uob_Use& use = *uses->item_at(i);
        EXPECT_NE(use.uob_name(), "A");
        EXPECT_NE(use.uob_name(), "W");
    }
    // Work ids are scratch (never stored): seen here on the start and exit still loaded.
    EXPECT_EQ(c1->work_id(), a->id());
    EXPECT_EQ(c2->work_id(), a->id());
    // The source is untouched.
    EXPECT_EQ(s->uob_use_ids().used(), 5);
    EXPECT_EQ(s->link_ids().used(), 4);
    EXPECT_EQ(k->diagram_id(), e->id());
}

} // namespace
