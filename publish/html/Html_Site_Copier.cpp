// The copier that brings attached files and style sheets into the site under names free within
// the run, and its error log.
#include "publish/html/Html_Site_Copier.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "options/UI3_HTML_Options.h"
#include "platform/common/Staged_File.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* attach_folder_name = "attach";
constexpr const char* error_log_name = "/ErrorLog.txt";
constexpr mode_t folder_mode = 0755;
constexpr mode_t file_mode = 0644;
// ctime_r needs at least 26 bytes.
constexpr std::size_t time_text_size = 64;
constexpr int first_free_suffix = 2;

std::string base_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "." and ".." would name the target folder or the one above it.
bool is_copyable_base_name(const std::string& base) {
    return !base.empty() && base != "." && base != "..";
}

// The same file under two paths: copying it onto itself would empty it first.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::string Html_Site_Copier::copy_into_site(const std::string& source, bool into_attach_folder) {
    const std::string folder = into_attach_folder ? site_.output_folder() + "/" + attach_folder_name
                                                  : site_.output_folder();
    if (directory_exists(folder) == 0 && ::mkdir(folder.c_str(), folder_mode) != 0) {
        log_entry("  Error making target directory: " + folder);
        return {};
    }
    const std::string base = base_name_of(source);
    if (!is_copyable_base_name(base)) {
        log_entry("  Error copying attachment: '" + source + "' to target '" + folder + "/" + base +
                  "'");
        return {};
    }
    std::string name = free_attach_name(folder, base, source);
    const bool copied_before = site_.copied_names[folder].count(name) > 0;
    const std::string target = folder + "/" + name;
    if (!same_file(source, target) &&
        copy_file_replacing(target, source, site_.output_folder()) != 0) {
        log_entry("  Error copying attachment: '" + source + "' to target '" + target + "'");
        return {};
    }
    site_.copied_names[folder][name] = source;
    if (into_attach_folder && !copied_before && outside_project_folder(source)) {
        log_entry("  Attachment copied from outside the project's folder: '" + source + "'");
    }
    return name;
}

// Both paths with their links and "..": what the copy really read, and from where.
bool Html_Site_Copier::outside_project_folder(const std::string& source) const {
    if (site_.project_folder.empty()) {
        return false;
    }
    const auto resolved = [](const std::string& path) {
        char* real = ::realpath(path.c_str(), nullptr);
        std::string text = real != nullptr ? real : "";
        std::free(real);
        return text;
    };
    const std::string folder = resolved(site_.project_folder);
    const std::string file = resolved(source);
    return folder.empty() || file.empty() || file.rfind(folder + "/", 0) != 0;
}

std::string Html_Site_Copier::free_attach_name(const std::string& folder, const std::string& base,
                                               const std::string& source) {
    const std::map<std::string, std::string>& taken = site_.copied_names[folder];
    for (const auto& [name, held] : taken) {
        if (held == source) {
            return name;
        }
    }
    if (taken.find(base) == taken.end()) {
        return base;
    }
    // A name that starts with its only dot has no extension.
    const std::size_t dot = base.rfind('.');
    const bool has_extension = dot != std::string::npos && dot > 0;
    const std::string stem = has_extension ? base.substr(0, dot) : base;
    const std::string extension = has_extension ? base.substr(dot) : std::string();
    for (int n = first_free_suffix;; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + extension;
        if (taken.find(candidate) == taken.end()) {
            return candidate;
        }
    }
}

void Html_Site_Copier::log_entry(const std::string& entry) {
    std::array<char, time_text_size> time_text{};
    const std::time_t now = site_.clock();
    if (::ctime_r(&now, time_text.data()) == nullptr) {
        time_text[0] = '\n';
        time_text[1] = '\0';
    }
    // ctime's text ends with its own line end; every line of the log ends with CR LF.
    std::string text = "On " + std::string(time_text.data()) + entry + "\n";
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    const std::string path = site_.output_folder() + error_log_name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, file_mode);
    if (fd < 0) {
        return;
    }
    // A log entry that cannot be written is lost; there is nowhere else to tell.
    write_all(fd, crlf);
    ::close(fd);
}
