#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Qx_Component;
class Qx3_Process_Data;
class Xml_Component_Look;
class Xml_Document;

// The cost analysis of a process use and the stoch_function elements of the XML document:
// the cost record's three distributions, and the simulation's distribution texts split into a
// name and parameters.
class Xml_Analysis_Writer {
public:
    Xml_Analysis_Writer(Xml_Document& doc, Xml_Component_Look& look) : doc_(doc), look_(look) {}

    // analysis_info when the component carries an "@ABC Data" record; nothing otherwise (and
    // nothing is made on it).
    void write_analysis_info(Qx_Component& component);
    // The same where the cost record's glossary id was found already (nullopt: no use).
    void write_analysis_info(std::uint32_t component_id, std::optional<std::uint32_t> glossary_id);
    void write_duration(std::int32_t type, const Qx3_Process_Data& data);
    void write_analysis_cost(std::int32_t type, const Qx3_Process_Data& data);
    void write_value(std::int32_t type, const Qx3_Process_Data& data);
    void write_stoch_name(std::int32_t type);
    // One stoch_function element of a simulation distribution text such as "Normal(5, 2, 1)".
    void write_sim_distribution(std::string_view text);
    // A number in the stream's default form: at most six significant digits, "." always.
    static std::string number_text(double value);

private:
    void write_cost_distribution(std::string_view tag, std::int32_t type,
                                 const Qx3_Process_Data& data, int quantity);
    void write_param(int blanks, std::string_view name, std::string_view value);

    Xml_Document& doc_;
    Xml_Component_Look& look_;
};
