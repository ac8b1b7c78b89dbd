#pragma once

#include "bridge/to_plan/Interim_Row.h"
#include "platform/ado/Ado_Err.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fw {

// The interim rows the task steps of the writing pass look things up in, read once at the start
// of the pass (the pass adds planning rows only, so these stay as read). Each lookup answers what
// the query it stands for would answer: rows in the order they were added, the first row where
// that query took the first, numbers and texts compared as the interim tables compare them.
class Task_Lookups {
public:
    struct Link {
        ado::Variant origin_type;
        ado::Variant origin_name;
        ado::Variant origin_num;
    };
    struct Object_Occurrence {
        ado::Variant object;
        ado::Variant resource;
    };

    [[nodiscard]] ado::Status read();

    // Project_ID of the first sent occurrence with this use number, if any.
    const ado::Variant* sent_task(std::int32_t use) const;
    // The links that end at this occurrence number, or at the element of this name.
    const std::vector<const Link*>& links_to(std::int32_t destination) const;
    const std::vector<const Link*>& links_to(const std::string& destination_name) const;
    bool is_junction(const std::string& id) const;
    // The glossary of the first process of this name, if any.
    const ado::Variant* process_glossary(const std::string& name) const;
    // True when a scenario decomposes the occurrence of this use number.
    bool is_decomposed(std::int32_t use) const;
    // The sent object occurrences of the occurrence of this use number.
    const std::vector<Object_Occurrence>& objects_of(std::int32_t use) const;
    // The alias of the first object of this number, if any.
    const std::string* object_alias(std::int32_t object) const;

private:
    [[nodiscard]] ado::Status read_occurrences();
    [[nodiscard]] ado::Status read_links();
    [[nodiscard]] ado::Status read_pools();
    [[nodiscard]] ado::Status read_scenarios_and_objects();

    std::map<std::int64_t, ado::Variant> sent_tasks_;
    std::deque<Link> links_;
    std::map<std::int64_t, std::vector<const Link*>> links_by_number_;
    std::map<std::string, std::vector<const Link*>> links_by_name_;
    std::set<std::string> junction_ids_;
    std::map<std::string, ado::Variant> glossaries_;
    std::set<std::int64_t> decomposed_;
    std::map<std::int64_t, std::vector<Object_Occurrence>> objects_;
    std::map<std::int64_t, std::string> aliases_;
};

// The planning rows the task steps add, through record sets kept open for the pass, so that
// each kind of row prepares its statements once.
class Plan_Rows {
public:
    [[nodiscard]] ado::Status add(std::string_view table, const Interim_Row& row);
    // An MSP_LINKS row with the next LINK_UID (link_type_default leaves LINK_TYPE to the
    // table's default); mark_project sets PROJ_EXT_EDITED on the project's row first.
    [[nodiscard]] ado::Status add_link(std::int32_t predecessor, std::int32_t successor,
                                       int link_type, bool mark_project);
    // Closes every set; the first failure is answered.
    [[nodiscard]] ado::Status close();

private:
    Interim_Row_Adder adder_;
    bool project_marked_ = false;
};

// Walks back from the junction whose ID is `junction_id` through the junctions before it to the
// sent occurrences that precede them, adds an MSP_LINKS row from each to `task` and answers
// their task numbers in `predecessors`, each followed by ","; each junction is walked once.
[[nodiscard]] ado::Status link_predecessors_through_junctions(const Task_Lookups& lookups,
                                                              Plan_Rows& rows,
                                                              const std::string& junction_id,
                                                              std::int32_t task,
                                                              std::string& predecessors);

} // namespace fw
