// Random variables in the XML document: simulation distribution texts split into name and
// parameters, the cost record's distributions, and the analysis_info classification words.
#include "tests/publish/xml/Xml_Simulation_Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares the XML written for random variables with expected text, down to the indentation and
// line ends. Small helpers build the expected lines, tables pair each input with its output, and
// run.fragment returns what the writer call in the callback produced. The simulation cases start
// from a distribution text that has to be split, while the cost cases start from a type number and
// a filled parameter record. The last tests cover the classification words, and a component that
// has no cost data.
constexpr const char* open_tag = "            <stoch_function>\n";
constexpr const char* close_tag = "            </stoch_function>\n";

// An empty name leaves out the whole name attribute, so param("", "4") expects <param value="4"/>.
// Nothing is escaped here, so a row must pass markup characters in their escaped form, such as
// a&amp;b.
std::string param(const std::string& name, const std::string& value) {
    return "              <param " + (name.empty() ? "" : "name=\"" + name + "\" ") + "value=\"" +
           value + "\"/>\n";
}

std::string stoch_name(const std::string& name) {
    return "              <stoch_name>" + name + "</stoch_name>\n";
}

// For a known kind the last argument is the stream and the ones before it take the kind's names in
// order. Triangle(1,2) therefore gives min 1 and stream 2, not a second bound. Negexp(4,2,1) has
// one name for two values, so 4 is the mean, 2 stays unnamed and 1 is the stream.
TEST(Xml_Stochastic, simulation_distribution_texts) {
    struct Row {
        const char* name;
        std::string text;
        std::string inner;
    };
    // Arguments are split at commas and keep their blanks, so " 2" is expected with its space. A
    // text that starts with a digit counts as a constant whose value is the whole text: 5(1,2)
    // gives the name 5, then Constant with value 5(1,2), then its arguments as well.
    const Row rows[] = {
        {"named arguments and the stream", "Normal(12.5,2,3)",
         stoch_name("Normal") + param("mean", "12.5") + param("stddev", "2") +
             param("stream", "3")},
        {"blanks kept", "TNormal(10, 2, 5, 15, 1)",
         stoch_name("TNormal") + param("mean", "10") + param("stddev", " 2") + param("min", " 5") +
             param("max", " 15") + param("stream", " 1")},
        {"more arguments than names", "Negexp(4,2,1)",
         stoch_name("Negexp") + param("mean", "4") + param("", "2") + param("stream", "1")},
        {"fewer arguments than names", "Triangle(1,2)",
         stoch_name("Triangle") + param("min", "1") + param("stream", "2")},
        {"a kind without names", "Random(7)", stoch_name("Random") + param("stream", "7")},
        {"a name without arguments", "Normal", ""},
        {"any letter case", "erlang(3,2,1)",
         stoch_name("erlang") + param("mean", "3") + param("k_value", "2") + param("stream", "1")},
        {"user-defined: every argument unnamed, no stream", "LoadTime(3,4)",
         stoch_name("LoadTime") + param("", "3") + param("", "4")},
        {"a missing ) takes the rest", "Uniform(1,5",
         stoch_name("Uniform") + param("min", "1") + param("stream", "5")},
        {"text after ) is not an argument", "Poisson(2,1) x",
         stoch_name("Poisson") + param("mean", "2") + param("stream", "1")},
        {"a leading ( has no name and no arguments", "(3,4)", ""},
        {"empty: a constant with an empty value", "", stoch_name("Constant") + param("value", "")},
        {"a constant", "5.0", stoch_name("Constant") + param("value", "5.0")},
        {"a constant with arguments", "5(1,2)",
         stoch_name("5") + stoch_name("Constant") + param("value", "5(1,2)") + param("", "1") +
             param("stream", "2")},
        {"markup characters escaped", "F<&>(a&b,\"c\")",
         stoch_name("F&lt;&amp;&gt;") + param("", "a&amp;b") + param("", "&quot;c&quot;")},
    };
    // One run serves all rows, so each fragment must hold only its own call's output; text left
    // from an earlier row would break the exact comparison.
    Sim_Run run;
    for (const Row& row : rows) {
        EXPECT_EQ(
            run.fragment([&](Xml_Writers& w) { w.analysis.write_sim_distribution(row.text); }),
            open_tag + row.inner + close_tag)
            << row.name;
    }
}

