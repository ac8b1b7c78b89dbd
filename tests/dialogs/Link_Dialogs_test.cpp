/*
 * Tests the dialogs that create links, transition arcs and diagrams and the one that edits a
 * link's type, over small models kept in a memory store. A fixture builds the model, and its run
 * method registers the scripted steps, opens the dialog and returns how it ended; the dialog is
 * deleted by then, so steps copy what they see into variables outside. Elements are recognised by
 * labels recorded under their ids. Tests then read the model to see what was made, and they
 * announce an expected message before the step that raises it.
 */
#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Create_Diagram_Dialog.h"
#include "dialogs/Create_Link_Dialog.h"
#include "dialogs/Create_TArc_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Glossary.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/idef3/Router_Fixture.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::set<std::string>;
using L = Create_Link_Dialog;
using T = Create_TArc_Dialog;

void save_shot(TDialog& dialog, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
}

// An element without a label reads as "?", so an unexpected entry in a list shows up as a mismatch
// in the name sets.
std::string name_of(const Qx_Component& element) {
    auto found = Flow_Builder::labels().find(element.id());
    return found == Flow_Builder::labels().end() ? "?" : found->second;
}

// A set drops order and repeats, so these comparisons check which elements are offered, not where
// they stand.
Names names_of(const Linkable_List& list) {
    Names out;
    for (int i = 0; i < list.count(); ++i) {
        out.insert(name_of(*list.item_at(i)));
    }
    return out;
}

// The list and its box run in parallel, so the index found here is the line to select. A missing
// name is reported as a failure and the steps go on with -1.
int line_of(const Linkable_List& list, const std::string& name) {
    for (int i = 0; i < list.count(); ++i) {
        if (name_of(*list.item_at(i)) == name) {
            return i;
        }
    }
    ADD_FAILURE() << name << " is not offered";
    return -1;
}

std::string selected_name(const Linkable_List& list, const TDialog& dialog, int id) {
    const Qx3_Linkable* element = selected_element(list, dialog, id);
    return element == nullptr ? "" : name_of(*element);
}

// The dialog's lists as its list boxes show them: each box as long as its list, and what the
// lists hold by name.
struct Seen {
    // Names are copied instead of pointers to the lists, because the dialog is gone when the tests
    // compare them.
    Names origins;
    Names destinations;
    std::string origin;
    std::string destination;
};

// Serves the link and the arc dialog, which share the names of their ids and lists. The cast is
// right only while the script runs on a dialog of type D.
template <class D> Seen seen(Dialog_Player& p) {
    auto& d = static_cast<D&>(p.dialog());
    EXPECT_EQ(d.list_box(D::kOriginsId)->GetCount(), d.origins().count());
    EXPECT_EQ(d.list_box(D::kDestinationsId)->GetCount(), d.destinations().count());
    return {names_of(d.origins()), names_of(d.destinations()),
            selected_name(d.origins(), d, D::kOriginsId),
            selected_name(d.destinations(), d, D::kDestinationsId)};
}

// The line is looked up at the moment of the click because an earlier pick can have rebuilt the
// list: once B is the origin, the destinations lose A and other lines can move.
template <class D> void pick(Dialog_Player& p, int list_id, const std::string& name) {
    auto& d = static_cast<D&>(p.dialog());
    p.select(list_id, line_of(list_id == D::kOriginsId ? d.origins() : d.destinations(), name));
}

// A flow with every kind of end: A -> F1 (fan out) -> B, C -> I1 (fan in) -> D, F2 -> I2 (a
// fan-out straight into a fan-in), E alone, a Goto referent G and an Informational referent
// attached to E (never a candidate).
class Add_Link : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        builder = std::make_unique<Flow_Builder>(*project, "Main");
        builder->chain("A F1 B");
        builder->chain("C I1 D");
        builder->chain("F2 I2");
        builder->element("E");
        builder->goto_referent("G");
        builder->attach("Info", builder->at("E"));
    }
    // The steps run inside run_and_delete_dialog, so variables they capture by reference are
    // filled when it returns.
    int run(std::function<void(Dialog_Player&)> steps) {
        driver.script(L::kResourceId, std::move(steps));
        return run_and_delete_dialog(std::make_unique<L>(builder->flow(), nullptr));
    }
    Qx_Ref<Qx3_Link> link(const std::string& from, const std::string& to) {
        return builder->at(from).find_link_to(builder->at(to));
    }

    // Must stand before the project: the call that makes the project sets this pointer, and a
    // later initialiser would put it back to null.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::unique_ptr<Flow_Builder> builder;
};

