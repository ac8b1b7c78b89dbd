#pragma once

#include <string>
#include <string_view>

namespace visio {

struct Document_Data;

// Reads an XML drawing file (drawing or stencil) as the writer writes it. The file comes from
// outside: no DTD is loaded and no entity expanded (a DOCTYPE is refused); every id, index,
// count and number is checked; a shape naming a missing master, a connect naming a missing
// shape or connection point, and duplicate ids are refused. On a refusal out is untouched,
// and reason names the place ("<place> line <n>: ...").
[[nodiscard]] int read_drawing_bytes(std::string_view bytes, std::string_view place,
                                     Document_Data& out, std::string& reason);
[[nodiscard]] int read_drawing_file(const std::string& path, Document_Data& out,
                                    std::string& reason);
// The file's bytes as read_drawing_file takes them, refused as it refuses them (a file that
// cannot be opened, or one too large), with reason naming the file.
[[nodiscard]] int read_drawing_file_bytes(const std::string& path, std::string& bytes,
                                          std::string& reason);

} // namespace visio
