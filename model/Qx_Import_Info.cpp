#include "model/Qx_Import_Info.h"

Qx_Import_Info::~Qx_Import_Info() = default;

void Qx_Import_Info::release_components() {
    changed_descriptions.clear();
    unknowns.clear();
}
