#include "neutral_text/Qx3_Import_Info.h"

Qx3_Import_Info::~Qx3_Import_Info() = default;
