// widget_as answers a record's class and each class above it, and nothing else, for a record
// of every class the record readers make.
#include "simulation/records/Sim_Widget_Kind.h"
#include "tests/simulation/Sim_Record_Kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Each record class with the classes it derives from, as the class declarations read.
const std::map<std::string, std::set<std::string>> ancestry = {
    {"Sim_Model", {"Sim_Model"}},
    {"Sim_Single_Mach", {"Sim_Single_Mach", "Sim_Machine"}},
    {"Sim_Dummy_Mach", {"Sim_Dummy_Mach", "Sim_Single_Mach", "Sim_Machine"}},
    {"Sim_Default_Mach", {"Sim_Default_Mach", "Sim_Single_Mach", "Sim_Machine"}},
    {"Sim_Production_Mach", {"Sim_Production_Mach", "Sim_Machine"}},
    {"Sim_Assembly_Mach", {"Sim_Assembly_Mach", "Sim_Machine"}},
    {"Sim_Attribute", {"Sim_Attribute", "Sim_Simple_Var", "Sim_Variable"}},
    {"Sim_Dedicated", {"Sim_Dedicated", "Sim_Object"}},
    {"Sim_Shared", {"Sim_Shared", "Sim_Object"}},
    {"Sim_Queue", {"Sim_Queue", "Sim_Object"}},
    {"Sim_Transport", {"Sim_Transport", "Sim_Object"}},
};

// Asks widget_as about each class in turn and returns the names that gave a non-null answer.
// Sim_Widget is not asked about, so the sets in ancestry leave it out as well. A new record class
// needs a line here and an entry in ancestry, or the comparison of the two sets no longer covers
// it.
std::set<std::string> kinds_found(Sim_Widget& record) {
    std::set<std::string> found;
    // The second parameter only carries a type: T is deduced from the typed null pointer, which is
    // never read.
    auto ask = [&]<class T>(const char* name, T*) {
        if (widget_as<T>(&record) != nullptr) {
            found.insert(name);
        }
    };
    ask("Sim_Model", static_cast<Sim_Model*>(nullptr));
    ask("Sim_Machine", static_cast<Sim_Machine*>(nullptr));
    ask("Sim_Single_Mach", static_cast<Sim_Single_Mach*>(nullptr));
    ask("Sim_Dummy_Mach", static_cast<Sim_Dummy_Mach*>(nullptr));
    ask("Sim_Default_Mach", static_cast<Sim_Default_Mach*>(nullptr));
    ask("Sim_Production_Mach", static_cast<Sim_Production_Mach*>(nullptr));
    ask("Sim_Assembly_Mach", static_cast<Sim_Assembly_Mach*>(nullptr));
    ask("Sim_Variable", static_cast<Sim_Variable*>(nullptr));
    ask("Sim_Simple_Var", static_cast<Sim_Simple_Var*>(nullptr));
    ask("Sim_Attribute", static_cast<Sim_Attribute*>(nullptr));
    ask("Sim_Object", static_cast<Sim_Object*>(nullptr));
    ask("Sim_Dedicated", static_cast<Sim_Dedicated*>(nullptr));
    ask("Sim_Shared", static_cast<Sim_Shared*>(nullptr));
    ask("Sim_Queue", static_cast<Sim_Queue*>(nullptr));
    ask("Sim_Transport", static_cast<Sim_Transport*>(nullptr));
    return found;
}

// Counts machines apart from all other records by overriding just two overloads. A dummy machine
// must therefore reach the Sim_Machine overload although its own class has none here. The using
// line keeps the base's other visit overloads visible, which these two would otherwise hide.
class Machine_Counter : public Sim_Kind_Visitor {
public:
    using Sim_Kind_Visitor::visit;
    void visit(Sim_Machine&) override { ++machines; }
    void visit(Sim_Widget&) override { ++others; }
    int machines = 0;
    int others = 0;
};

TEST(Sim_Widget_Visitor, EveryRecordIsItsClassAndItsBasesOnly) {
    Machine_Counter counter;
    int expected_machines = 0;
    for (const sim_record_kinds::Kind& kind : sim_record_kinds::all()) {
        std::unique_ptr<Sim_Widget> record = kind.make();
        const std::string name(record->class_name());
        // This stops the test with the class name in the message; the at() calls below would throw
        // on a name that is not in the map.
        ASSERT_TRUE(ancestry.contains(name)) << name;
        EXPECT_EQ(kinds_found(*record), ancestry.at(name)) << kind.class_name;
        expected_machines += ancestry.at(name).contains("Sim_Machine") ? 1 : 0;
        record->accept(counter);
    }
    EXPECT_EQ(counter.machines, expected_machines);
    // The sum shows that accept leads to exactly one count for each record, neither none nor two.
    EXPECT_EQ(counter.machines + counter.others, static_cast<int>(sim_record_kinds::all().size()));
    EXPECT_EQ(widget_as<Sim_Machine>(static_cast<Sim_Widget*>(nullptr)), nullptr);
}

// on_widget_kind hands a record to the callable of its nearest class: dummy and default
// machines to the single machines' one, other machines to the machines' one, objects to the
// objects' one, and leaves the rest alone.
TEST(Sim_Widget_Visitor, KindSwitchPicksTheNearestClass) {
    for (const sim_record_kinds::Kind& kind : sim_record_kinds::all()) {
        std::unique_ptr<Sim_Widget> record = kind.make();
        const std::set<std::string>& classes = ancestry.at(std::string(record->class_name()));
        // Stays "none" when no callable takes the record, as is expected for Sim_Model and
        // Sim_Attribute.
        std::string taken_by = "none";
        on_widget_kind(
            *record, [&](const Sim_Single_Mach&) { taken_by = "single"; },
            [&](Sim_Machine&) { taken_by = "machine"; },
            [&](const Sim_Object&) { taken_by = "object"; });
        // The order of the questions matters, because the set of a single machine also contains
        // Sim_Machine. Sim_Dummy_Mach gives "single", Sim_Production_Mach fails the first question
        // and gives "machine", and Sim_Queue gives "object".
        const char* expected = classes.contains("Sim_Single_Mach") ? "single"
                               : classes.contains("Sim_Machine")   ? "machine"
                               : classes.contains("Sim_Object")    ? "object"
                                                                   : "none";
        EXPECT_EQ(taken_by, expected) << kind.class_name;
    }
}

} // namespace
