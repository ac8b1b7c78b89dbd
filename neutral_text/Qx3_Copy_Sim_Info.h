#pragma once

#include "neutral_text/Qx3_Dump_Qx3.h"

class Qx3_Uob_Use;

// Writes the simulation objects of one process occurrence for the clipboard: the header, an
// "Object Pool" of the objects of the occurrence's elaboration (in the reverse order of their
// occurrences) and the "Object Occurrence List" of that elaboration, whose property lists
// carry the simulation information. An occurrence without an elaboration gives the header
// only. The occurrence stays the caller's.
class Qx3_Copy_Sim_Info : public Qx3_Dump_Qx3 {
public:
    Qx3_Copy_Sim_Info(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status,
                      Qx3_Uob_Use& use);
    ~Qx3_Copy_Sim_Info() override;

protected:
    void write_body() override;

private:
    Qx3_Uob_Use& use_;
};
