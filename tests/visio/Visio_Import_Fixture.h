#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "visio/Qx3_Vs_Doc.h"

#include <cstdint>
#include <memory>
#include <string>

class Memory_Store;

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

    // The project as text: pools, then each process flow and OSTN with its elements, all by
    // name. Elements of a flow: uses by process name, junctions as J<fan><type>, referents as
    // R<type>><what it references>[@<what it is attached to>], links as origin>destination.
    std::string describe();
    // The messages as "code:line" in order.
    std::string messages() const;

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    Qx3_Import_Info info;
    Qx_Job_Status status;
};
