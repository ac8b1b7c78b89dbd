/*
 * Copies the simulation info of one occurrence as text, pastes it onto another occurrence and
 * checks what the target project then holds. Paste_Source builds the project copied from, and its
 * copy() yields the text; Paste_Target builds a receiving project; paste() runs the reader between
 * them and returns the counts and message codes. Overwrite questions go to a Scripted_Toolkit, so
 * a test has to queue its answers before it calls paste(): a question without an answer fails the
 * test. The tests cover the answers' effect on kinds and texts, the rebuilt occurrence list,
 * element ids inside and outside the source project, and text that is cut short or has no header.
 */
#include "neutral_text/Qx3_Paste_Sim_Info.h"

#include "idef3/Qx3_Pool.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Op_Toolkit.h"
#include "neutral_text/Qx3_Copy_Sim_Info.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/neutral_text/Dump_Fixture.h"
#include "tests/tools/kx_text/Example_Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

using example_models::make_object;
using example_models::own;
using example_models::place_object;

// Answers the overwrite question from a script and records every question put.
class Scripted_Toolkit : public Qx_Op_Toolkit {
public:
    // Used up from the front, one for each question, so the order here is the order in which the
    // questions are expected.
    std::deque<Qx_User_Choice> answers;
    std::vector<Qx_Op_Question> asked;

    Qx_User_Choice ask(const Qx_Op_Question& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            // A surplus question fails the test without ending it; cancel is returned because the
            // reader still needs some answer to go on with.
            ADD_FAILURE() << "unexpected question: " << question.text;
            return Qx_User_Choice::cancel;
        }
        const Qx_User_Choice answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// An object without simulation info gives an empty string, the same as one whose text is empty.
std::string sim_text(Qx_Component& component) {
    const auto glossary = sim_info_glossary(component);
    return glossary ? glossary->text() : std::string();
}

void give_sim_text(Qx_Info_Component& component, std::string_view text) {
    example_models::set_text(component.value_glossary_for(sim_info_property), text);
}

// The copied occurrence "Load" of flow "Line" holds Part (an entity arriving at "Cut"),
// Crane (a location sending Part on to "Cut") and Cart (a queue), in this order, so the
// clipboard text's pool lists Cart, Crane, Part. Part carries a hidden attachment entry after
// its simulation entry, Crane a numbered property after its own.
struct Paste_Source {
    // Declared ahead of the references so that it is destroyed after them: members go in reverse
    // order of declaration.
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx_Ref<Qx3_Uob_Use> load;
    Qx_Ref<Qx3_Uob_Use> cut;
    Qx_Ref<Qx3_Object> part;
    Qx_Ref<Qx3_Object> crane;
    Qx_Ref<Qx3_Object> cart;

    Paste_Source() {
        Qx3_Project& p = *project;
        auto load_uob = p.create_uob("Load");
        auto cut_uob = p.create_uob("Cut");
        auto flow = p.create_process_flow("Line");
        flow->set_parent_uob_use(nullptr);
        load = p.create_uob_use(*load_uob, *flow, false);
        cut = p.create_uob_use(*cut_uob, *flow, false);
        // The last argument is the object kind that the tests compare: Part 6, Crane 7, Cart 9.
        // The decision table lists them in pool order, as {9, 7, 6}.
        part = make_object(p, "Part", 1, 6);
        crane = make_object(p, "Crane", 0, 7);
        cart = make_object(p, "Cart", 2, 9);
        auto elab = load->elaboration();
        (void)place_object(p, *elab, *part);
        auto crane_use = place_object(p, *elab, *crane);
        (void)place_object(p, *elab, *cart);

        // Part's record is tied to Part twice, as its object and as its owner, and names "Cut" by
        // element id. That id is what the paste has to keep within this project and drop in
        // another.
        Sim_Entity arrivals(&p);
        arrivals.object_id = part->id();
        arrivals.set_owner_id(part->id());
        arrivals.arrival_point_id = cut->id();
        arrivals.write_to_project(p);
        Sim_Dedicated station(&p);
        station.set_from_object_use(*crane_use);
        // The first id is the destination and the second the object sent there, so both halves of
        // the pair are ids of this project.
        station.output_list.append(new Hex_Pair{cut->id(), part->id()});
        station.write_to_project(p);
        // Cart gets its text directly and not through a record, with an end line that the decision
        // test looks for after a paste.
        give_sim_text(*cart, "Sim_Widget\nAlias:  Cart\nEnd Sim_Widget\n");

        // "plan.txt" marks the entry that must not come along: the decision test searches each
        // replaced text for it.
        auto attachment = p.create_property_use_for(*part, "@File Attachments", nullptr);
        example_models::set_text(attachment->value_glossary(), "plan.txt");
        auto weight = p.create_property("Weight");
        example_models::give_property(p, *crane, *weight, "3 t");
    }

