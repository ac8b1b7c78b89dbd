/*
 * Checks the rules for simulation values and attribute names: which texts validate_sim_value
 * accepts for a type, how it rewrites them in place, and when attribute_type_conflicts finds a
 * name already stored with another type. The fixture builds a memory project whose objects and
 * junction carry simulation records. A record is read from its element, changed, and written back;
 * the conflict check looks at the project, so a change counts once it is written. For values, 0
 * means accepted and 1 refused.
 */
#include "simulation/records/Sim_Attribute_Checks.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/simulation/Sim_Object_Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t entity_kind = 6;
constexpr std::int32_t location_kind = 7;
constexpr std::int32_t integer = Sim_Variable::integer_value;
constexpr std::int32_t real = Sim_Variable::real_value;
constexpr std::int32_t name = Sim_Variable::name_value;
constexpr std::int32_t string = Sim_Variable::string_value;

class Sim_Attribute_Checks : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override {
        // The references and placements go while project is still alive; placed comes first
        // because its entries were built on the uses released after it.
        placed.clear();
        objects.clear();
        uses.clear();
        junction = {};
        flow = {};
    }
    // The reference stays good as later calls grow the vector, because the vector moves its Qx_Ref
    // handles and not the objects.
    Qx3_Object& add_object(const char* object_name, std::int32_t kind) {
        objects.push_back(project->create_object(object_name));
        sim_test::set_object_kind(*objects.back(), kind);
        return *objects.back();
    }
    // Stores an entity's attributes as (name, value type) pairs.
    void store_attributes(Qx3_Object& object,
                          const std::vector<std::pair<std::string, std::int32_t>>& attributes) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        // Guards the static_cast below: the object must have a kind that yields a Sim_Entity
        // record, as entity_kind does.
        ASSERT_TRUE(record && record->is_a("Sim_Entity"));
        auto& entity = static_cast<Sim_Entity&>(*record);
        for (const auto& [alias, type] : attributes) {
            auto attribute = std::make_unique<Sim_Attribute>();
            attribute->set_alias(alias);
            attribute->value_type = type;
            attribute->initial_value = "1";
            append_owned(entity.attributes, std::move(attribute));
        }
        // Without this write the attributes would exist in the local record alone and
        // attribute_type_conflicts wouldn't see them.
        entity.write_to_project(*project);
    }
    // A flow with one process use whose elaboration holds an object, and an XOR junction
    // whose machine is called machine_alias.
    void make_flow(const char* object_name, const char* machine_alias) {
        flow = project->create_process_flow("Line");
        flow->set_parent_uob_use(nullptr);
        Qx_Ref<Qx3_UOB> uob = project->create_uob("Drill");
        uses.push_back(project->create_uob_use(*uob, *flow, false));
        // The object is placed under the use instead of going through add_object, which is what
        // makes it count as part of the flow.
        placed.push_back(std::make_unique<sim_test::Placed_Object>(*project, *uses.back(),
                                                                   object_name, location_kind));
        junction =
            project->create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(*junction);
        machine->set_alias(machine_alias);
        machine->write_to_project(*project);
    }
    // text is passed by reference because an accepted value may be rewritten. Without a flow, the
    // null pointer makes a Name value be compared across the whole project.
    int check(std::string& text, std::int32_t type, bool with_flow = false) {
        return validate_sim_value(text, type, *project, with_flow ? flow.get() : nullptr);
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::vector<Qx_Ref<Qx3_Object>> objects;
    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    std::vector<std::unique_ptr<sim_test::Placed_Object>> placed;
    Qx_Ref<Qx3_Junction> junction;
};

