/*
 * Checks how element names become short, unique names in the generated file. The tests describe a
 * model by lists of location and process names, generate it for a chosen version, and compare the
 * aliases left on the records. Some cases fix the exact result, others only the rules a result
 * must keep, such as length and uniqueness ignoring case. Where the text is kept, check_wcl then
 * reads the whole file and must report nothing.
 */
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace witness_test;

// Names given to the records of locations (one use each, named after the object) and of
// default machines (uses of processes without objects).
struct Naming_Case {
    const char* name;
    std::int32_t version;
    std::vector<const char*> locations;
    std::vector<const char*> processes;
    // Left empty by cases that check rules instead of exact names.
    std::set<std::string> expected;
};

// Returns the aliases as a set, so two records with the same name shrink it; callers compare its
// size with the number of names given to notice that. The generated text goes out through the
// second parameter, as the run ends with this function.
std::set<std::string> names_made(const Naming_Case& c, std::string& text) {
    Witness_Model model;
    for (const char* name : c.locations) {
        // Every use is called Work, so differences between the aliases can come only from the
        // object names.
        model.place(model.use("Work"), model.object(name, location_kind));
    }
    for (const char* name : c.processes) {
        model.use(name);
    }
    Section_Run run(model, c.version);
    run.generate();
    std::ostringstream& out = run.text;
    text = out.str();
    std::set<std::string> names;
    for (W_TList_Iterator<Sim_Dedicated> it(run.ctx.locations);
         const Sim_Dedicated* l = it.next_item();) {
        names.insert(l->alias());
    }
    for (W_TList_Iterator<Sim_Machine> it(run.ctx.machines);
         const Sim_Machine* m = it.next_item();) {
        names.insert(m->alias());
    }
    return names;
}

TEST(Witness_Names, Table) {
    // Version 2 allows 21 characters and the others 8. "Assembly Station 1" and "Assembly Station
    // 2" both cut to Assembly, so one has its last letter replaced and becomes Assembla. In
    // version 2 the longer pair meets at 21 characters, but the renamed one still falls back to
    // eight letters. In "Process #12" the space and the # each become an underscore.
    const Naming_Case cases[] = {
        {"6.1 renames Process # uses",
         0,
         {},
         {"Process #12", "Process #13"},
         {"Proc_12", "Proc_13"}},
        {"9 keeps Process #", 2, {}, {"Process #12"}, {"Process__12"}},
        {"7 cuts to eight and replaces the last letter",
         1,
         {"Assembly Station 1", "Assembly Station 2"},
         {},
         {"Assembly", "Assembla"}},
        {"9 renames within eight letters",
         2,
         {"Assembly Station Number 1", "Assembly Station Number 2"},
         {},
         {"Assembly_Station_Numb", "Assembla"}},
        {"a leading digit becomes a letter", 2, {"3D Print"}, {}, {"aD_Print"}},
        {"7 renames Object uses", 1, {"Object 7"}, {}, {"Obj_7"}},
        {"a run of three equal names",
         0,
         {"Drill Press 1", "Drill Press 2", "Drill Press 3"},
         {},
         {"Drill_Pr", "Drill_Pa", "Drill_Pb"}},
    };
    for (const Naming_Case& c : cases) {
        std::string text;
        EXPECT_EQ(names_made(c, text), c.expected) << c.name;
        // The length limit passed to the check has to match the version, or the long names of
        // version 2 would be reported.
        EXPECT_EQ(check_wcl(text, {c.version == 2 ? 21U : 8U, true}), std::vector<std::string>())
            << c.name;
    }
}

TEST(Witness_Names, EqualNamesInOtherCaseGetALetter) {
    const Naming_Case c{"", 2, {"Paint", "PAINT"}, {}, {}};
    std::string text;
    const std::set<std::string> names = names_made(c, text);
    // Which of the two keeps its name is left open. The letter is appended, not put in place of
    // the last one, because five letters leave room below eight.
    const bool one_renamed = names == std::set<std::string>{"Paint", "PAINTa"} ||
                             names == std::set<std::string>{"Painta", "PAINT"};
    EXPECT_TRUE(one_renamed);
}