    std::string copy() const {
        std::ostringstream out;
        Qx_Job_Status status;
        Qx3_Copy_Sim_Info writer(*project, out, status, *load);
        (void)writer.run();
        return out.str();
    }
};

// The question count comes from the toolkit, the message count and codes from the import session.
struct Paste_Result {
    int questions = 0;
    int messages = 0;
    std::vector<std::int32_t> first_codes;
};

// The counts cover the toolkit's whole life, so a toolkit shared by two pastes would add their
// questions together. Each paste in these tests therefore gets its own.
Paste_Result paste(Qx3_Project& project, Qx3_Uob_Use& target, const std::string& text,
                   Scripted_Toolkit& toolkit) {
    std::istringstream in(text);
    Qx_Job_Status status;
    // Outlives the reader, which sits in a scope of its own, so the messages are collected only
    // after the reader has been destroyed.
    Qx3_Import_Info session;
    {
        Qx3_Paste_Sim_Info reader(project, in, status, session, target, toolkit);
        (void)reader.run();
    }
    Paste_Result result;
    result.questions = static_cast<int>(toolkit.asked.size());
    result.messages = session.messages.count();
    for (W_TNode<Qx_Import_Msg>* node = session.messages.head(); node != nullptr;
         node = node->next) {
        // Takes the code of each message in list order, so the size of this vector also tells how
        // many were reported.
        result.first_codes.push_back(node->item->code());
    }
    return result;
}

// A project with an occurrence "Pack" and, for each of Cart, Crane and Part whose kind is not
// 0, an object of that name and kind whose simulation text is "own".
struct Paste_Target {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx_Ref<Qx3_Uob_Use> pack;
    std::array<Qx_Ref<Qx3_Object>, 3> objects;

    // The kinds stand in the order Cart, Crane, Part. With {0, 0, 6} only Part is made, and
    // objects[0] and objects[1] stay empty references that must not be dereferenced.
    explicit Paste_Target(const std::array<int, 3>& kinds) {
        Qx3_Project& p = *project;
        static constexpr std::array<const char*, 3> names = {"Cart", "Crane", "Part"};
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (kinds[k] != 0) {
                objects[k] = make_object(p, names[k], 2, kinds[k]);
                // A marker no paste produces: finding "own" afterwards proves that the object's
                // text was left alone.
                give_sim_text(*objects[k], "own");
            }
        }
        auto uob = p.create_uob("Pack");
        auto flow = p.create_process_flow("Dispatch");
        flow->set_parent_uob_use(nullptr);
        pack = p.create_uob_use(*uob, *flow, false);
    }

    // Looks the object up by name in the pool, since an object made by the paste has no entry in
    // the objects array. The result is empty when the name is not there, which the tests use to
    // show that nothing was made.
    Qx_Ref<Qx3_Object> object(const char* name) const {
        const auto names = project->object_pool().make_name_xref_list(false);
        for (W_TNode<Qx_Name_XRef>* node = names ? names->head() : nullptr; node != nullptr;
             node = node->next) {
            if (std::string_view(node->item->name) == name) {
                return project->load_object(node->item->id);
            }
        }
        return {};
    }
};

constexpr Qx_User_Choice yes = Qx_User_Choice::yes;
constexpr Qx_User_Choice no = Qx_User_Choice::no;

