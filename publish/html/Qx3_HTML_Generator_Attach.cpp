// Attachments sections and the copier that brings attached files and style sheets into the
// site, the feedback block, and the "Attached to" list of notes and sources.
#include "publish/html/Qx3_HTML_Generator.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies attached files and style sheets into the site under names that do not collide, and writes
// the page blocks that link to them, to the feedback address and to the users of a note or source.
// An attachments section passes each local file to copy_into_site, which makes the folder, picks a
// name with free_attach_name, copies the file and records the pair in copied_names_. That record
// is the shared state: it gives one source the same name each time and keeps two sources from
// sharing one. Failures go to the error log, and the caller gets an empty name.
constexpr const char* attach_folder_name = "attach";
constexpr const char* error_log_name = "/ErrorLog.txt";
constexpr mode_t folder_mode = 0755;
constexpr mode_t file_mode = 0644;
// ctime_r needs at least 26 bytes.
constexpr std::size_t time_text_size = 64;
// The file that keeps its plain name counts as the first, so the next one gets 2: "plan.pdf", then
// "plan_2.pdf".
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
    // Device and inode together identify a file, so links to it are recognised too. If either path
    // cannot be read the answer is false, which is the normal case for a target that does not
    // exist yet.
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// write() may take only part of the text, so the loop goes on from the count done so far. An
// interrupted call is repeated; a result of zero counts as failure, so the loop cannot spin
// without progress.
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

// --- attachments

bool Qx3_HTML_Generator::has_listable_attachment(const W_TList<std::string>& lines) {
    // One web address or one existing file is enough. The caller asks this before it writes the
    // heading, so that a list of missing files leaves no heading behind.
    for (W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr &&
            (has_url_scheme(*node->item) || file_exists(*node->item) != 0)) {
            return true;
        }
    }
    return false;
}

void Qx3_HTML_Generator::write_attachments_section(std::ostream& out,
                                                   std::unique_ptr<W_TList<std::string>> lines) {
    if (lines == nullptr || lines->count() == 0 || !has_listable_attachment(*lines)) {
        return;
    }
    out << "<H2>Attachments:</H2>\n";
    for (W_TNode<std::string>* node = lines->head(); node != nullptr; node = node->next) {
        if (node->item == nullptr || node->item->empty()) {
            continue;
        }
        const std::string& line = *node->item;
        // Tested before any copying: an address is linked as it stands and never reaches the
        // copier.
        if (has_url_scheme(line)) {
            out << "<A HREF=" << href_value(line) << ">" << html_text(line) << "</A><br>\n";
            continue;
        }
        const std::string name = copy_into_site(line, true);
        // An empty name means the copy failed and is already logged, so no link is written.
        // Otherwise the link shows the name used in the site, which can differ from the source's
        // name.
        if (!name.empty()) {
            out << "<A HREF=" << attach_folder_name << "/" << href_file_name(name) << ">"
                << html_text(name) << "</A><br>\n";
        }
    }
}

// Returns the bare file name inside the chosen folder, or an empty string when the folder cannot
// be made, the base name is unusable or the copy fails. Each failure is logged before the return.
std::string Qx3_HTML_Generator::copy_into_site(const std::string& source, bool into_attach_folder) {
    const std::string folder =
        into_attach_folder ? output_folder() + "/" + attach_folder_name : output_folder();
    // mkdir creates one level only, so the "attach" folder can be made here only if the output
    // folder exists.
    if (directory_exists(folder) == 0 && ::mkdir(folder.c_str(), folder_mode) != 0) {
        log_copy_failure("  Error making target directory: " + folder);
        return {};
    }
    const std::string base = base_name_of(source);
    if (!is_copyable_base_name(base)) {
        log_copy_failure("  Error copying attachment: '" + source + "' to target '" + folder + "/" +
                         base + "'");
        return {};
    }
    std::string name = free_attach_name(folder, base, source);
    const std::string target = folder + "/" + name;
    // copy_file takes the target first and returns 0 on success. A source that already is the
    // target skips the copy but is still recorded below.
    if (!same_file(source, target) && copy_file(target, source) != 0) {
        log_copy_failure("  Error copying attachment: '" + source + "' to target '" + target + "'");
        return {};
    }
    // Recorded only after success, so a failed copy leaves its name free for another file.
    copied_names_[folder][name] = source;
    return name;
}

// Names are compared with those given out by this object for the same folder, not with files found
// on disk. Each folder has its own record, so the same name can occur once in each.
std::string Qx3_HTML_Generator::free_attach_name(const std::string& folder, const std::string& base,
                                                 const std::string& source) {
    const std::map<std::string, std::string>& taken = copied_names_[folder];
    // The record is keyed by name, so finding a source means walking it. Paths are compared as
    // text: two spellings of one path count as two sources.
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
    // The number goes before the last dot: "a.tar.gz" becomes "a.tar_2.gz", while ".profile"
    // becomes ".profile_2".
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

void Qx3_HTML_Generator::log_copy_failure(const std::string& entry) {
    std::array<char, time_text_size> time_text{};
    const std::time_t now = clock_();
    // If the time cannot be turned into text, a bare line end takes its place, so the entry still
    // starts on a line of its own.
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
    const std::string path = output_folder() + error_log_name;
    // Opened for appending at each entry, so earlier entries are kept.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, file_mode);
    if (fd < 0) {
        return;
    }
    // A log entry that cannot be written is lost; there is nowhere else to tell.
    (void)write_all(fd, crlf);
    ::close(fd);
}

// --- feedback and usage

void Qx3_HTML_Generator::write_feedback_block(std::ostream& out, const Qx_Component* component) {
    out << "\n<br>\n<center>";
    // Both branches leave the link tag open for the shared line after them. The subject contains
    // spaces, so this branch quotes the whole address and closes the quote itself; a null
    // component makes the project the subject.
    if (options_.email_subject) {
        out << "<A HREF=\"mailto:" << html_text(options_.email) << "?subject=Re: ";
        if (component != nullptr) {
            out << html_text(component->kind_text()) << " '" << html_text(component->name_text())
                << "' (" << page_name(page_prefix(component), component->id()) << ") \"";
        } else {
            out << "Activity Modeling Project '" << html_text(project_.name()) << "'\"";
        }
    } else {
        out << "<A HREF=mailto:" << href_value(options_.email);
    }
    out << ">Send Feedback</A></center>\n<br>\n";
}

void Qx3_HTML_Generator::write_attached_to_list(std::ostream& out,
                                                const Qx_Simple_Pool_Item& item) const {
    // The list is owned here and released on return. Null and empty are treated alike: no heading.
    const std::unique_ptr<Qx_List> users = item.users();
    if (users == nullptr || users->count() == 0) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for (W_TNode<Qx_Component>* node = users->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& user = *node->item;
        out << "<li>Attached to " << html_text(user.kind_text())
            << " <A HREF=" << page_name(page_prefix(&user), user.id()) << ">"
            << html_text(user.name_text()) << "</A>\n";
    }
    out << "</ul>\n";
}
