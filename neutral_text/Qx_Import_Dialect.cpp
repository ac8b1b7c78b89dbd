/*
 * Reads a sibling tool's neutral text through one shared section dispatcher and a small table per
 * tool. read_section() looks at the source's current line, tries the table that the concrete class
 * returns and then the shared sections, and hands a match to the text source, which does the
 * reading. The concrete classes keep no state of their own: each gives a header text and a view of
 * a constant table.
 */
#include "neutral_text/Qx_Import_Dialect.h"

#include "model/Qx_Pool.h"
#include "model/Qx_Project.h"

#include <array>

namespace {

// Each row holds the words that open the section, the word that opens an item, and the title.
// Matching is by prefix in row order, so a keyword that begins with another row's keyword must
// stand before it.
constexpr std::array<Qx_Foreign_Pool, 2> qx0_pools{{
    {"Activity Pool", "Activity", "Activity Pool"},
    {"Concept Pool", "Concept", "Concept Pool"},
}};
constexpr std::array<Qx_Foreign_Pool, 2> qx1_pools{{
    {"Entity Pool", "Entity", "Entity Pool"},
    {"Attribute Pool", "Attribute", "Attribute Pool"},
}};
constexpr std::array<Qx_Foreign_Pool, 3> qx3_pools{{
    {"Process Pool", "Process", "Process Pool"},
    {"Object Pool", "Object", "Object Pool"},
    {"State Pool", "State", "State Pool"},
}};
// The second row's title differs from its keyword: the text is matched on "Behavior Pool", while
// "Generic Feature Pool" is passed on as the title.
constexpr std::array<Qx_Foreign_Pool, 3> qx4_pools{{
    {"Class Pool", "Class", "Class Pool"},
    {"Behavior Pool", "Behavior", "Generic Feature Pool"},
    {"Defined Type Pool", "Defined Type", "Defined Type Pool"},
}};
constexpr std::array<Qx_Foreign_Pool, 3> zent_pools{{
    {"Element Pool", "Element", "Element Pool"},
    {"Attribute Pool", "Attribute", "Attribute Pool"},
    {"Rule Pool", "Rule", "Rule Pool"},
}};

} // namespace

Qx_Import_Dialect::~Qx_Import_Dialect() = default;

int Qx_Import_Dialect::read() {
    return read_text(format_name());
}

void Qx_Import_Dialect::read_section() {
    Qx_Text_Source& text = source();
    if (text.current_line().empty()) {
        return;
    }
    // The first matching row ends the call, so a dialect's row would win over a shared section
    // with the same opening words. With qx3_pools, a line starting "State Pool" calls
    // read_unknown_pool("State", "State Pool", "State Pool").
    for (const Qx_Foreign_Pool& pool : foreign_pools()) {
        if (text.starts_with(pool.pool_keyword)) {
            text.read_unknown_pool(pool.item_keyword, pool.pool_keyword, pool.title);
            return;
        }
    }
    if (text.starts_with("Source Pool")) {
        // The pool, its pairs and its names must be of the same kind, or numbers from this section
        // would be recorded among another pool's ids.
        text.read_pool(project().source_pool(), text.pairs(Qx_Pool_Kind::source), "Source",
                       "Source Pool", text.names(Qx_Pool_Kind::source), "Source Pool");
    } else if (text.starts_with("Note Pool")) {
        text.read_pool(project().note_pool(), text.pairs(Qx_Pool_Kind::note), "Note", "Note Pool",
                       text.names(Qx_Pool_Kind::note), "Note Pool");
    } else if (text.starts_with("Unknown Pool")) {
        text.read_unknown_pool("Unknown", "Unknown Pool", "Unknown Pool");
    } else if (text.starts_with("Project Summary")) {
        text.read_project_summary();
    }
}

Qx_Import_Qx0::~Qx_Import_Qx0() = default;
std::string_view Qx_Import_Qx0::format_name() const {
    return "Qx0 Neutral Text";
}
// The span views an array of static lifetime, so it stays valid after the return.
std::span<const Qx_Foreign_Pool> Qx_Import_Qx0::foreign_pools() const {
    return qx0_pools;
}

Qx_Import_Qx1::~Qx_Import_Qx1() = default;
std::string_view Qx_Import_Qx1::format_name() const {
    return "Brivon Neutral Text";
}
std::span<const Qx_Foreign_Pool> Qx_Import_Qx1::foreign_pools() const {
    return qx1_pools;
}

Qx_Import_Qx3::~Qx_Import_Qx3() = default;
std::string_view Qx_Import_Qx3::format_name() const {
    return "Tellum Neutral Text";
}
std::span<const Qx_Foreign_Pool> Qx_Import_Qx3::foreign_pools() const {
    return qx3_pools;
}

Qx_Import_Qx4::~Qx_Import_Qx4() = default;
std::string_view Qx_Import_Qx4::format_name() const {
    return "Qx4 Neutral Text";
}
std::span<const Qx_Foreign_Pool> Qx_Import_Qx4::foreign_pools() const {
    return qx4_pools;
}

Qx_Import_Zent::~Qx_Import_Zent() = default;
std::string_view Qx_Import_Zent::format_name() const {
    return "Zent Neutral Text";
}
std::span<const Qx_Foreign_Pool> Qx_Import_Zent::foreign_pools() const {
    return zent_pools;
}
