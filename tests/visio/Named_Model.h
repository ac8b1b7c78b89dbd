#pragma once

#include "idef3/Qx3_Project.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// The process flows of a project told by names alone, for comparing a model before and after
// a trip through a drawing, where ids and the numbers handed out may change. Built from the
// model's own lists and nothing of the exchange.
//
// A use is its process's name. A junction is told by its kind and fan and by what it joins:
// "AND sync out [A, B] <- [C]" for a junction after process C that leads to A and B; a
// junction among its neighbours is told by its kind and fan alone. A link is
// "<origin> -> <destination>" with both ends told so.
struct Named_Flow {
    std::multiset<std::string> uses;
    std::multiset<std::string> junctions;
    std::multiset<std::string> links;
    // The numbers the flow shows: each process's number by its name, each junction's label
    // number by how it is told.
    std::map<std::string, std::int32_t> process_numbers;
    std::map<std::string, std::int32_t> junction_numbers;
};

// Every process flow of the project by its name; flows of one name are merged.
std::map<std::string, Named_Flow> name_flows(Qx3_Project& project);
