/*
 * Writes and reads the text files that pair stencil masters with element kinds, and supplies the
 * starting paths and pairs. Both writers share one routine that builds the complete text in memory
 * before handing it to the file helper. The two checking readers take the option and stencil lines
 * first, through a common head check, and then walk the remaining lines; they differ in what a
 * pair line becomes, a stored line for import or a master name in a kind's slot for export. The
 * stencil path goes into the options only after that walk. The quick reader skips the head check.
 */
#include "visio/Visio_Import_Map.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_Visio_Options.h"
#include "platform/common/Staged_File.h"
#include "visio/Qx3_Visio_Automation.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr unsigned kInvalidMapFile = 15171;
constexpr unsigned kDefaultStencilMissing = 15172;
constexpr unsigned kNoStencilLine = 15173;

constexpr std::string_view kStencilWord = "Stencil:";
// The path starts this far after the start of "Stencil:", past "Stencil: " with its blank.
constexpr std::size_t kStencilPathOffset = 9;
// Searched for without the blanks of map_separator, so an import pair line counts as one whatever
// its spacing.
constexpr std::string_view kArrow = "<--->";
// The export reader splits at the blanks before the arrow; the master begins after the
// whole separator.
constexpr std::string_view kExportSplit = "     <--->";

// A map file's lines: LF ends a line and a CR before it is dropped.
class Map_Lines {
public:
    // Binary mode hands over CR LF as it stands, which leaves the CR for next to drop. A file that
    // cannot be opened behaves like an empty one: next gives nothing, and read_head then reports
    // an invalid map.
    explicit Map_Lines(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return;
        }
        text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        open_ = !in.bad();
    }

    bool open() const { return open_; }

    // The view points into text_, so a caller that keeps a line beyond this object has to copy it.
    // An empty line comes back as an empty view, while nullopt means the end. "A\r\n" gives "A"
    // and then nullopt: the LF is at 2, position_ moves to 3, the size of the text, so a closing
    // LF adds no empty line.
    std::optional<std::string_view> next() {
        if (!open_ || position_ >= text_.size()) {
            return std::nullopt;
        }
        std::size_t end = text_.find('\n', position_);
        const std::size_t next_start = end == std::string::npos ? text_.size() : end + 1;
        if (end == std::string::npos) {
            end = text_.size();
        }
        std::string_view line(text_.data() + position_, end - position_);
        position_ = next_start;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string text_;
    std::size_t position_ = 0;
    bool open_ = false;
};

std::string_view cut(std::string_view text, std::size_t limit) {
    return text.substr(0, std::min(text.size(), limit));
}

void show_error(Qx_Op_Toolkit& toolkit, unsigned text_id, const std::string& path) {
    Qx_Op_Question question;
    question.text = res_std_string(text_id) + "\n" + path;
    question.caption = res_std_string(res_caption::error);
    question.style = qx_ask::ok;
    (void)toolkit.ask(question);
}

// Only the stencil text is cut. The pair lines go out as given, and since readers stop at the
// first line longer than map_line_limit, callers have to keep them within it.
bool write_map_file(const std::string& path, std::string_view option_line, std::string_view stencil,
                    std::span<const std::string> pair_lines) {
    std::string text;
    text.append(option_line).append("\r\n");
    text.append("Stencil: ").append(cut(stencil, map_line_limit)).append("\r\n");
    for (const std::string& line : pair_lines) {
        text.append(line).append("\r\n");
    }
    return write_file_replacing(path, text) == 0;
}

// The option and stencil lines of a map file: the stencil's path, or nothing after the
// message has been shown. The two lines are taken cut to the line limit.
std::optional<std::string> read_head(Map_Lines& lines, std::string_view option_line,
                                     const std::string& path, Qx_Op_Toolkit& toolkit) {
    const auto first = lines.next();
    // The option text may stand anywhere in the first line. An import map given to the export
    // reader is refused here, as is the reverse.
    if (!first || cut(*first, map_line_limit).find(option_line) == std::string_view::npos) {
        show_error(toolkit, kInvalidMapFile, path);
        return std::nullopt;
    }
    // A file that ends after its first line gives an empty second line here and so ends at the
    // kNoStencilLine message.
    const std::string_view second = cut(lines.next().value_or(std::string_view()), map_line_limit);
    // This test has to come before the one for "Stencil:", which the default line also contains;
    // otherwise "Default(Kalvex.vss)" would be taken as a path.
    if (second.find(default_stencil_line) != std::string_view::npos) {
        std::string stencil = kalvex_stencil_path();
        if (file_exists(stencil) == 0) {
            show_error(toolkit, kDefaultStencilMissing, path);
            return std::nullopt;
        }
        return stencil;
    }
    const std::size_t word = second.find(kStencilWord);
    if (word == std::string_view::npos) {
        show_error(toolkit, kNoStencilLine, path);
        return std::nullopt;
    }
    // With "Stencil: C:\a.vss", word is 0 and the path starts at 9. A bare "Stencil:" has 8
    // characters, so start lies past its end, where substr would throw; the answer is then an
    // empty path, which still counts as a read head.
    const std::size_t start = word + kStencilPathOffset;
    return std::string(start < second.size() ? second.substr(start) : std::string_view());
}

} // namespace

