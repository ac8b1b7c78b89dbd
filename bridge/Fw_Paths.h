#pragma once

#include <string>

namespace fw {

// The folder Ferrowind's files lie in: the running program's own, unless set (tests point
// it at the build's program folder). "." when the system does not tell.
const std::string& program_folder();
void set_program_folder(std::string folder);

// The template every new interim and target database is copied from: the program folder and
// "/FerrowindTemplate.mdb".
std::string template_database();

} // namespace fw