// Info is missing even here, because an attached referent is left out with the filter off too.
const Names kAllEnds = {"A", "B", "C", "D", "E", "F1", "F2", "G", "I1", "I2"};
// Ends that can still start a link. A, C and I1 already have their one outgoing link and G is a
// Goto; F1 and F2 stay although linked, because a fan-out takes several.
const Names kFreeOrigins = {"B", "D", "E", "F1", "F2", "I2"};
// Ends that can still receive one. B, D and F1 have an incoming link, while I1 and I2 stay because
// a fan-in takes several.
const Names kFreeDestinations = {"A", "C", "E", "F2", "G", "I1", "I2"};

// The rows work on the same unchanged flow, since the steps only select or switch the filter and
// the dialog is then cancelled. The restricted sets follow from the free destinations: B as origin
// removes A, which already leads to B through F1, and E as origin removes E itself.
TEST_F(Add_Link, the_filter_offers_only_ends_that_can_still_take_a_link) {
    struct Row {
        const char* name;
        std::function<void(Dialog_Player&)> steps;
        Names origins;
        Names destinations;
        std::string origin;
        std::string destination;
    };
    const std::vector<Row> rows = {
        {"opened: used ends, Goto origins and attached referents left out", [](Dialog_Player&) {},
         kFreeOrigins, kFreeDestinations, "", ""},
        {"an origin restricts the destinations (self link, cycle)",
         [](Dialog_Player& p) { pick<L>(p, L::kOriginsId, "B"); },
         kFreeOrigins,
         {"C", "E", "F2", "G", "I1", "I2"},
         "B",
         ""},
        {"a destination chosen first stays chosen while it remains",
         [](Dialog_Player& p) {
             pick<L>(p, L::kDestinationsId, "C");
             pick<L>(p, L::kOriginsId, "B");
         },
         kFreeOrigins,
         {"C", "E", "F2", "G", "I1", "I2"},
         "B",
         "C"},
        {"a destination the origin cannot reach loses its selection",
         [](Dialog_Player& p) {
             // A is offered until B becomes the origin; then B -> A would close the loop A, F1, B,
             // so it leaves the list and the selection goes with it.
             pick<L>(p, L::kDestinationsId, "A");
             pick<L>(p, L::kOriginsId, "B");
         },
         kFreeOrigins,
         {"C", "E", "F2", "G", "I1", "I2"},
         "B",
         ""},
        {"a destination keeps the origin and leaves the origins whole",
         [](Dialog_Player& p) {
             // The restriction works one way only: E as origin shortens the destinations, but C as
             // destination leaves all six origins.
             pick<L>(p, L::kOriginsId, "E");
             pick<L>(p, L::kDestinationsId, "C");
         },
         kFreeOrigins,
         {"A", "C", "F2", "G", "I1", "I2"},
         "E",
         "C"},
        {"filter off: every candidate, a selection restricts nothing",
         [](Dialog_Player& p) {
             // The filter must go off before the pick, which then finds B among all ten ends and
             // leaves the destinations at ten.
             p.click(L::kFilterId);
             pick<L>(p, L::kOriginsId, "B");
         },
         kAllEnds, kAllEnds, "B", ""},
        {"filter off and on again: no origin, destinations not restricted",
         [](Dialog_Player& p) {
             // Rebuilding the lists on the filter clicks drops B, so switching twice ends at the
             // state of a newly opened dialog.
             pick<L>(p, L::kOriginsId, "B");
             p.click(L::kFilterId);
             p.click(L::kFilterId);
         },
         kFreeOrigins, kFreeDestinations, "", ""},
    };
    for (const Row& row : rows) {
        Seen got;
        EXPECT_EQ(run([&](Dialog_Player& p) {
                      row.steps(p);
                      got = seen<L>(p);
                      p.dialog().CmCancel();
                  }),
                  IDCANCEL);
        EXPECT_EQ(got.origins, row.origins) << row.name;
        EXPECT_EQ(got.destinations, row.destinations) << row.name;
        EXPECT_EQ(got.origin, row.origin) << row.name;
        EXPECT_EQ(got.destination, row.destination) << row.name;
    }
}

