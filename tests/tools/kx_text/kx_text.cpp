// kx_text IN OUT
//
// Reads IN, a project file or a neutral text file (told apart by the first line; a text is
// read into a new empty project), and writes OUT: a project file when OUT ends in ".TLM" or
// ".tlm", neutral text (CR LF line ends) otherwise. No window is opened. Exit status: 0 on
// success; otherwise the project's status code (3: a file that cannot be opened, 5: a text
// that could not be written completely, ...) or one of the tool's own codes below. Messages,
// those of a text read among them ("line N: text"), go to standard error. A text the reader
// refused part of (a line longer than it takes) writes no OUT.
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "platform/common/Staged_File.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The tool's own exit codes, above the project's status codes (0 to 25).
constexpr int exit_usage = 64;
// The text was read, and OUT written, but the read left messages.
constexpr int exit_read_with_messages = 65;
// The reader refused the rest of the text; OUT was not written.
constexpr int exit_read_refused = 67;

constexpr int status_path_invalid = 3;
constexpr int status_disk_full = 5;

// The headers a neutral text starts with; anything else is taken for a project file.
constexpr std::string_view text_headers[] = {"Tellum Neutral Text", "Qx3 Dump Text"};

bool ends_with_project_extension(std::string_view path) {
    return path.size() >= 4 &&
           (path.substr(path.size() - 4) == ".TLM" || path.substr(path.size() - 4) == ".tlm");
}

// 0 and is_text set from IN's first line, or the status for a file that cannot be read.
int detect_input(const std::string& path, bool& is_text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return status_path_invalid;
    }
    std::string first;
    std::getline(in, first);
    is_text = false;
    for (std::string_view header : text_headers) {
        if (std::string_view(first).substr(0, header.size()) == header) {
            is_text = true;
        }
    }
    return 0;
}

int report(int status, std::string_view what, const std::string& path) {
    if (status != 0) {
        std::cerr << "kx_text: " << what << " " << path << ": " << error_code_text(status) << '\n';
    }
    return status;
}

// The text goes to a new file beside path, which takes path's place only when whole: a text
// that cannot be written completely leaves whatever stood at path as it was.
int write_text(Qx3_Project& project, const std::string& path) {
    const std::unique_ptr<Staged_File> file = Staged_File::create(path);
    if (file == nullptr) {
        return status_path_invalid;
    }
    Text_Mode_Buf crlf(file->buffer());
    std::ostream out(&crlf);
    Qx_Job_Status status;
    {
        Qx3_Dump_Qx3 writer(project, out, status);
        (void)writer.run();
    }
    out.flush();
    return out.good() && file->commit() == 0 ? 0 : status_disk_full;
}

// Reads the neutral text at path into the new, empty project; answers the number of messages
// the read left (each shown on standard error), or -1 when the file cannot be opened. refused
// tells whether the reader read the text no further than a line it refused.
int read_text(Qx3_Project& project, const std::string& path, bool& refused) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    Qx_Job_Status status;
    Qx3_Import_Info session;
    {
        Qx3_Import_Qx3 reader(project, in, status, session);
        (void)reader.run();
    }
    for (W_TNode<Qx_Import_Msg>* node = session.messages.head(); node != nullptr;
         node = node->next) {
        const Qx_Import_Msg& message = *node->item;
        // The refusal's own text names the line, by its number in the file.
        if (message.code() == Qx_Import_Text::msg_line_too_long) {
            refused = true;
            std::cerr << "kx_text: " << path << ": " << message.text << '\n';
            continue;
        }
        std::cerr << "kx_text: " << path << ": line " << message.line_number << ": "
                  << Qx_Import_Text::message_text(message.code());
        if (!message.text.empty()) {
            std::cerr << " (" << message.text << ")";
        }
        std::cerr << '\n';
    }
    return session.messages.count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kx_text IN OUT\n";
        return exit_usage;
    }
    const std::string in_path = argv[1];
    const std::string out_path = argv[2];
    bool is_text = false;
    if (const int status = detect_input(in_path, is_text); status != 0) {
        return report(status, "cannot read", in_path);
    }
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> made = make_idef3_project(made_status);
    const int status = status_code(made_status);
    if (made == nullptr) {
        return report(status, "cannot start the record store for", in_path);
    }
    if (status != 0) {
        return report(status, "cannot make a project for", in_path);
    }
    Qx3_Project& project = *made;
    int messages = 0;
    if (is_text) {
        bool refused = false;
        messages = read_text(project, in_path, refused);
        if (messages < 0) {
            return report(status_path_invalid, "cannot read", in_path);
        }
        if (refused) {
            return exit_read_refused;
        }
    } else if (const Qx_Status opened = project.open_file(in_path); !succeeded(opened)) {
        return report(status_code(opened), "cannot open", in_path);
    }
    const int written =
        ends_with_project_extension(out_path)
            ? report(status_code(project.save_file(out_path, false)), "cannot save", out_path)
            : report(write_text(project, out_path), "cannot write", out_path);
    return written != 0 ? written : messages > 0 ? exit_read_with_messages : 0;
}
