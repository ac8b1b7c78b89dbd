#include "neutral_text/Qx3_Import_Qx3.h"

#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"

Qx3_Import_Qx3::Qx3_Import_Qx3(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                               Qx3_Import_Info& session)
    : Qx_Import_Text(project, in, status, session), project3_(project), session_(session) {}

Qx3_Import_Qx3::~Qx3_Import_Qx3() = default;

int Qx3_Import_Qx3::read() {
    return 0;
}
void Qx3_Import_Qx3::read_section() {}
bool Qx3_Import_Qx3::check_version() {
    return true;
}
void Qx3_Import_Qx3::read_item_key(Qx_Named_Component& /*component*/) {}
void Qx3_Import_Qx3::after_name_lists() {}
void Qx3_Import_Qx3::read_elaboration(Qx3_Elab* /*elaboration*/) {}
void Qx3_Import_Qx3::read_elab_object_list(Qx3_Elab& /*elaboration*/) {}
void Qx3_Import_Qx3::read_object_occurrence_list(Qx3_Elab& /*elaboration*/) {}
void Qx3_Import_Qx3::read_elab_fact_list(Qx3_Elab& /*elaboration*/) {}
void Qx3_Import_Qx3::read_elab_constraint_list(Qx3_Elab& /*elaboration*/) {}
void Qx3_Import_Qx3::read_object_type(Qx3_Object& /*object*/) {}
void Qx3_Import_Qx3::read_state_constraints(Qx3_State& /*state*/, std::string_view /*k*/) {}
void Qx3_Import_Qx3::read_object_occurrence_keys(Qx3_Object_Use& /*use*/) {}