// Indented two spaces deeper than param, because here the stoch_function element sits inside a
// duration element.
std::string cost_param(const std::string& name, const std::string& value) {
    return "                <param " + (name.empty() ? "" : "name=\"" + name + "\" ") + "value=\"" +
           value + "\"/>\n";
}

// params holds finished lines and is inserted as it is; when it is empty, the element holds only
// its stoch_name line.
std::string duration(const std::string& name, const std::string& params) {
    return "            <duration>\n              <stoch_function>\n                <stoch_name>" +
           name + "</stoch_name>\n" + params +
           "              </stoch_function>\n            </duration>\n";
}

// The type number picks the distribution name and the fields that are read. All rows share one
// parameter record with mostly different values, so a branch that reads another distribution's
// field usually shows a wrong number. Types outside 0 to 5 still write the element, with an empty
// name and no parameters.
TEST(Xml_Stochastic, cost_distributions_by_type) {
    struct Row {
        const char* name;
        std::int32_t type;
        Qx3_Dist_Params params;
        std::vector<double> discrete;
        std::string expected;
    };
    Qx3_Dist_Params p;
    p.constant = 12.5;
    p.normal_mean = 10;
    p.normal_std_dev = 2;
    p.normal_minimum = 0;
    p.normal_maximum = 20;
    p.exp_lambda = 0.1;
    // Numbers are expected with six significant digits, so 1234567 comes out as 1.23457e+06. Very
    // small and very large values switch to exponent form: 1e-7 becomes 1e-07 and 1e20 becomes
    // 1e+20.
    p.exp_minimum = 1234567;
    p.exp_maximum = 1e-7;
    p.triang_mode = 3;
    p.triang_lower = 1;
    p.triang_upper = 7.25;
    p.uniform_lower = -2.5;
    p.uniform_upper = 1e20;
    const Row rows[] = {
        {"constant", 0, p, {}, duration("Constant", cost_param("value", "12.5"))},
        {"discrete: unnamed, in list order",
         1,
         p,
         {1.5, 2, 7},
         duration("Discrete", cost_param("", "1.5") + cost_param("", "2") + cost_param("", "7"))},
        {"discrete without values", 1, p, {}, duration("Discrete", "")},
        {"exponential, exponent forms",
         2,
         p,
         {},
         duration("Exponential", cost_param("lambda", "0.1") + cost_param("min", "1.23457e+06") +
                                     cost_param("max", "1e-07"))},
        {"normal",
         3,
         p,
         {},
         duration("Normal", cost_param("mean", "10") + cost_param("stddev", "2") +
                                cost_param("min", "0") + cost_param("max", "20"))},
        {"triangle",
         4,
         p,
         {},
         duration("Triangle",
                  cost_param("mode", "3") + cost_param("ll", "1") + cost_param("ul", "7.25"))},
        {"uniform",
         5,
         p,
         {},
         duration("Uniform", cost_param("ll", "-2.5") + cost_param("ul", "1e+20"))},
        {"a type above 5", 6, p, {}, duration("", "")},
        {"a negative type", -1, p, {}, duration("", "")},
    };
    Sim_Run run;
    for (const Row& row : rows) {
        Qx3_Process_Data data(0);
        data.set_kind(quantity_time, row.type);
        data.params(quantity_time) = row.params;
        data.discrete_values(quantity_time) = row.discrete;
        // The type goes in twice, as the argument and as the kind stored in the record, and each
        // row keeps the two equal.
        EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.analysis.write_duration(row.type, data); }),
                  row.expected)
            << row.name;
    }
}

