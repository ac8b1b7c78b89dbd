/*
 * Keeps one non-owning, process-wide pointer to the strategy, set and read by the two free
 * functions; the default make_application makes nothing.
 */
#include "shell/UI_Specific_Support.h"

#include "shell/Qx_Interface.h"

namespace {

UI_Specific_Support* published_support = nullptr;

} // namespace

std::unique_ptr<Qx_Interface> UI_Specific_Support::make_application() {
    return nullptr;
}

UI_Specific_Support* specific_support() {
    return published_support;
}

void set_specific_support(UI_Specific_Support* support) {
    published_support = support;
}
