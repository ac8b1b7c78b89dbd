#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "visio/Qx3_Vs_Doc.h"

#include <cstdint>
#include <memory>
#include <string>

class Memory_Store;

// A project as text, by names: the pools in pool order, then each process flow and OSTN with
// its elements sorted: uses by process name, junctions as J<fan><type>, referents as
// R<type>><what it references>[@<what it is attached to>], links as origin>destination.
// What a drawing cannot carry back can be left out: a referent's target (its kind and
// attachment stay), GoTo referents that reference another diagram, and flows without uses.
struct Describe_Options {
    bool referent_targets = true;
    bool gotos_to_diagrams = true;
    bool flows_without_uses = true;
};
std::string describe_pools(Qx3_Project& project);
std::string describe_diagrams(Qx3_Project& project, const Describe_Options& options = {});

// Hand-made drawing data: one page at a time, each element record in one call.
class Vs_Page_Builder {
public:
    Vs_Page_Builder(Qx3_Vs_Doc& doc, const char* name, std::int32_t number);

    Vs_Page_Builder& uob(std::int32_t number, const char* text);
    Vs_Page_Builder& state(std::int32_t number, const char* text);
    Vs_Page_Builder& junction(std::int32_t number, std::int32_t kind, std::int32_t fan_out);
    // A referent of that kind pointing at target_number (resolved when it names an element
    // of the page), with its target kind and name.
    Vs_Page_Builder& referent(std::int32_t number, std::int32_t kind, std::int32_t target_kind,
                              std::int32_t target_number, const char* target_name,
                              std::uint8_t resolved, std::int32_t attached_to = 0);
    Vs_Page_Builder& link(std::int32_t number, std::int32_t from, std::int32_t to,
                          std::int32_t attachment = 0);

private:
    Qx3_Vs_Diagram& page_;
};

// An IDEF3 project in memory, the import info and job status of one run, and the run itself.
struct Visio_Import_Run {
    Visio_Import_Run();
    ~Visio_Import_Run();

    // Runs an importer over doc with the name-conflict option (0 rename, 1 combine, 3 display
    // conflicts); abort_before stops the run when that step is reached (0: never).
    void import(Qx3_Vs_Doc& doc, std::int32_t option, int abort_before = 0);

    // describe_pools then describe_diagrams.
    std::string describe();
    // The messages as "code:line" in order.
    std::string messages() const;

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    Qx3_Import_Info info;
    Qx_Job_Status status;
};
