/*
 * Keeps settings in text files of [section] headers and key=value lines, by default in the user's
 * configuration folder. Nothing is held in memory: each lookup reads the file again through
 * read_lines and sorts its lines with section_of and entry_of, and the first matching entry wins.
 * A write passes write_profile_string, which checks the texts, then write_entry, which changes the
 * list of lines, and write_lines, which replaces the file. Lines that a change does not concern
 * are carried over, so comments and unknown entries survive.
 */
#include "platform/settings/Win_Profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;

// Folds only the letters a to z, whatever the locale: 'a' (97) becomes 'A' (65). Bytes of accented
// letters must match exactly.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fa = static_cast<unsigned char>(a[i]);
        const auto fb = static_cast<unsigned char>(b[i]);
        const auto ua = (fa >= 'a' && fa <= 'z') ? fa - 32 : fa;
        const auto ub = (fb >= 'a' && fb <= 'z') ? fb - 32 : fb;
        if (ua != ub) {
            return false;
        }
    }
    return true;
}

// The result points into the caller's text and is good only as long as that text lives.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The section name of a "[name]" line; false for other lines.
bool section_of(std::string_view line, std::string_view& name) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') {
        return false;
    }
    // Text after the first ']' is ignored, so "[ Main ] old" names the section Main. Callers test
    // for a section first, so a line such as "[x]=1" is a header and not an entry.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return false;
    }
    name = trimmed(line.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line; false for comments and other lines.
bool entry_of(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == ';') {
        return false;
    }
    // The first '=' divides the line, so "a=b=c" has the key a and the value "b=c". A ';' starts a
    // comment only at the front of a line; within a value it is kept.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    key = trimmed(line.substr(0, eq));
    value = trimmed(line.substr(eq + 1));
    return !key.empty();
}

// A file that is missing or cannot be opened gives no lines, just as an empty one does, so a first
// write starts from nothing. Carriage returns are dropped, and a file with Windows line ends is
// written back with plain newlines.
std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool make_folders(const std::string& path) {
    // Starts at 1 to pass over a leading '/'. For /a/b it makes /a, then /a/b; a folder that is
    // already there is no error.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') {
            continue;
        }
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// Writes the lines to a new temporary file beside path and renames it over path, so a
// reader never sees half a file.
bool write_lines(const std::string& path, const std::vector<std::string>& lines) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !make_folders(path.substr(0, slash))) {
        return false;
    }
    // mkstemp writes the chosen name over the X's. The temporary file must lie in the same folder,
    // because rename replaces a file in one step only within one file system.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    bool ok = true;
    const char* p = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        // One write may take only part of the text, so the loop goes on from where it stopped. An
        // interrupted call is repeated; an answer of 0 counts as failure, or the loop could run
        // for ever.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // close stands first so that the descriptor is released even after a failed write. Its result
    // counts too, since some file systems report a write error only there, and the old file must
    // then stay.
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        std::remove(temp.c_str());
    }
    return ok;
}

// size must be at least 1: with 0, size - 1 would wrap to a huge number. "hello" into 4 bytes
// gives "hel" with its closing zero, and the answer 3.
unsigned copy_out(std::string_view text, char* buffer, unsigned size) {
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<unsigned>(n);
}

// Each name ends with a zero and one more zero ends the list. "ab" and "c" in a buffer of 10 fill
// bytes 0 to 5, and the answer is 5, which leaves out the last zero.
unsigned copy_list(const std::vector<std::string>& names, char* buffer, unsigned size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t at = 0;
    for (const std::string& name : names) {
        if (at + name.size() + 2 > size) {
            const std::size_t room = size - 2 - at;
            std::memcpy(buffer + at, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return static_cast<unsigned>(at);
}

// Quotes let a value keep blanks at its ends, which entry_of would otherwise trim. Only one
// matching pair goes, and the length test keeps a lone quote from counting as both ends.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Sets, adds or removes the entry in the file at path; false when it cannot be written.
bool write_entry(const char* section, const char* key, const char* value, const std::string& path) {
    std::vector<std::string> lines = read_lines(path);
    // begin becomes the line of the section's header and end the line of the next header, or the
    // end of the file. begin equal to lines.size() means that the section was not found.
    std::size_t begin = lines.size();
    std::size_t end = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (!section_of(lines[i], name)) {
            continue;
        }
        if (begin != lines.size()) {
            end = i;
            break;
        }
        if (same_name(name, section)) {
            begin = i;
        }
    }
    // Without a key the whole section goes, header included, and value plays no part. Removing
    // what is not there succeeds without touching the file.
    if (key == nullptr) {
        if (begin == lines.size()) {
            return true;
        }
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                    lines.begin() + static_cast<std::ptrdiff_t>(end));
        return write_lines(path, lines);
    }
    if (begin == lines.size()) {
        if (value == nullptr) {
            return true;
        }
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + value);
        return write_lines(path, lines);
    }
    // Steps back over blank lines so that a new entry joins the section's last one. With "[A]",
    // "x=1", a blank and "[B]", end is 3 and the entry goes in at 2, leaving the blank before
    // "[B]". It never goes above the header.
    std::size_t insert_at = end;
    while (insert_at > begin + 1 && trimmed(lines[insert_at - 1]).empty()) {
        --insert_at;
    }
    for (std::size_t i = begin + 1; i < end; ++i) {
        std::string_view k;
        std::string_view v;
        if (entry_of(lines[i], k, v) && same_name(k, key)) {
            if (value == nullptr) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                // The whole line is replaced, so the key takes on the caller's spelling and the
                // spacing around '=' is lost.
                lines[i] = std::string(key) + "=" + value;
            }
            return write_lines(path, lines);
        }
    }
    if (value == nullptr) {
        return true;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
                 std::string(key) + "=" + value);
    return write_lines(path, lines);
}

} // namespace

