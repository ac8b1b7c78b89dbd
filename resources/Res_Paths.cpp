/*
 * Picks the resource folder anew on each call and builds help page paths under it.
 */
#include "resources/Res_Paths.h"

#include <cstdlib>

std::string res_folder() {
    const char* env = std::getenv("KX_RESOURCE_DIR");
    // A variable set to nothing counts as unset; otherwise paths would start at the root.
    if (env != nullptr && env[0] != '\0') {
        return env;
    }
    return KX_RESOURCE_SOURCE_DIR;
}

std::string res_help_page(unsigned context) {
    return res_folder() + "/help/" + std::to_string(context) + ".html";
}
