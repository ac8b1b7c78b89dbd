#include "model/Qx_Import_Info.h"

Qx_Import_Info::~Qx_Import_Info() = default;