TEST_F(Add_Link, a_link_gets_the_chosen_type_and_both_lists_are_rebuilt) {
    Seen after;
    run([&](Dialog_Player& p) {
        save_shot(p.dialog(), "add_link");
        pick<L>(p, L::kOriginsId, "E");
        pick<L>(p, L::kDestinationsId, "A");
        p.click(link_type_button::object_flow);
        p.click(L::kCreateId);
        // Taken right after the first Create: E -> A uses up E as an origin and A as a
        // destination, and both selections are cleared.
        after = seen<L>(p);
        pick<L>(p, L::kOriginsId, "B");
        pick<L>(p, L::kDestinationsId, "C");
        p.click(link_type_button::relational);
        p.click(L::kCreateId);
        pick<L>(p, L::kOriginsId, "D");
        pick<L>(p, L::kDestinationsId, "G");
        p.click(link_type_button::precedence);
        p.click(L::kCreateId);
        p.click(L::kDoneId);
    });
    EXPECT_EQ(after.origin, "");
    EXPECT_EQ(after.destination, "");
    EXPECT_EQ(after.origins.count("E"), 0U);
    EXPECT_EQ(after.destinations.count("A"), 0U);
    // The first entry spells out the tuple type so that the compiler can deduce it; the other two
    // are converted to it.
    for (auto [from, to, type] : {std::tuple{"E", "A", Qx3_Link_Type::object_flow},
                                  {"B", "C", Qx3_Link_Type::relational},
                                  {"D", "G", Qx3_Link_Type::precedence}}) {
        Qx_Ref<Qx3_Link> made = link(from, to);
        ASSERT_TRUE(made) << from << to;
        EXPECT_EQ(made->link_type(), type) << from << to;
    }
    EXPECT_TRUE(driver.messages_shown().empty()) << "no success message";
}

// With the filter off every pair can be tried; each refusal shows its text and makes nothing,
// and both selections are cleared.
TEST_F(Add_Link, each_refusal_shows_its_message_and_makes_no_link) {
    struct Row {
        const char* from;
        const char* to;
        const char* message; // null: nothing shown
    };
    // The fixture supplies the reason for the refusals: A leads to B already, B has F1 before it,
    // A has F1 after it, and F2 is already tied to the fan-in I2. The last row repeats an existing
    // link and is refused without a message.
    const std::vector<Row> rows = {
        {"B", "A", "A link could not be created because a cycle would result."},
        {"E", "B",
         "A link could not be created because the proposed destination already has an incoming "
         "link."},
        {"A", "E",
         "A link could not be created because the proposed origin already has an outgoing link."},
        {"G", "E", "Goto referents cannot have outgoing links."},
        {"F2", "I1",
         "Only one fan-in can be directly linked to a fan-out, and only one fan-out can be "
         "directly linked to a fan-in."},
        {"F2", "I2", nullptr},
    };
    for (const Row& row : rows) {
        const int before = builder->flow().links()->count();
        Seen after;
        if (row.message != nullptr) {
            driver.expect_message(row.message, IDOK);
        }
        run([&](Dialog_Player& p) {
            // With the filter on, several of these ends are not offered at all; A, for one, is no
            // free origin, and pick would report a failure.
            p.click(L::kFilterId);
            pick<L>(p, L::kOriginsId, row.from);
            pick<L>(p, L::kDestinationsId, row.to);
            p.click(L::kCreateId);
            after = seen<L>(p);
            p.click(L::kDoneId);
        });
        EXPECT_EQ(builder->flow().links()->count(), before) << row.from << row.to;
        EXPECT_EQ(after.origin + after.destination, "") << row.from << row.to;
    }
}