bool write_import_map_file(const std::string& path, std::string_view stencil,
                           std::span<const std::string> pair_lines) {
    return write_map_file(path, import_option_line, stencil, pair_lines);
}

bool write_export_map_file(const std::string& path, std::string_view stencil,
                           std::span<const std::string> pair_lines) {
    return write_map_file(path, export_option_line, stencil, pair_lines);
}

bool read_import_map_file(const std::string& path, UI3_Visio_Options& options,
                          Visio_Import_Map& map, Qx_Op_Toolkit& toolkit) {
    map.pair_count = 0;
    map.pair_lines.clear();
    Map_Lines lines(path);
    std::optional<std::string> stencil = read_head(lines, import_option_line, path, toolkit);
    if (!stencil) {
        return false;
    }
    std::vector<std::string> pairs;
    // The walk ends without an error at the first overlong line, so the pairs before it are kept
    // and the lines after it are not looked at. Lines without an arrow are passed over.
    for (auto line = lines.next(); line && line->size() <= map_line_limit; line = lines.next()) {
        if (line->find(kArrow) != std::string_view::npos) {
            pairs.emplace_back(*line);
        }
    }
    options.stencil_file = std::move(*stencil);
    map.pair_lines = std::move(pairs);
    map.pair_count = static_cast<std::int32_t>(map.pair_lines.size());
    return true;
}

bool read_export_map_file(const std::string& path, UI3_Visio_Options& options,
                          Qx_Op_Toolkit& toolkit) {
    clear_master_names(options);
    Map_Lines lines(path);
    std::optional<std::string> stencil = read_head(lines, export_option_line, path, toolkit);
    if (!stencil) {
        return false;
    }
    for (auto line = lines.next(); line && line->size() <= map_line_limit; line = lines.next()) {
        const std::size_t split = line->find(kExportSplit);
        if (split == std::string_view::npos) {
            continue;
        }
        // In "UOB Use     <--->     Process" split is 7 and the separator is 15 long, so the
        // master starts at 22. If the line ends right after the arrow its size is 17, and the kind
        // gets an empty master instead of substr throwing.
        const std::size_t master_start = split + map_separator.size();
        const std::string_view master =
            master_start < line->size() ? line->substr(master_start) : std::string_view();
        assign_master_to_kind(options, line->substr(0, split), master);
    }
    options.stencil_file = std::move(*stencil);
    return true;
}

// The option and stencil lines run through the same test as the rest and drop out for want of an
// arrow. Nothing here tells an import map from an export map.
void read_import_pair_lines(const std::string& path, Visio_Import_Map& map) {
    map.pair_lines.clear();
    Map_Lines lines(path);
    for (auto line = lines.next(); line && line->size() <= map_line_limit; line = lines.next()) {
        if (line->find(kArrow) != std::string_view::npos) {
            map.pair_lines.emplace_back(*line);
        }
    }
    map.pair_count = static_cast<std::int32_t>(map.pair_lines.size());
}

void set_default_import_pairs(Visio_Import_Map& map) {
    map.pair_lines.clear();
    for (int slot = 0; slot < UI3_Visio_Options::kind_count; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // One slot number indexes both arrays, which keeps a master beside its kind; the master
        // goes on the left, as in an import map.
        map.pair_lines.push_back(std::string(UI3_Visio_Options::default_masters[s]) +
                                 std::string(map_separator) + UI3_Visio_Options::element_kinds[s]);
    }
    map.pair_count = UI3_Visio_Options::kind_count;
}

// The strings are emptied but their slots stay, because a slot's position is what ties a master to
// its kind.
void clear_master_names(UI3_Visio_Options& options) {
    for (std::string& name : options.master_names) {
        name.clear();
    }
}

void assign_master_to_kind(UI3_Visio_Options& options, std::string_view kind_text,
                           std::string_view master) {
    for (std::size_t slot = 0; slot < options.master_names.size(); ++slot) {
        // A prefix test lets text after the kind pass, such as extra blanks before the separator.
        // It also means that of two kinds where one begins with the other, the earlier slot wins.
        if (kind_text.starts_with(UI3_Visio_Options::element_kinds[slot])) {
            options.master_names[slot] = std::string(cut(master, master_name_limit));
            return;
        }
    }
}

// An empty string counts as no recorded path. Where the shipped file is absent the option stays
// empty, so a later call tries again.
void start_from_shipped_files(UI3_Visio_Options& options) {
    if (options.stencil_file.empty()) {
        const std::string stencil = kalvex_stencil_path();
        if (file_exists(stencil) != 0) {
            options.stencil_file = stencil;
        }
    }
    if (options.export_map_file.empty()) {
        const std::string map = default_map_file_path(Map_Direction::export_map);
        if (file_exists(map) != 0) {
            options.export_map_file = map;
        }
    }
}

std::string default_map_file_path(Map_Direction direction) {
    // The name is joined on with no separator added, so the folder text has to end in one.
    return visio_program_folder() +
           (direction == Map_Direction::import_map ? "vornmap_import.txt" : "vornmap_export.txt");
}
