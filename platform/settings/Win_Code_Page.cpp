/*
 * Looks the code page up in the settings at each call, so an edited value counts without a
 * restart.
 */
#include "platform/settings/Win_Code_Page.h"

#include "platform/settings/Win_Profile.h"

namespace {

constexpr int us_oem_code_page = 437;

} // namespace

unsigned GetOEMCP() {
    const int page = GetPrivateProfileInt("System", "OEMCP", us_oem_code_page, "vorn.ini");
    return page > 0 ? static_cast<unsigned>(page) : us_oem_code_page;
}
