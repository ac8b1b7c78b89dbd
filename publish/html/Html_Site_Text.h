#pragma once

#include <string>
#include <string_view>

// How texts from the model and the options go into the pages of the HTML site, so that no
// model text can close an attribute, open a tag or start a script. A text that holds none of
// the characters named is answered exactly as given.

// Element text and quoted attribute values: "&", "<", ">" and the double quote become
// "&amp;", "&lt;", "&gt;" and "&quot;".
std::string html_text(std::string_view text);

// An unquoted HREF value (a URL line, an e-mail address): blanks and other white space and
// control characters, both quotes, "<", ">" and "`" are percent-encoded (a blank is "%20"),
// so the value cannot end early; then "&" becomes "&amp;". A "%" already in the text stays,
// as it may be part of an encoding.
std::string href_value(std::string_view url);

// The unquoted HREF value of a file name relative to the page: as href_value, and "%", "#"
// and "?" are encoded too, because in a file name they are letters, not URL syntax.
std::string href_file_name(std::string_view name);