// One row of the table. The number of answers is also the number of questions expected, so an
// answer left unused fails the row just as a surplus question does.
struct Decision_Case {
    const char* name;
    std::array<int, 3> target_kinds; // Cart, Crane, Part as the target has them
    std::vector<Qx_User_Choice> answers;
    std::array<int, 3> final_kinds;
    std::array<bool, 3> replaced;
};

// Found by GoogleTest through its argument type; a failing row is then shown by its name and not
// as raw bytes.
void PrintTo(const Decision_Case& row, std::ostream* out) {
    *out << row.name;
}

class Paste_Decisions : public ::testing::TestWithParam<Decision_Case> {};

TEST_P(Paste_Decisions, KindsAndTextsFollowTheAnswers) {
    const Decision_Case& row = GetParam();
    const Paste_Source source;
    Paste_Target target(row.target_kinds);
    Scripted_Toolkit toolkit;
    toolkit.answers.assign(row.answers.begin(), row.answers.end());

    const Paste_Result result = paste(*target.project, *target.pack, source.copy(), toolkit);

    EXPECT_EQ(result.questions, static_cast<int>(row.answers.size()));
    for (const Qx_Op_Question& question : toolkit.asked) {
        EXPECT_EQ(question.text, "Do you want to overwrite the existing Sim Info for one or more "
                                 "objects with the pasted Sim Info?");
        EXPECT_EQ(question.caption, "Simulation Info Conflict");
        // Masked, so that the style may carry further flags besides the yes and no buttons.
        EXPECT_EQ(question.style & qx_ask::yes_no, qx_ask::yes_no);
    }
    static constexpr std::array<const char*, 3> names = {"Cart", "Crane", "Part"};
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        const auto object = target.object(names[k]);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->object_kind(), row.final_kinds[k]);
        const std::string text = sim_text(*object);
        // Where the answer was no, the object keeps its text as well as its kind; a kind that
        // already matches still has its text replaced.
        if (!row.replaced[k]) {
            EXPECT_EQ(text, "own");
            continue;
        }
        // Only the "@Simulation Information" entry is pasted, whatever follows it.
        EXPECT_NE(text.find("End Sim_Widget"), std::string::npos) << text;
        EXPECT_EQ(text.find("plan.txt"), std::string::npos);
    }
}

// In NoThenYes the target kinds {10, 8, 8} meet the pasted {9, 7, 6}. Cart is declined and stays
// 10; Crane is accepted and becomes 7; that yes also covers Part, which becomes 6 with no third
// question. A no covers just the object asked about, so TransportAskedLikeTheOthers needs three.
// Objects that the target lacks lead to a question too, as the row with {0, 0, 0} shows.
INSTANTIATE_TEST_SUITE_P(
    Table, Paste_Decisions,
    ::testing::Values(
        Decision_Case{"KindsMatchNoQuestion", {9, 7, 6}, {}, {9, 7, 6}, {true, true, true}},
        Decision_Case{
            "NewObjectsTakeThePastedKinds", {0, 0, 0}, {yes}, {9, 7, 6}, {true, true, true}},
        // A first object whose kind matches allows no later change without a question.
        Decision_Case{"MatchThenAskedForEachDifferingObject",
                      {9, 8, 8},
                      {no, no},
                      {9, 8, 8},
                      {true, false, false}},
        Decision_Case{"FirstYesCoversTheRest", {10, 8, 8}, {yes}, {9, 7, 6}, {true, true, true}},
        Decision_Case{"NoThenYes", {10, 8, 8}, {no, yes}, {10, 7, 6}, {false, true, true}},
        Decision_Case{"TransportAskedLikeTheOthers",
                      {10, 10, 10},
                      {no, no, no},
                      {10, 10, 10},
                      {false, false, false}}),
    [](const ::testing::TestParamInfo<Decision_Case>& row) { return row.param.name; });

