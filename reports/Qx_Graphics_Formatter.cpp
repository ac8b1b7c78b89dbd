/*
 * Anchors the abstract drawing sink's virtual destructor in one translation unit.
 */
#include "reports/Qx_Graphics_Formatter.h"

Qx_Graphics_Formatter::~Qx_Graphics_Formatter() = default;