TEST_F(Add_Link, done_asks_about_a_last_link_only_with_both_ends_chosen) {
    struct Row {
        const char* name;
        bool both;
        int answer; // 0: no question
        int result;
        bool made;
    };
    const std::vector<Row> rows = {
        {"one end", false, 0, IDOK, false},
        {"yes", true, IDYES, IDOK, true},
        {"no", true, IDNO, IDOK, false},
        {"cancel stays open", true, IDCANCEL, IDCANCEL, false},
    };
    for (const Row& row : rows) {
        if (row.answer != 0) {
            driver.expect_message("Create final link before closing dialog?", row.answer);
        }
        bool open_after_done = false;
        const int result = run([&](Dialog_Player& p) {
            pick<L>(p, L::kOriginsId, "E");
            if (row.both) {
                pick<L>(p, L::kDestinationsId, "C");
            }
            p.click(L::kDoneId);
            open_after_done = !p.dialog().IsEnded();
            // After the answer Cancel the dialog is still running, so the steps have to end it
            // themselves; that is where the row's IDCANCEL comes from.
            if (open_after_done) {
                p.dialog().CmCancel();
            }
        });
        EXPECT_EQ(result, row.result) << row.name;
        EXPECT_EQ(open_after_done, row.result == IDCANCEL) << row.name;
        Qx_Ref<Qx3_Link> made = link("E", "C");
        EXPECT_EQ(bool(made), row.made) << row.name;
        // The rows share the flow: a link E -> C left over from the yes row would take both ends
        // off the lists of the row after it.
        if (made) {
            (void)project->delete_component(made.get());
        }
    }
}

TEST_F(Add_Link, create_without_both_ends_says_so) {
    driver.expect_message("Both an origin and a destination must be chosen.", IDOK);
    run([&](Dialog_Player& p) {
        pick<L>(p, L::kOriginsId, "E");
        p.click(L::kCreateId);
        EXPECT_EQ(seen<L>(p).origin, "E") << "the lists stay as they are";
        p.click(L::kDoneId);
    });
}

// A and the attached Info make one candidate, so the dialog shows its message and ends with
// IDCANCEL. With B added there are two, and the same dialog stays open until Done.
TEST(Add_Link_Few, fewer_than_two_candidates_end_the_dialog_at_once) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Flow_Builder builder(*project, "Lone");
    builder.element("A");
    builder.attach("Info", builder.at("A"));
    std::vector<std::string> failures;
    // There is no fixture here, so the driver gets its own failure handler; its complaints reach
    // the test only through the vector checked at the end.
    Script_Ui_Driver driver([&](const std::string& f) { failures.push_back(f); });
    driver.expect_message("Diagram does not contain enough items to create a link.", IDOK);
    driver.script(L::kResourceId, [](Dialog_Player&) {});
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<L>(builder.flow(), nullptr)), IDCANCEL);
    builder.element("B");
    driver.script(L::kResourceId, [](Dialog_Player& p) { p.click(L::kDoneId); });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<L>(builder.flow(), nullptr)), IDOK);
    driver.check_done();
    // front is evaluated only when the check fails, that is when the vector is not empty, because
    // gtest skips the streamed part after a success.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// --- Link Specification ------------------------------------------------------------------

