#pragma once

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "tests/fuzz/Record_Readers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Every reader of the IDEF3 project file's own records (pool items, diagrams, elements, links,
// elaborations, object uses, pools) and of its header, for the fuzz target and the
// mutated-record corpus test.
namespace idef3_record_readers {

inline const std::vector<record_readers::Reader>& all() {
    using record_readers::reader_of;
    static const std::vector<record_readers::Reader> readers = {
        reader_of<Qx3_UOB>(),
        reader_of<Qx3_Object>(),
        reader_of<Qx3_State>(),
        reader_of<Qx3_Fact>(),
        reader_of<Qx3_Process_Flow>(),
        reader_of<Qx3_OSTN>(),
        reader_of<Qx3_Uob_Use>(),
        reader_of<Qx3_State_Use>(),
        reader_of<Qx3_Junction>(),
        reader_of<Qx3_PF_Link>(),
        reader_of<Qx3_Transition_Arc>(),
        reader_of<Qx3_Referent>(),
        reader_of<Qx3_Elab>(),
        reader_of<Qx3_Object_Use>(),
        reader_of<Qx3_Note>(),
        reader_of<Qx3_UOB_Pool>(),
        reader_of<Qx3_Object_Pool>(),
        reader_of<Qx3_Obj_State_Pool>(),
        reader_of<Qx3_Fact_Pool>(),
    };
    return readers;
}

// Whether the peeks of a few fields (a glossary's text, a property use's name and value,
// whether an elaboration has relations) find in record what full reads of those classes do, its
// header made the class's.
inline bool peeks_agree(Qx_Project& project, std::span<const std::uint8_t> record) {
    const std::vector<std::uint8_t> as_glossary =
        record_readers::stamped(project, Qx_Glossary::type_name, record);
    if (!record_readers::glossary_peek_agrees(project, as_glossary) ||
        !record_readers::use_peek_agrees(
            project, record_readers::stamped(project, Qx_Property_Use::type_name, record))) {
        return false;
    }
    const std::vector<std::uint8_t> bytes =
        record_readers::stamped(project, Qx3_Elab::type_name, record);
    Qx3_Elab elaboration(&project, record_readers::record_id);
    const bool read = elaboration.read_record_bytes(bytes) == Qx_Status::no_error;
    const std::optional<bool> has_relations =
        Qx_Component::check_header(bytes, Qx3_Elab::type_name, project) == Qx_Status::no_error
            ? Qx3_Elab::record_has_relations(bytes)
            : std::nullopt;
    if (read != has_relations.has_value()) {
        return false;
    }
    return !read || *has_relations == (elaboration.object_use_ids().used() > 0 ||
                                       elaboration.fact_ids().used() > 0 ||
                                       elaboration.constraint_ids().used() > 0);
}

// An IDEF3 project whose header check the test may call.
class Header_Probe : public Qx3_Project {
public:
    using Qx3_Project::check_header;
    using Qx3_Project::Qx3_Project;
};

// Reads record as the header of a fresh IDEF3 project; the status it answers.
inline Qx_Status read_as_header(std::span<const std::uint8_t> record) {
    Qx_Status status = Qx_Status::no_error;
    Header_Probe project(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return status;
    }
    return project.check_header(record);
}

} // namespace idef3_record_readers
