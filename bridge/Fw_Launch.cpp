#include "bridge/Fw_Launch.h"

#include "bridge/Fw_User.h"
#include "platform/process/Win_Process.h"
#include "platform/settings/Win_Registry.h"

namespace fw {
namespace {

// The value buffer of the registry read, its terminating zero included.
constexpr std::size_t value_buffer = 2000;

void start_words(std::vector<std::string> words, const std::string& shown) {
    int status = proc_status::empty_command;
    if (!words.empty()) {
        const std::string program = words.front();
        words.erase(words.begin());
        status = start_program(program, words);
    }
    if (status != proc_status::ok) {
        user().message_box("Unable to launch '" + shown, "", mb_ok);
    }
}

} // namespace

std::string shell_open_command(std::string_view key) {
    std::string value;
    if (!reg_read_value(Reg_Root::classes_root, key, "", value) || value.size() >= value_buffer) {
        return {};
    }
    const std::size_t found = value.find("%1");
    // Position counted from 1: the found index + 1. From position 3 on, the first
    // (position - 2) characters stay.
    if (found != std::string::npos && found + 1 >= 3) {
        return value.substr(0, found - 1);
    }
    return value;
}

void launch_program(std::string_view command_line) {
    start_words(split_command_line(command_line), std::string(command_line));
}

void launch_program(std::string_view command, std::string_view file) {
    std::vector<std::string> words = split_command_line(command);
    // Without a program the file itself would be started: report the failure instead.
    if (!words.empty()) {
        words.emplace_back(file);
    }
    std::string shown(command);
    shown += ' ';
    shown += file;
    start_words(std::move(words), shown);
}

void launch_with_file(const std::string& command, const std::string& file,
                      const std::string& blank_message) {
    const std::size_t blank = file.find(' ');
    // A blank counts only before the last character.
    if (blank != std::string::npos && blank + 1 < file.size()) {
        message(blank_message);
        launch_program(command);
        return;
    }
    launch_program(command, file);
}

} // namespace fw
