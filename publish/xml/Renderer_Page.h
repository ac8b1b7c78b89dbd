#pragma once

#include <string>
#include <string_view>

// The page that shows an XML document of a project in the renderer applet ("Renderer.jar",
// class RendererContainer, shipped beside the program and copied beside the document). The
// page names the document by its file name, without folder, as the applet's XMLFILE
// parameter.
//
// The name is a user's text: it reaches the page escaped for HTML and then for the script
// string that writes the applet's markup, so no name can end the string, the attribute or the
// script. The plug-in addresses are relative to the page's own folder, so opening the page
// fetches no code from anywhere else.

// The markup of the whole page, lines ending in CR LF.
std::string renderer_page_text(std::string_view xml_file_name);

// The name as an HTML attribute value (& < > " ' as references), then as the contents of a
// double-quoted script string (backslash and control characters escaped).
std::string renderer_page_name(std::string_view xml_file_name);

// Creates or replaces the page at path; false when it could not be written whole.
[[nodiscard]] bool write_renderer_page(const std::string& path, std::string_view xml_file_name);