TEST_F(Add_Link, link_specification_stores_only_a_changed_type) {
    struct Row {
        const char* name;
        Qx3_Link_Type type;
        int button; // 0: none clicked
        // What the dialog ends with after OK: IDCANCEL when the type is the same as before, even
        // if its button was clicked.
        int result;
        Qx3_Link_Type type_after;
        int checked;
    };
    using Type = Qx3_Link_Type;
    const std::vector<Row> rows = {
        {"untouched", Type::precedence, 0, IDCANCEL, Type::precedence,
         link_type_button::precedence},
        {"same again", Type::relational, link_type_button::relational, IDCANCEL, Type::relational,
         link_type_button::relational},
        {"to object flow", Type::precedence, link_type_button::object_flow, IDOK, Type::object_flow,
         link_type_button::precedence},
        {"to relational", Type::object_flow, link_type_button::relational, IDOK, Type::relational,
         link_type_button::object_flow},
        {"to precedence", Type::relational, link_type_button::precedence, IDOK, Type::precedence,
         link_type_button::relational},
    };
    Qx_Ref<Qx3_Link> held = link("A", "F1");
    ASSERT_TRUE(held);
    for (const Row& row : rows) {
        held->set_link_type(row.type);
        std::string number;
        int checked = 0;
        driver.script(Link_Spec_Dialog::kResourceId, [&](Dialog_Player& p) {
            number = p.dialog().GetDlgItemText(Link_Spec_Dialog::kNumberId);
            // Reads which type button is checked on opening, before any click; 0 is left if none
            // is. The numbers have to agree with the link_type_button constants, against which the
            // result is compared.
            for (int id : {971, 972, 973}) {
                checked = p.dialog().button(id)->GetCheck() == BF_CHECKED ? id : checked;
            }
            if (row.button != 0) {
                p.click(row.button);
            }
            if (row.type == Type::object_flow && row.button == link_type_button::relational) {
                save_shot(p.dialog(), "link_specification");
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<Link_Spec_Dialog>(*held, nullptr)),
                  row.result)
            << row.name;
        EXPECT_EQ(held->link_type(), row.type_after) << row.name;
        EXPECT_EQ(checked, row.checked) << row.name;
        EXPECT_EQ(number, "L" + std::to_string(held->number())) << row.name;
    }
}

TEST_F(Add_Link, the_dispatcher_opens_link_specification_for_a_flow_link) {
    Qx_Ref<Qx3_Link> held = link("A", "F1");
    driver.script(Link_Spec_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    // The dispatcher answers 0 or 1, not the dialog's own result, which is IDCANCEL for an
    // unchanged type.
    EXPECT_EQ(edit_component_by_class(*held, nullptr), 0) << "no change, nothing marked";
    driver.script(Link_Spec_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(link_type_button::relational);
        p.click(IDOK);
    });
    EXPECT_EQ(edit_component_by_class(*held, nullptr), 1);
    EXPECT_EQ(held->link_type(), Qx3_Link_Type::relational);
}

// The text and the elaboration are kept by their own editors, so Cancel leaves them.
TEST_F(Add_Link, link_specification_edits_the_text_and_the_elaboration_of_the_link) {
    Qx_Ref<Qx3_Link> held = link("A", "F1");
    std::string elaboration_caption;
    std::string text_caption;
    driver.script(251, [&](Dialog_Player& p) {
        text_caption = p.dialog().GetCaption();
        p.type(105, "Hand-over of the order");
        p.click(IDOK);
    });
    driver.script(353, [&](Dialog_Player& p) {
        elaboration_caption = p.dialog().GetCaption();
        p.click(123);
    });
    // The two clicks open the dialogs scripted above, one after the other; their captions are kept
    // in variables and checked once all are closed.
    driver.script(Link_Spec_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Link_Spec_Dialog::kDescriptionId);
        p.click(Link_Spec_Dialog::kElaborationId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Link_Spec_Dialog>(*held, nullptr)), IDCANCEL);
    EXPECT_EQ(text_caption, "Link Description");
    EXPECT_EQ(elaboration_caption, "Edit Elaboration for: Link L" + std::to_string(held->number()));
    // This call would make a glossary if none existed, so it is the text compared below that
    // proves the description was stored.
    Qx_Ref<Qx_Glossary> glossary = held->get_or_create_glossary();
    ASSERT_TRUE(glossary);
    EXPECT_EQ(glossary->text(), "Hand-over of the order");
}

TEST_F(Add_Link, an_elaboration_that_cannot_be_made_shows_the_record_error) {
    Qx_Ref<Qx3_Link> held = link("A", "F1");
    Qx_Ref<Qx3_UOB> probe = project->create_uob("Probe");
    // The probe exists to learn the last id given out. The next record made gets that id plus one,
    // and here this will be for the elaboration, whose creation then fails with the chosen status.
    store->failing_keys[probe->id() + 1] = Qx_Status::record_not_found;
    driver.expect_message("Record not found in database.", IDOK);
    driver.script(Link_Spec_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Link_Spec_Dialog::kElaborationId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Link_Spec_Dialog>(*held, nullptr)), IDCANCEL);
    EXPECT_EQ(driver.dialogs_run(), std::vector<int>{Link_Spec_Dialog::kResourceId});
}