// Gives the names in the order of the occurrence list, with "?" for an object that does not load,
// so that a dangling id shows up in the comparison.
std::vector<std::string> object_names_of(Qx3_Project& project, Qx3_Uob_Use& use) {
    std::vector<std::string> names;
    const auto elab = use.elaboration();
    const auto uses = elab->object_uses();
    for (int i = 0; uses && i < uses->count(); ++i) {
        const auto object = project.load_object(uses->item_at(i)->object_id());
        names.push_back(object ? object->name() : "?");
    }
    return names;
}

// Spare is placed beforehand and must be gone from the occurrence afterwards. The expected order
// is the one in which the source placed its objects, Part, Crane, Cart, and not the pool's order
// by name.
TEST(Qx3_Paste_Sim_Info, TargetElaborationHoldsThePastedObjectsOnly) {
    const Paste_Source source;
    Paste_Target target({0, 0, 6});
    Qx3_Project& p = *target.project;
    auto spare = make_object(p, "Spare", 2, 8);
    {
        auto elab = target.pack->elaboration();
        (void)place_object(p, *elab, *spare);
        (void)place_object(p, *elab, *target.objects[2]);
    }
    Scripted_Toolkit toolkit;
    toolkit.answers = {yes};
    paste(p, *target.pack, source.copy(), toolkit);
    EXPECT_EQ(object_names_of(p, *target.pack),
              (std::vector<std::string>{"Part", "Crane", "Cart"}));
}

std::unique_ptr<Sim_Object> object_record(Qx3_Object& object) {
    return read_object_sim_info(object);
}

// Reads the record of the object's first use within the occurrence, or gives null when the object
// is not placed there.
std::unique_ptr<Sim_Object> use_record(Qx3_Uob_Use& use, Qx3_Object& object) {
    const auto elab = use.elaboration();
    const auto uses = elab->object_uses();
    for (int i = 0; uses && i < uses->count(); ++i) {
        if (uses->item_at(i)->object_id() == object.id()) {
            return read_object_use_sim_info(*uses->item_at(i));
        }
    }
    return nullptr;
}

TEST(Qx3_Paste_Sim_Info, ElementIdsResolveOnlyWithinTheProject) {
    Paste_Source source;
    Qx3_Project& p = *source.project;
    const std::string text = source.copy();

    // Within the project, onto "Cut": the element ids still name this project's elements.
    {
        // No answers are queued: the pasted kinds come from these same objects, so they match and
        // nothing may be asked.
        Scripted_Toolkit toolkit;
        paste(p, *source.cut, text, toolkit);
        EXPECT_TRUE(toolkit.asked.empty());
        const auto entity = object_record(*source.part);
        // The type is checked first because the static_cast below it would be undefined on a
        // record of another type.
        ASSERT_TRUE(entity && entity->is_a("Sim_Entity"));
        EXPECT_EQ(static_cast<Sim_Entity&>(*entity).arrival_point_id, source.cut->id());
        // "Cut" held no objects before, so this use of Crane and its station record both come from
        // the paste.
        const auto station = use_record(*source.cut, *source.crane);
        ASSERT_TRUE(station && station->is_a("Sim_Dedicated"));
        const auto& outputs = static_cast<Sim_Dedicated&>(*station).output_list;
        ASSERT_EQ(outputs.count(), 1);
        EXPECT_EQ(outputs.head()->item->first_id, source.cut->id());
        EXPECT_EQ(outputs.head()->item->second_id, source.part->id());
    }
    // Into another project no element id resolves.
    {
        Paste_Target target({0, 0, 6});
        Scripted_Toolkit toolkit;
        toolkit.answers = {yes};
        paste(*target.project, *target.pack, text, toolkit);
        const auto part = target.object("Part");
        const auto crane = target.object("Crane");
        const auto entity = object_record(*part);
        ASSERT_TRUE(entity && entity->is_a("Sim_Entity"));
        // Zero stands for no arrival point: the id of "Cut" was not carried over as a bare number
        // that could name something else here.
        EXPECT_EQ(static_cast<Sim_Entity&>(*entity).arrival_point_id, 0U);
        const auto station = use_record(*target.pack, *crane);
        ASSERT_TRUE(station && station->is_a("Sim_Dedicated"));
        // The destination named an element of the other project: the output goes.
        EXPECT_EQ(static_cast<Sim_Dedicated&>(*station).output_list.count(), 0);
    }
}