// Each of the three elements reads its own quantity's distribution.
TEST(Xml_Stochastic, duration_cost_and_value_read_their_own_quantity) {
    Sim_Run run;
    Qx3_Process_Data data(0);
    data.set_kind(quantity_time, dist_constant);
    // The constants 1, 2 and 3 differ so that a value found under the wrong element can be told
    // apart.
    data.params(quantity_time).constant = 1;
    data.set_kind(quantity_cost, dist_constant);
    data.params(quantity_cost).constant = 2;
    data.set_kind(quantity_value, dist_constant);
    data.params(quantity_value).constant = 3;
    const std::string text = run.fragment([&](Xml_Writers& w) {
        w.analysis.write_duration(dist_constant, data);
        w.analysis.write_analysis_cost(dist_constant, data);
        w.analysis.write_value(dist_constant, data);
    });
    const std::size_t time = text.find("<duration>");
    const std::size_t cost = text.find("<analysis_cost>");
    const std::size_t value = text.find("<value>");
    // The positions serve as bounds below. A missing duration or analysis_cost gives npos, the
    // largest size, and breaks the order here; a missing value element passes this line and fails
    // the last expectation instead.
    ASSERT_TRUE(time < cost && cost < value) << text;
    EXPECT_NE(text.find("value=\"1\"", time), std::string::npos);
    EXPECT_LT(text.find("value=\"1\"", time), cost);
    // The first "2" after the cost tag must come before the value tag, which places it inside the
    // cost element. An absent match gives npos and fails too.
    EXPECT_LT(text.find("value=\"2\"", cost), value);
    EXPECT_NE(text.find("value=\"3\"", value), std::string::npos);
}

TEST(Xml_Stochastic, classification_words) {
    struct Row {
        const char* name;
        std::int32_t level, value_class, discretion;
        const char* attributes;
    };
    // The three codes use separate numbers: 0 and 1 for the level, 2 and 3 for value adding, 4 and
    // 5 for discretion. In these rows 6 gives unknown in each position.
    const Row rows[] = {
        {"secondary, non-value-adding, third word missing", 1, 3, 6,
         "type=\"secondary\" value_adding=\"no\" discretionary=\"unknown\""},
        {"primary, value-adding, discretionary", 0, 2, 4,
         "type=\"primary\" value_adding=\"yes\" discretionary=\"yes\""},
        {"none, none, non-discretionary", 6, 6, 5,
         "type=\"unknown\" value_adding=\"unknown\" discretionary=\"no\""},
    };
    for (const Row& row : rows) {
        // Each row gets its own run, since it creates a flow, a use and a cost record. The record
        // must be filled before the fragment is written.
        Sim_Run run;
        Qx3_Process_Flow* flow = run.flow("Costed");
        Qx3_Uob_Use* use = run.use(*flow, "Work");
        run.give_cost(*use, [&](Qx3_Process_Data& data) {
            data.set_activity_level(row.level);
            data.set_value_class(row.value_class);
            data.set_discretion(row.discretion);
        });
        const std::string text =
            run.fragment([&](Xml_Writers& w) { w.analysis.write_analysis_info(*use); });
        // Only the opening tag is compared, up to the first line end; the distributions inside
        // have their own tests.
        EXPECT_EQ(text.substr(0, text.find('\n')),
                  std::string("          <analysis_info ") + row.attributes + ">")
            << row.name;
        // The value element must be the last child, directly before the closing tag.
        EXPECT_TRUE(text.ends_with("            </value>\n          </analysis_info>\n"))
            << row.name;
    }
}

// A component without cost data writes nothing and gains no record.
TEST(Xml_Stochastic, no_cost_data_writes_nothing_and_makes_nothing) {
    Sim_Run run;
    Qx3_Process_Flow* flow = run.flow("Plain");
    Qx3_Uob_Use* use = run.use(*flow, "Work");
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.analysis.write_analysis_info(*use); }), "");
    // Looked up after the write, so a record that the writer created while reading would be found
    // here.
    const Qx_Ref<Qx_Glossary> record = use->find_value_glossary("@ABC Data");
    EXPECT_FALSE(record);
}

} // namespace