// Names that meet a name the file declares itself, a generated name, or a name another
// record got by renaming: every one ends distinct, and the check of the whole file holds.
TEST(Witness_Names, ClashesAreRenamedUntilUnique) {
    const Naming_Case cases[] = {
        {"fixed names", 1, {"rand_var", "fct_var", "xref", "pmfile", "ts1"}, {}, {}},
        {"generated forms", 1, {"var2500", "DM2501", "VAR9"}, {}, {}},
        {"a rename meets a name",
         1,
         {"Assembly Station 1", "Assembly Station 2", "Assembla"},
         {},
         {}},
        {"renamed Process meets Proc", 0, {"Proc_12"}, {"Process #12"}, {}},
    };
    // Written in lower case because names are compared through lower_text; an entry with a capital
    // would never match.
    const std::set<std::string> reserved = {"rand_var", "fct_var", "ctr_var", "xref", "cmx", "cmt",
                                            "v_pred_n", "pmfile",  "ts1",     "ts2",  "ts3"};
    for (const Naming_Case& c : cases) {
        std::string text;
        const std::set<std::string> names = names_made(c, text);
        // A lost or duplicated name makes the set smaller than the number of records and fails
        // here.
        EXPECT_EQ(names.size(), c.locations.size() + c.processes.size()) << c.name;
        std::set<std::string> lowered;
        for (const std::string& name : names) {
            lowered.insert(lower_text(name));
            EXPECT_EQ(reserved.count(lower_text(name)), 0U) << c.name << ": " << name;
            // rfind with position 0 matches only at the start, so this rejects names beginning
            // with var25: var2500 has to be renamed, while VAR9 may stay.
            EXPECT_NE(lower_text(name).rfind("var25", 0), 0U) << c.name << ": " << name;
            // Eight holds for the whole table because its cases use only versions 0 and 1.
            EXPECT_LE(name.size(), 8U) << c.name;
        }
        // Names that differ only in case fall together once lowered, so equal sizes prove
        // uniqueness ignoring case.
        EXPECT_EQ(lowered.size(), names.size()) << c.name;
        EXPECT_EQ(check_wcl(text, {8, true}), std::vector<std::string>()) << c.name;
    }
}

// Names are met in their order ignoring case: equal names, also those that agree in their
// first eight characters and differ after them only in case, are renamed with a letter as one
// run, and a name a rename meets stays with the record that had it.
TEST(Witness_Names, NamesAreMetInTheirOrderIgnoringCase) {
    struct Order_Case {
        const char* name;
        std::int32_t version;
        std::vector<const char*> locations;
        const char* keeper;
        const char* kept;
        std::set<std::string> expected;
    };
    // In the first case the second Assembly would become Assembla, but another record has that
    // name, so it moves on to Assembl1. In the second, "Painting Line B" and "painting line b" are
    // equal ignoring case although "Painting Line A" is listed between them; one turns into
    // Paintina and the A record is untouched.
    const Order_Case cases[] = {
        {"a cut name renamed onto another",
         1,
         {"Assembly Station 1", "Assembly Station 2", "Assembla"},
         "Assembla",
         "Assembla",
         {"Assembla", "Assembly", "Assembl1"}},
        {"equal in case only, after eight equal characters and another name",
         2,
         {"Painting Line B", "Painting Line A", "painting line b"},
         "Painting Line A",
         "Painting_Line_A",
         {"Painting_Line_A", "painting_line_b", "Paintina"}},
    };
    for (const Order_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Witness_Model model;
        std::uint32_t keeper_id = 0;
        for (const char* name : c.locations) {
            Qx3_Object& object = model.object(name, location_kind);
            // Converting to std::string compares the text; two const char pointers would compare
            // addresses.
            if (std::string(name) == c.keeper) {
                keeper_id = object.id();
            }
            model.place(model.use("Work"), object);
        }
        Section_Run run(model, c.version);
        run.generate();
        std::set<std::string> names;
        for (W_TList_Iterator<Sim_Dedicated> it(run.ctx.locations);
             const Sim_Dedicated* l = it.next_item();) {
            names.insert(l->alias());
            // The keeper is found by object id, since its alias is the very thing under test. The
            // set alone could not show which record holds the name.
            if (l->object_id == keeper_id) {
                EXPECT_EQ(l->alias(), c.kept);
            }
        }
        EXPECT_EQ(names, c.expected);
    }
}

} // namespace