// A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask; otherwise the folder would depend
// on where the program was started.
std::string settings_folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/vorn";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/vorn";
}

std::string profile_path(const char* file) {
    std::string name = file == nullptr ? "" : file;
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    return settings_folder() + "/" + name;
}

// Names come in file order, and a section that appears twice is listed twice.
std::vector<std::string> profile_sections(const char* file) {
    std::vector<std::string> names;
    for (const std::string& line : read_lines(profile_path(file))) {
        std::string_view name;
        if (section_of(line, name)) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Unlike GetPrivateProfileString this tells a missing entry from an empty one and cuts nothing
// off. value is left as it was when the answer is false.
bool profile_value(const char* section, const char* key, const char* file, std::string& value) {
    if (section == nullptr || key == nullptr) {
        return false;
    }
    bool inside = false;
    for (const std::string& line : read_lines(profile_path(file))) {
        std::string_view name;
        if (section_of(line, name)) {
            inside = same_name(name, section);
            continue;
        }
        std::string_view k;
        std::string_view v;
        if (inside && entry_of(line, k, v) && same_name(k, key)) {
            value = unquoted(v);
            return true;
        }
    }
    return false;
}

// A null section lists the sections and a null key lists the section's keys; otherwise the value
// is copied. An entry that is present but empty gives an empty text, not the default, and trailing
// spaces are taken off a default.
unsigned GetPrivateProfileString(const char* section, const char* key, const char* default_text,
                                 char* buffer, unsigned size, const char* file) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    if (section == nullptr) {
        return copy_list(profile_sections(file), buffer, size);
    }
    const std::vector<std::string> lines = read_lines(profile_path(file));
    std::vector<std::string> keys;
    bool inside = false;
    for (const std::string& line : lines) {
        std::string_view name;
        if (section_of(line, name)) {
            inside = same_name(name, section);
            continue;
        }
        std::string_view k;
        std::string_view v;
        if (!inside || !entry_of(line, k, v)) {
            continue;
        }
        if (key == nullptr) {
            keys.emplace_back(k);
        } else if (same_name(k, key)) {
            return copy_out(unquoted(v), buffer, size);
        }
    }
    if (key == nullptr) {
        return copy_list(keys, buffer, size);
    }
    std::string_view fallback = default_text == nullptr ? "" : default_text;
    while (!fallback.empty() && fallback.back() == ' ') {
        fallback.remove_suffix(1);
    }
    return copy_out(fallback, buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int default_value,
                         const char* file) {
    constexpr unsigned kNumberBuffer = 32;
    char text[kNumberBuffer];
    if (GetPrivateProfileString(section, key, "", text, kNumberBuffer, file) == 0) {
        return default_value;
    }
    // "12abc" gives 12, while "abc" has no leading digits, leaves end at the start and gives the
    // default. An empty value also gives the default.
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text) {
        return default_value;
    }
    // A number too large for int is held at the limit: 99999999999 becomes 2147483647.
    return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

bool profile_text_writable(std::string_view text) {
    constexpr unsigned char first_printable = 0x20;
    constexpr unsigned char delete_char = 0x7F;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, a signed char would make the bytes of UTF-8 letters negative and so
        // refuse them. A newline must be refused because it would start a line of its own, which
        // could read as another entry or section.
        const auto byte = static_cast<unsigned char>(c);
        return byte < first_printable || byte == delete_char;
    });
}

// Folds refused and failed into false; callers that must tell them apart use write_profile_string.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    return write_profile_string(section, key, value, file) == Profile_Write::written;
}

Profile_Write write_profile_string(const char* section, const char* key, const char* value,
                                   const char* file) {
    if (section == nullptr || file == nullptr) {
        return Profile_Write::failed;
    }
    // A null key or value is allowed through, as it asks for a removal. All three texts are
    // checked before the file is read, so a refusal changes nothing.
    for (const char* text : {section, key, value}) {
        if (text != nullptr && !profile_text_writable(text)) {
            return Profile_Write::refused;
        }
    }
    return write_entry(section, key, value, profile_path(file)) ? Profile_Write::written
                                                                : Profile_Write::failed;
}
