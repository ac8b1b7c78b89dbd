/*
 * Shared helpers for the record tests: they turn records into text and back through string
 * streams, load expected texts from the fixture folder, and build the element facts that a record
 * is made from. Symbols_Option changes a shared user option for the length of a scope.
 */
#pragma once

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "simulation/records/Sim_Machine.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace sim_test {

// Sets the "Use IDEF3 Symbols" option for one test and puts the old value back.
class Symbols_Option {
public:
    // The old value is saved by the initializer, which runs before the body overwrites the option.
    // Copying is ruled out because a second object would put the value back again at its own,
    // later or earlier, end.
    explicit Symbols_Option(bool on) : old_(options().use_idef3_symbols) {
        options().use_idef3_symbols = on ? 1 : 0;
    }
    Symbols_Option(const Symbols_Option&) = delete;
    Symbols_Option& operator=(const Symbols_Option&) = delete;
    ~Symbols_Option() { options().use_idef3_symbols = old_; }

private:
    static UI3_Sim_Options& options() { return user_options().sim_options(); }
    std::int32_t old_;
};

// A file that cannot be opened gives an empty string and no error, so a wrong folder shows up as a
// failed comparison. Binary mode keeps the line ends exactly as stored.
inline std::string fixture(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    std::ifstream in(std::string(folder != nullptr ? folder : "tests/fixtures") + "/simulation/" +
                         name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class R> std::string text_of(const R& record) {
    std::ostringstream out;
    record.write_text(out);
    return out.str();
}

template <class R> void read_into(R& record, const std::string& text) {
    std::istringstream in(text);
    record.read_text(in);
}

// A junction of the given type and fan, label J<number>, with branch_count branches.
inline Sim_Element_Facts junction_facts(int number, std::int32_t type, std::int32_t fan_out,
                                        std::int32_t branch_count) {
    Sim_Element_Facts facts;
    // Junction 7 gets the id 107, which keeps junctions apart from the default id 50 of
    // element_named.
    facts.id = 100 + static_cast<std::uint32_t>(number);
    facts.name = "J" + std::to_string(number);
    facts.is_junction = true;
    facts.junction_type = type;
    facts.fan_out = fan_out;
    facts.branch_count = branch_count;
    return facts;
}

inline Sim_Element_Facts element_named(const std::string& name, std::uint32_t id = 50) {
    Sim_Element_Facts facts;
    facts.id = id;
    facts.name = name;
    return facts;
}

} // namespace sim_test
