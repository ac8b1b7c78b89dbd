#pragma once

#include <string>

// The document type of project files as the registry stand-in keeps it, so that other
// programs (the planning bridge) can start this one on a file: the default value of
// "Kalvex7\shell\open\command" under the classes root is "<program path> %1".
inline constexpr const char* document_type_key = "Kalvex7\\shell\\open\\command";

// Writes the command when it is missing or names another program; true when the stored
// value is right afterwards.
bool register_document_type(const std::string& program_path);