// --- Add Transition Arc ------------------------------------------------------------------

// An OSTN: S1 -> S2, S3 alone; referents: Goto "RG", "RO" with an outgoing arc, "RI" with an
// incoming arc, "RF" without arcs.
class Add_Arc : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        builder = std::make_unique<Ostn_Builder>(*project, "Net");
        builder->arc("S1", "S2");
        builder->state("S3");
        // The order fixes the indices used later: 0 is RG, 1 RO, 2 RI and 3 RF. RO then gets its
        // arc to S3, and RI one from S2.
        referent("RG", Qx3_Referent::goto_type);
        referent("RO", 2);
        referent("RI", 2);
        referent("RF", 2);
        arcs.push_back(
            project->create_transition_arc(builder->ostn(), *refs.at(1), builder->state("S3")));
        arcs.push_back(
            project->create_transition_arc(builder->ostn(), builder->state("S2"), *refs.at(2)));
    }
    // These referents are not made by the builder, so their labels are entered by hand; without
    // them name_of would answer "?". Each refers to a state of its own.
    void referent(const std::string& name, int type) {
        Qx_Ref<Qx3_State> state = project->create_state(("Of " + name).c_str());
        refs.push_back(project->create_referent(builder->ostn(), state.get(), type));
        Flow_Builder::labels()[refs.back()->id()] = name;
    }
    int run(std::function<void(Dialog_Player&)> steps) {
        driver.script(T::kResourceId, std::move(steps));
        return run_and_delete_dialog(std::make_unique<T>(builder->ostn(), nullptr));
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::unique_ptr<Ostn_Builder> builder;
    std::vector<Qx_Ref<Qx3_Linkable>> refs;
    std::vector<Qx_Ref<Qx3_Transition_Arc>> arcs;
};

TEST_F(Add_Arc, states_are_always_offered_referents_only_at_free_ends) {
    Seen opened;
    Seen restricted;
    Seen after;
    EXPECT_EQ(run([&](Dialog_Player& p) {
                  // S1 already has an arc and is still offered at both ends, as are the other
                  // states. RG as a Goto and RO with its outgoing arc cannot start one, and RI
                  // with its incoming arc cannot receive one.
                  opened = seen<T>(p);
                  pick<T>(p, T::kDestinationsId, "S3");
                  pick<T>(p, T::kOriginsId, "S1");
                  restricted = seen<T>(p);
                  save_shot(p.dialog(), "add_transition_arc");
                  p.dialog().CmCancel();
              }),
              IDCANCEL);
    EXPECT_EQ(opened.origins, (Names{"S1", "S2", "S3", "RI", "RF"}));
    EXPECT_EQ(opened.destinations, (Names{"S1", "S2", "S3", "RG", "RO", "RF"}));
    EXPECT_EQ(restricted.destinations.count("S1"), 0U) << "no arc to itself";
    EXPECT_EQ(restricted.destination, "S3");
    EXPECT_EQ(restricted.origin, "S1");
    // A created arc is confirmed by a message, while the link dialog creates links silently.
    driver.expect_message("The transition arc was successfully created.", IDOK);
    EXPECT_EQ(run([&](Dialog_Player& p) {
                  pick<T>(p, T::kOriginsId, "RF");
                  pick<T>(p, T::kDestinationsId, "S1");
                  p.click(T::kCreateId);
                  after = seen<T>(p);
                  p.click(T::kDoneId);
              }),
              IDOK);
    EXPECT_EQ(after.origins, opened.origins) << "built once: RF stays until the next opening";
    EXPECT_EQ(after.destinations, opened.destinations);
    EXPECT_EQ(after.origin + after.destination, "");
    Qx_Ref<Qx3_Link> made = refs.at(3)->find_link_to(builder->state("S1"));
    EXPECT_TRUE(made);
    Seen reopened;
    run([&](Dialog_Player& p) {
        // Opening again builds the lists from the changed net, and RF now has an outgoing arc.
        reopened = seen<T>(p);
        p.click(T::kDoneId);
    });
    EXPECT_EQ(reopened.origins.count("RF"), 0U);
}