// Integer, Real, String and unknown types: which texts pass and what they become.
TEST_F(Sim_Attribute_Checks, ValuesOfEachTypeAreCheckedAndRewritten) {
    struct Case {
        const char* name;
        std::int32_t type;
        std::string text;
        int answer;
        std::string after; // the text afterwards
    };
    // 77 characters plus two quotes make 79, which is accepted; 78 would make 80 and is refused.
    const std::string long_text(77, 'x');
    // Every refused text comes back unchanged. An integer is range-checked before its fraction is
    // cut, so 32767.5 fails though it would cut to 32767. Of the texts that read as zero, "0"
    // passes while 00, 0.5 and -0 fail. For 1e3 the range check sees 1000, but the rewritten text
    // keeps just the 1 before the e. A real takes digits and points, with no sign, exponent or
    // leading blank; 400 nines fail by overflow, yet a value too small to represent passes.
    const Case cases[] = {
        {"zero stays", integer, "0", 0, "0"},
        {"double zero reads as zero", integer, "00", 1, "00"},
        {"fraction below one reads as zero", integer, "0.5", 1, "0.5"},
        {"minus zero reads as zero", integer, "-0", 1, "-0"},
        {"trailing letters are dropped", integer, "12abc", 0, "12"},
        {"fraction is cut", integer, "3.9", 0, "3"},
        {"leading blanks and plus sign", integer, "  +17", 0, "17"},
        {"upper bound", integer, "32767", 0, "32767"},
        {"one past the upper bound", integer, "32768", 1, "32768"},
        {"fraction past the upper bound", integer, "32767.5", 1, "32767.5"},
        {"lower bound", integer, "-32768", 0, "-32768"},
        {"one past the lower bound", integer, "-32769", 1, "-32769"},
        {"far out of range", integer, "40000", 1, "40000"},
        {"letters", integer, "abc", 1, "abc"},
        {"empty", integer, "", 1, ""},
        {"exponent within range", integer, "1e3", 0, "1"},
        {"exponent out of range", integer, "1e9", 1, "1e9"},
        {"real plain", real, "1.5", 0, "1.5"},
        {"real with two points", real, "1.2.3", 0, "1.2.3"},
        {"real signed", real, "-1.5", 1, "-1.5"},
        {"real plus sign", real, "+1.5", 1, "+1.5"},
        {"real exponent", real, "1e5", 1, "1e5"},
        {"real blank", real, " 1", 1, " 1"},
        {"real letters", real, "12abc", 1, "12abc"},
        {"real overflow", real, std::string(400, '9'), 1, std::string(400, '9')},
        {"real too small is no overflow", real, "0." + std::string(400, '0') + "1", 0,
         "0." + std::string(400, '0') + "1"},
        {"string gets both quotes", string, "red", 0, "\"red\""},
        {"quoted string stays", string, "\"red\"", 0, "\"red\""},
        {"string opened only gets a closing quote", string, "\"red", 0, "\"red\""},
        {"string closed only gets an opening quote", string, "red\"", 0, "\"red\""},
        {"empty string", string, "", 0, "\"\""},
        {"string quoted to the limit", string, long_text, 0, "\"" + long_text + "\""},
        {"string one past the limit is refused", string, long_text + "y", 1, long_text + "y"},
        {"unknown type takes anything", 7, "what ever", 0, "what ever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        EXPECT_EQ(check(text, c.type), c.answer);
        EXPECT_EQ(text, c.after);
    }
}

TEST(Sim_Leading_Number, ReadsWhatATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"3.9", 3.9}, {"  -2.5x", -2.5}, {"+5", 5.0}, {"12abc", 12.0}, {"1e3", 1000.0},
        {".5", 0.5},  {"abc", 0.0},      {"", 0.0},   {"- 1", 0.0},    {"99.9", 99.9},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << '"' << c.text << '"';
    }
    // An overflowing exponent gives infinity and not a clamped value, so a caller can detect it.
    EXPECT_TRUE(std::isinf(leading_number("1e999")));
}

// The project has no objects or junctions here, so there is no alias to match and the name passes
// unchanged.
TEST_F(Sim_Attribute_Checks, NameWithNothingToCompareIsValid) {
    std::string text = "anything";
    EXPECT_EQ(check(text, name), 0);
    EXPECT_EQ(text, "anything");
}

// A Name value must be the alias of an object or a junction machine, letter case counting;
// with a flow only the flow's objects count.
TEST_F(Sim_Attribute_Checks, NameMatchesObjectAndMachineAliases) {
    // Bolt exists in the project but isn't placed in the flow, so it passes without a flow and
    // fails with one.
    add_object("Bolt", entity_kind);
    make_flow("Panel", "Gate");
    struct Case {
        const char* text;
        bool with_flow;
        int answer;
    };
    const Case cases[] = {
        {"Bolt", false, 0}, {"bolt", false, 1}, {"BOLT", false, 1}, {"Panel", false, 0},
        {"Gate", false, 0}, {"gate", false, 1}, {"Nut", false, 1},  {"Panel", true, 0},
        {"Bolt", true, 1},  {"Gate", true, 0},  {"panel", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.with_flow ? " in the flow" : " in the project"));
        std::string text = c.text;
        EXPECT_EQ(check(text, name, c.with_flow), c.answer);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(Sim_Attribute_Checks, ConflictsFollowTheStoredAttributesOfAllEntities) {
    Qx3_Object& gear = add_object("Gear", entity_kind);
    Qx3_Object& bolt = add_object("Bolt", entity_kind);
    store_attributes(gear, {{"Size", real}, {"Weight_1", integer}});
    // Bolt is created after Gear but comes first by name: its Integer Size decides, so Real
    // conflicts although Gear stores Size as Real.
    store_attributes(bolt, {{"Size", integer}});
    struct Case {
        const char* name;
        std::int32_t type;
        bool conflict;
    };
    // "Weight_12345" is cut to the eight characters "Weight_1" and meets Gear's Integer attribute
    // of that name, so Integer agrees and Real conflicts. An empty name has nothing to conflict
    // with.
    const Case cases[] = {
        {"", real, false},
        {"Weight_1", integer, false},
        {"Weight_1", real, true},
        {"weight_1", real, true},     // letter case ignored
        {"Weight 1", real, true},     // a blank counts as '_'
        {"Weight-1", integer, false}, // '-' becomes '_' too, and the type is the same
        {"Weight_12345", real, true}, // only the first eight characters count
        {"Weight_12345", integer, false},
        {"Weight", real, false}, // a shorter name is another name
        {"Colour", string, false},
        {"Size", real, true}, // Bolt, first by name, keeps Size as Integer
        {"Size", integer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(c.type));
        EXPECT_EQ(attribute_type_conflicts(c.name, c.type, *project), c.conflict);
    }
}

TEST_F(Sim_Attribute_Checks, UnstoredAttributesDoNotConflict) {
    Qx3_Object& bolt = add_object("Bolt", entity_kind);
    std::unique_ptr<Sim_Object> record = read_object_sim_info(bolt);
    auto attribute = std::make_unique<Sim_Attribute>();
    attribute->set_alias("Size");
    // The attribute goes into a record in memory that is never written, so the project holds
    // nothing that could conflict.
    append_owned(static_cast<Sim_Entity&>(*record).attributes, std::move(attribute));
    EXPECT_FALSE(attribute_type_conflicts("Size", real, *project));
}

} // namespace
