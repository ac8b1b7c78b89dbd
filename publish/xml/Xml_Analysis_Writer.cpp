// The cost analysis of a process use and the stoch_function elements of the XML document: the
// cost record's three distributions, and the simulation's distribution texts split into a name
// and parameters.
#include "publish/xml/Xml_Analysis_Writer.h"

#include "costing/Qx3_ABC_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "model/Qx_Component.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "publish/xml/Xml_Component_Look.h"
#include "publish/xml/Xml_Document.h"
#include "simulation/records/Sim_Distribution.h"

#include <array>
#include <charconv>
#include <span>
#include <system_error>

namespace {

constexpr int significant_digits = 6;
constexpr const char* stream_parameter = "stream";

struct Cost_Kind {
    const char* name;
    std::array<const char*, 4> parameters;
};

// By cost distribution type 0 to 5; the discrete values are unnamed parameters.
constexpr std::array<Cost_Kind, 6> cost_kinds = {{
    {"Constant", {"value"}},
    {"Discrete", {}},
    {"Exponential", {"lambda", "min", "max"}},
    {"Normal", {"mean", "stddev", "min", "max"}},
    {"Triangle", {"mode", "ll", "ul"}},
    {"Uniform", {"ll", "ul"}},
}};

// By simulation distribution kind 0 to 14, argument by argument; the last argument is always
// the random-number stream.
constexpr std::array<std::array<const char*, 4>, user_defined_distribution> sim_parameters = {{
    {},
    {"prob_of_success", "num_of_trials"},
    {"min", "max"},
    {"mean"},
    {"shape", "scale"},
    {"mean", "k_value"},
    {"shape", "scale"},
    {"mean", "stddev"},
    {"mean"},
    {"mean", "stddev"},
    {},
    {"mean", "stddev", "min", "max"},
    {"min", "mode", "max"},
    {"min", "max"},
    {"shape", "scale"},
}};

const char* type_word(std::int32_t code) {
    switch (code) {
    case Qx3_Process_Data::primary:
        return "primary";
    case Qx3_Process_Data::secondary:
        return "secondary";
    default:
        return "unknown";
    }
}

const char* yes_no_word(std::int32_t code, std::int32_t yes, std::int32_t no) {
    if (code == yes) {
        return "yes";
    }
    return code == no ? "no" : "unknown";
}

bool is_cost_type(std::int32_t type) {
    return type >= 0 && type < static_cast<std::int32_t>(cost_kinds.size());
}

// The parameter values of a cost distribution, in the order of its names.
std::array<double, 4> cost_parameters(std::int32_t type, const Qx3_Dist_Params& p) {
    switch (type) {
    case dist_constant:
        return {p.constant};
    case dist_exponential:
        return {p.exp_lambda, p.exp_minimum, p.exp_maximum};
    case dist_normal:
        return {p.normal_mean, p.normal_std_dev, p.normal_minimum, p.normal_maximum};
    case dist_triangle:
        return {p.triang_mode, p.triang_lower, p.triang_upper};
    case dist_uniform:
        return {p.uniform_lower, p.uniform_upper};
    default:
        return {};
    }
}

} // namespace

std::string Xml_Analysis_Writer::number_text(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::general, significant_digits);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void Xml_Analysis_Writer::write_param(int blanks, std::string_view name, std::string_view value) {
    doc_.at(blanks) << "<param ";
    if (!name.empty()) {
        doc_.out() << "name=\"" << name << "\" ";
    }
    doc_.out() << "value=\"" << value << "\"/>\n";
}

void Xml_Analysis_Writer::write_analysis_info(Qx_Component& component) {
    // The record is read only where it exists: the model's reader would make an empty one.
    Qx_Property_Mixin* mixin = Qx3_ABC_Data::property_mixin_of(&component);
    if (mixin == nullptr) {
        return;
    }
    write_analysis_info(component.id(), look_.use_glossary_id(*mixin, Qx3_ABC_Data::property_name));
}