TEST_F(Add_Arc, a_refused_arc_shows_why_and_a_missing_end_is_asked_for) {
    driver.expect_message("Both an origin and a destination must be chosen.", IDOK);
    driver.expect_message("Both an origin and a destination must be chosen.", IDOK);
    // The model answers a self arc as a cycle.
    driver.expect_message("A link could not be created because a cycle would result.", IDOK);
    const int before = builder->ostn().transition_arcs()->count();
    run([&](Dialog_Player& p) {
        pick<T>(p, T::kOriginsId, "S3");
        p.click(T::kCreateId);
        EXPECT_EQ(seen<T>(p).origin, "S3");
        // Clears the origin as well, so the second Create runs with neither end chosen and raises
        // the second message.
        p.dialog().list_box(T::kOriginsId)->SetSelIndex(-1);
        p.click(T::kCreateId);
        p.click(T::kDoneId);
    });
    // The self arc: S3 is offered as its own destination only without an origin chosen.
    run([&](Dialog_Player& p) {
        pick<T>(p, T::kDestinationsId, "S3");
        // Set on the list box directly, not by pick: a picked origin takes itself out of the
        // destinations, as S1 does in the test above, and S3 would lose its selection before
        // Create.
        p.dialog()
            .list_box(T::kOriginsId)
            ->SetSelIndex(line_of(static_cast<T&>(p.dialog()).origins(), "S3"));
        p.click(T::kCreateId);
        p.click(T::kDoneId);
    });
    EXPECT_EQ(builder->ostn().transition_arcs()->count(), before);
}

// --- Create Diagram ------------------------------------------------------------------------

class Create_Diagram : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        builder = std::make_unique<Flow_Builder>(*project, "Main");
        builder->chain("A B");
        // Uses the process behind A a second time, so the parents hold two uses that look the same
        // but have different ids.
        Qx_Ref<Qx3_UOB> uob = dynamic_cast<Qx3_Uob_Use&>(builder->at("A")).uob();
        twin = project->create_uob_use(*uob, builder->flow(), false);
        for (const char* name : {"A", "B"}) {
            builder->at(name).add_reference();
            parents.append(&builder->at(name));
        }
        twin->add_reference();
        parents.append(twin.get());
    }
    int run(std::function<void(Dialog_Player&)> steps, const Qx_List& candidates) {
        driver.script(Create_Diagram_Dialog::kResourceId, std::move(steps));
        return run_and_delete_dialog(std::make_unique<Create_Diagram_Dialog>(
            created, candidates, *project, nullptr, 2113, "Create Decomposition"));
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::unique_ptr<Flow_Builder> builder;
    Qx_Ref<Qx3_Uob_Use> twin;
    Qx_List parents{true};
    Qx_Ref<Qx3_Diagram> created;
};

TEST_F(Create_Diagram, a_decomposition_is_made_under_the_chosen_use) {
    const std::string fifty(50, 'n');
    std::vector<std::string> lines;
    std::string caption;
    EXPECT_EQ(run(
                  [&](Dialog_Player& p) {
                      lines = list_lines(p.dialog(), Create_Diagram_Dialog::kParentsId);
                      caption = p.dialog().widget()->windowTitle().toStdString();
                      // 51 characters are typed; the name stored has the first 50, the limit of
                      // the project.
                      p.type(Create_Diagram_Dialog::kNameId, (fifty + "x").c_str());
                      p.select(Create_Diagram_Dialog::kParentsId, 2);
                      save_shot(p.dialog(), "create_diagram");
                      p.click(IDOK);
                  },
                  parents),
              IDOK);
    EXPECT_EQ(caption, "Create Decomposition");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], lines[2]) << "two uses of one process read alike";
    EXPECT_NE(lines[0], lines[1]);
    // Moving the result out empties created, so the second run cannot pass by leaving the first
    // diagram there.
    Qx_Ref<Qx3_Diagram> first = std::move(created);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name_text(), fifty);
    EXPECT_EQ(first->parent_use_id(), twin->id()) << "line 2 stands for the third use";
    run(
        [&](Dialog_Player& p) {
            p.type(Create_Diagram_Dialog::kNameId, "Second");
            // The same use is chosen again: it can have more than one decomposition, and the
            // second diagram gets the next number.
            p.select(Create_Diagram_Dialog::kParentsId, 2);
            p.click(IDOK);
        },
        parents);
    Qx_Ref<Qx3_Diagram> second = std::move(created);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number(), first->number() + 1);
}

