/*
 * Builds the page as one string in memory and then hands it to the file helper, so the text exists
 * in full before the disk is touched. The applet's markup is not plain HTML in the page but the
 * argument of a document.write call, which lets the script put in sizes taken from the screen. For
 * that reason the markup quotes its attributes with single quotes, and the document's name is
 * escaped for both layers.
 */
#include "publish/xml/Renderer_Page.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Markup_Escape.h"
#include "platform/common/Staged_File.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr const char* line_end = "\r\n";
// The plug-in's installers, looked for beside the page.
constexpr const char* plugin_cabinet = "plugin/jinstall-13-win32.cab";
constexpr const char* plugin_install_page = "plugin/plugin-install.html";
constexpr unsigned char first_printable = 0x20;

// The site's escape of model text, and the apostrophe too: the page puts the name inside
// single-quoted attributes.
std::string html_escaped(std::string_view text) {
    Qx_Markup_Escape how = markup_escape::html;
    how.apostrophe = "&#39;";
    return escaped_markup(text, how);
}

std::string script_string_escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass as a control
        // character and be escaped wrongly.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < first_printable) {
            // Room for backslash, x, two digits and the terminator; a tab becomes \x09.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(byte));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string renderer_page_name(std::string_view xml_file_name) {
    // The browser undoes the script string first and the HTML second, so the escapes are applied
    // the other way round.
    return script_string_escaped(html_escaped(xml_file_name));
}

std::string renderer_page_text(std::string_view xml_file_name) {
    const std::string name = renderer_page_name(xml_file_name);
    std::string markup;
    // The double quotes around awidth and aheight end the script string and reopen it, joining in
    // the variables declared by the page's script. A 1920 by 1080 screen gives 1843.2 by 799.2.
    markup += "<OBJECT classid='clsid:8AD9C840-044E-11D1-B3E9-00805F499D93' WIDTH = \"+awidth+\" "
              "HEIGHT = \"+aheight+\" codebase='";
    markup += plugin_cabinet;
    markup += "#Version=1,3,0,0'>";
    markup += " <PARAM NAME = CODE VALUE = RendererContainer > <PARAM NAME = ARCHIVE VALUE = "
              "Renderer.jar >";
    markup += " <PARAM NAME='type' VALUE='application/x-java-applet;version=1.3'> <PARAM "
              "NAME='scriptable' VALUE='false'>";
    markup += " <PARAM NAME = XMLFILE VALUE  = '" + name + "'>";
    markup += " <COMMENT> <EMBED type='application/x-java-applet;version=1.3' CODE = "
              "RendererContainer ARCHIVE='Renderer.jar' WIDTH = \"+awidth+\" HEIGHT = "
              "\"+aheight+\" XMLFILE = '" +
              name + "'  scriptable=false pluginspage='";
    markup += plugin_install_page;
    markup += "'><NOEMBED></NOEMBED></EMBED></COMMENT></OBJECT>";

    std::string page;
    for (const char* line :
         {"<HTML>", "<HEAD>", "<TITLE>XML/IDEF3 RENDERER VERSION 2.0, VORN </TITLE>", "</HEAD>",
          "<BODY BGCOLOR=\"#ffffff\" LINK=\"#000099\">", "", "<SCRIPT>",
          "var awidth=screen.width*0.96;", "var aheight=screen.height*0.74;"}) {
        page += line;
        page += line_end;
    }
    page += "document.write(\"" + markup + "\");";
    page += line_end;
    for (const char* line : {"</SCRIPT>", "</BODY>", "</HTML>"}) {
        page += line;
        page += line_end;
    }
    return page;
}

bool write_renderer_page(const std::string& path, std::string_view xml_file_name) {
    return write_file_replacing(path, renderer_page_text(xml_file_name), folder_of(path)) == 0;
}
