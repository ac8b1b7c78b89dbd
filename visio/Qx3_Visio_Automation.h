#pragma once

#include <string>

namespace visio {
class Application;
}

// Finding, testing and attaching to the drawing program before a Visio exchange.

// The registry key whose default value names the drawing program's registered server file.
inline constexpr const char* visio_server_key =
    "CLSID\\{00021a03-0000-0000-c000-000000000046}\\InprocServer32";
// The only version the exchange accepts.
inline constexpr const char* supported_visio_version = "6.0";

// True when the registered server file (the default value of visio_server_key under the
// classes root) exists; no key or value counts as an empty path.
bool is_visio_installed();

// The drawing automation is built into this program, so the program is its own registered
// server: writes program_path as the default value of visio_server_key when the value is
// missing or names another file. True when the stored value is right afterwards; an empty
// path writes nothing.
bool register_visio_server(const std::string& program_path);

enum class Visio_Attach { none, attached, started };

// Takes the running application, else starts one; says which. An application this call
// started is the caller's to quit when it gives up; one it attached to is never quit.
Visio_Attach connect_to_visio(visio::Application& out);

// Attaches as connect_to_visio does and reads the version (its first 51 characters); true only
// for "6.0". Quits the application only when this call started it.
bool is_visio_version_supported();

// The project's default stencil "Kalvex.vss" in the folder of the running program.
std::string kalvex_stencil_path();

// The folder of the running program with its trailing '/', where the default stencil and the
// default map files live. Tests put another folder in its place; an empty one restores it.
std::string visio_program_folder();
void set_visio_program_folder(std::string folder);