void Xml_Analysis_Writer::write_analysis_info(std::uint32_t component_id,
                                              std::optional<std::uint32_t> glossary_id) {
    if (!glossary_id || *glossary_id == 0) {
        return;
    }
    const std::optional<std::string> text = look_.look_at_glossary_text(*glossary_id);
    if (!text) {
        return;
    }
    Qx3_Process_Data data(component_id);
    data.read_from_text(*text);
    doc_.at(10) << "<analysis_info type=\"" << type_word(data.activity_level())
                << "\" value_adding=\""
                << yes_no_word(data.value_class(), Qx3_Process_Data::value_adding,
                               Qx3_Process_Data::non_value_adding)
                << "\" discretionary=\""
                << yes_no_word(data.discretion(), Qx3_Process_Data::discretionary,
                               Qx3_Process_Data::non_discretionary)
                << "\">\n";
    write_duration(data.kind(quantity_time), data);
    write_analysis_cost(data.kind(quantity_cost), data);
    write_value(data.kind(quantity_value), data);
    doc_.at(10) << "</analysis_info>\n";
}

void Xml_Analysis_Writer::write_duration(std::int32_t type, const Qx3_Process_Data& data) {
    write_cost_distribution("duration", type, data, quantity_time);
}

void Xml_Analysis_Writer::write_analysis_cost(std::int32_t type, const Qx3_Process_Data& data) {
    write_cost_distribution("analysis_cost", type, data, quantity_cost);
}

void Xml_Analysis_Writer::write_value(std::int32_t type, const Qx3_Process_Data& data) {
    write_cost_distribution("value", type, data, quantity_value);
}

void Xml_Analysis_Writer::write_stoch_name(std::int32_t type) {
    doc_.at(16) << "<stoch_name>" << (is_cost_type(type) ? cost_kinds[type].name : "")
                << "</stoch_name>\n";
}

void Xml_Analysis_Writer::write_cost_distribution(std::string_view tag, std::int32_t type,
                                                  const Qx3_Process_Data& data, int quantity) {
    const auto q = static_cast<Qx3_Quantity>(quantity);
    doc_.at(12) << "<" << tag << ">\n";
    doc_.at(14) << "<stoch_function>\n";
    write_stoch_name(type);
    if (type == dist_discrete) {
        for (const double value : data.discrete_values(q)) {
            write_param(16, {}, number_text(value));
        }
    } else if (is_cost_type(type)) {
        const std::array<double, 4> values = cost_parameters(type, data.params(q));
        const std::array<const char*, 4>& names = cost_kinds[type].parameters;
        for (std::size_t i = 0; i < names.size() && names[i] != nullptr; ++i) {
            write_param(16, names[i], number_text(values[i]));
        }
    }
    doc_.at(14) << "</stoch_function>\n";
    doc_.at(12) << "</" << tag << ">\n";
}

// The stoch_function element stands at 12 blanks whatever holds it. Its name is the text
// before the first "(" (a text beginning with "(" has none); the arguments are the pieces
// after it up to the first ")" (or the end), split at commas. Named by the kind, the last one
// as the stream; a user-defined function's arguments are all unnamed.
void Xml_Analysis_Writer::write_sim_distribution(std::string_view text) {
    doc_.at(12) << "<stoch_function>\n";
    const std::size_t open = text.find('(');
    const bool has_arguments = open != std::string_view::npos && open > 0;
    if (has_arguments) {
        doc_.at(14) << "<stoch_name>" << Xml_Document::markup_safe(text.substr(0, open))
                    << "</stoch_name>\n";
    }
    const int kind = parse_distribution_kind(std::string(text).c_str());
    if (kind == constant_distribution) {
        doc_.at(14) << "<stoch_name>Constant</stoch_name>\n";
        write_param(14, "value", Xml_Document::markup_safe(text));
    }
    if (has_arguments && kind >= 0) {
        const bool named = kind < user_defined_distribution;
        std::span<const char* const> names;
        if (named) {
            names = sim_parameters[static_cast<std::size_t>(kind)];
        }
        std::size_t start = open + 1;
        for (std::size_t position = 0;; ++position) {
            const std::size_t comma = text.find(',', start);
            if (comma == std::string_view::npos) {
                break;
            }
            const char* name = position < names.size() ? names[position] : nullptr;
            write_param(14, name != nullptr ? name : "",
                        Xml_Document::markup_safe(text.substr(start, comma - start)));
            start = comma + 1;
        }
        // A ")" standing before the last comma does not end the last argument.
        const std::size_t close = text.find(')', start);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        write_param(14, named ? stream_parameter : "",
                    Xml_Document::markup_safe(text.substr(start, end - start)));
    }
    doc_.out() << "            </stoch_function>\n";
}