TEST_F(Create_Diagram, missing_name_or_parent_keep_it_open_and_cancel_makes_nothing) {
    driver.expect_message("Name field cannot be empty.", IDOK);
    driver.expect_message("A parent item must be selected.", IDOK);
    const int flows = project->list_all_process_flows()->count();
    EXPECT_EQ(run(
                  [](Dialog_Player& p) {
                      // The first OK fails on the empty name and the second on the missing parent.
                      // The selection has to be cleared by hand, because the dialog opens with a
                      // parent selected.
                      p.click(IDOK);
                      p.type(Create_Diagram_Dialog::kNameId, "Named");
                      p.dialog().list_box(Create_Diagram_Dialog::kParentsId)->SetSelIndex(-1);
                      p.click(IDOK);
                      EXPECT_FALSE(p.dialog().IsEnded());
                      p.click(IDCANCEL);
                  },
                  parents),
              IDCANCEL);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(project->list_all_process_flows()->count(), flows);
    Qx_List none(true);
    driver.expect_message("No available base items for diagram.", IDOK);
    EXPECT_EQ(run([](Dialog_Player&) {}, none), IDCANCEL);
}

// The project's refusal is shown; the dialog still ends with OK and hands over nothing.
TEST_F(Create_Diagram, a_refusal_of_the_project_is_shown) {
    Qx_Ref<Qx3_UOB> probe = project->create_uob("Probe");
    // The first record made after the probe gets this id; in this run that is part of making the
    // diagram, so the project refuses.
    store->failing_keys[probe->id() + 1] = Qx_Status::record_not_found;
    driver.expect_message("Record not found in database.", IDOK);
    EXPECT_EQ(run(
                  [](Dialog_Player& p) {
                      p.type(Create_Diagram_Dialog::kNameId, "Refused");
                      p.click(IDOK);
                  },
                  parents),
              IDOK);
    EXPECT_EQ(created, nullptr);
}

TEST(Create_Ostn_Decomposition, a_state_use_gets_an_ostn) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Ostn_Builder net(*project, "Net");
    Qx_List parents(true);
    net.state("Cold").add_reference();
    parents.append(&net.state("Cold"));
    std::vector<std::string> failures;
    Script_Ui_Driver driver([&](const std::string& f) { failures.push_back(f); });
    std::vector<std::string> lines;
    driver.script(Create_Diagram_Dialog::kResourceId, [&](Dialog_Player& p) {
        lines = list_lines(p.dialog(), Create_Diagram_Dialog::kParentsId);
        // No parent is picked: the one line is already selected, and being a state use it leads to
        // an OSTN.
        p.type(Create_Diagram_Dialog::kNameId, "Inside");
        p.click(IDOK);
    });
    Qx_Ref<Qx3_Diagram> created;
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Create_Diagram_Dialog>(
                  created, parents, *project, nullptr, 2112, "Create OSTN Decomposition")),
              IDOK);
    Qx_Ref<Qx3_Diagram> ostn = std::move(created);
    ASSERT_TRUE(ostn);
    EXPECT_TRUE(ostn->is_a("Qx3_OSTN"));
    EXPECT_EQ(ostn->parent_use_id(), net.state("Cold").id());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("Cold"), std::string::npos);
    driver.check_done();
    EXPECT_TRUE(failures.empty());
}

} // namespace
