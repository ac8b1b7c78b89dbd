#pragma once

#include "model/W_TArray.h"

#include <cstdint>

class Qx_Component;
class Qx3_Project;

// The reference numbers that repeat among the UOBs, among the junctions and among the
// process-flow links of a project, found right after an import for the "Resolve ID
// Conflicts" dialog. It only finds and lists; the project is not changed.
//
// conflict_ids: for each repeated number of a kind, in the order its first holder comes in
// that kind's list, the later holders in list order and then the first one; UOBs, then
// junctions, then links. representative_ids: the first id of conflict_ids for each repeated
// number of each kind.
class Id_Conflict_Status {
public:
    explicit Id_Conflict_Status(Qx3_Project& project);
    Id_Conflict_Status(const Id_Conflict_Status&) = delete;
    Id_Conflict_Status& operator=(const Id_Conflict_Status&) = delete;
    virtual ~Id_Conflict_Status();

    // The number shown for a UOB, a junction or a link; 0 for anything else.
    static std::int32_t reference_number(const Qx_Component& component);

    const Id_Array& conflict_ids() const { return conflict_ids_; }
    const Id_Array& representative_ids() const { return representative_ids_; }

private:
    // Adds the holders of each number repeated among items to conflict_ids.
    template <class List> void scan(const List& items);
    void choose_representatives();

    Qx3_Project* project_;
    Id_Array conflict_ids_{1, 10, 0};
    Id_Array scratch_ids_{1, 10, 0};
    Id_Array representative_ids_{1, 10, 0};
};