// Only Cart differs in kind, 6 against the pasted 9, so there is a single question and a single
// no. Crane and Part match and are pasted without one.
TEST(Qx3_Paste_Sim_Info, DeclinedEntityKeepsItsOwnArrivalPoint) {
    const Paste_Source source;
    // The target's Cart is an entity arriving at its own "Pack"; the pasted Cart is a queue.
    Paste_Target target({6, 7, 6});
    Sim_Entity own_arrivals(target.project.get());
    own_arrivals.object_id = target.objects[0]->id();
    own_arrivals.set_owner_id(target.objects[0]->id());
    own_arrivals.arrival_point_id = target.pack->id();
    own_arrivals.write_to_project(*target.project);
    // Taken after the record is written, so the comparison is with the text that holds the arrival
    // point and not with "own".
    const std::string before = sim_text(*target.objects[0]);

    Scripted_Toolkit toolkit;
    toolkit.answers = {no};
    paste(*target.project, *target.pack, source.copy(), toolkit);

    EXPECT_EQ(target.objects[0]->object_kind(), 6);
    EXPECT_EQ(sim_text(*target.objects[0]), before);
}

// A text cut short is reported and pastes nothing: the target keeps the occurrences it had.
TEST(Qx3_Paste_Sim_Info, CutOffTextIsReportedAndChangesNothing) {
    const Paste_Source source;
    const std::string text = source.copy();
    // Every cut at a line end from the pool's first line to the last line before the end of
    // the top-level object occurrence list.
    const std::size_t pool_at = text.find("\nObject Pool");
    // Searched from the back, to find the last such end line and not one belonging to a list
    // further up.
    const std::size_t list_end = text.rfind("End  Object Occurrence List");
    ASSERT_NE(pool_at, std::string::npos);
    ASSERT_NE(list_end, std::string::npos);
    // Each cut falls on a line feed. The first one ends the "Object Pool" line, the last one the
    // line just before the list's end line.
    for (std::size_t cut = text.find('\n', pool_at + 1); cut != std::string::npos && cut < list_end;
         cut = text.find('\n', cut + 1)) {
        // Shows up to 60 characters before the cut, and the line feed itself, to tell which cut
        // failed.
        SCOPED_TRACE(text.substr(cut > 60 ? cut - 60 : 0, 61));
        // Built afresh for each cut, so that no cut sees what an earlier one left. Part is missing
        // on purpose: if it exists afterwards, the paste made it.
        Paste_Target target({9, 7, 0});
        {
            auto elab = target.pack->elaboration();
            (void)place_object(*target.project, *elab, *target.objects[0]);
        }
        Scripted_Toolkit toolkit;
        const Paste_Result result =
            paste(*target.project, *target.pack, text.substr(0, cut + 1), toolkit);
        EXPECT_TRUE(toolkit.asked.empty());
        // Exactly one message: the missing end is not to set off further ones.
        ASSERT_EQ(result.first_codes.size(), 1U);
        EXPECT_EQ(result.first_codes.front(), Qx_Import_Text::msg_missing_end);
        EXPECT_EQ(object_names_of(*target.project, *target.pack),
                  (std::vector<std::string>{"Cart"}));
        EXPECT_EQ(sim_text(*target.objects[1]), "own") << "Crane's text stays";
        EXPECT_FALSE(target.object("Part")) << "no object is made";
    }
}

// The pool entry for Cart is there, but without a header it must not be used. Only the first
// message is checked, so others may follow it.
TEST(Qx3_Paste_Sim_Info, TextWithoutHeaderPastesNothing) {
    Paste_Target target({0, 0, 6});
    Scripted_Toolkit toolkit;
    const Paste_Result result =
        paste(*target.project, *target.pack, "Object Pool\nObject  5\n  Name:  Cart\n", toolkit);
    ASSERT_FALSE(result.first_codes.empty());
    EXPECT_EQ(result.first_codes.front(), Qx_Import_Text::msg_no_header);
    EXPECT_FALSE(target.object("Cart"));
}

} // namespace
