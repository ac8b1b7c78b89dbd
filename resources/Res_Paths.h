#pragma once

#include <string>

// The folder that holds help pages and image files: $KX_RESOURCE_DIR when set, else the
// resource folder of the source tree the program was built from. No trailing slash.
std::string res_folder();

// The help page of a help context: <resource folder>/help/<context>.html.
std::string res_help_page(unsigned context);
