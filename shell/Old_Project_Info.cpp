/*
 * Keeps a bounded list of recent projects in a std::list whose front is the newest. add() puts a
 * project first and set_entry() fills positions one after another; neither lets the list grow past
 * max_. take() removes the entry it hands over, while entry() and record() only look. The pointers
 * those two return refer into the list, so they hold until that entry is erased or overwritten.
 */
#include "shell/Old_Project_Info.h"

#include "model/Qx_File_Helpers.h"

#include <algorithm>
#include <iterator>

namespace {

// The extension starts at the last dot of the last path part; a leading dot names a hidden
// file and is no extension.
std::string_view without_extension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    // In "/home/a.b/plan" the last dot (7) lies before the name start (10), so the path stays
    // whole.
    if (dot == std::string_view::npos || dot <= name_start) {
        return path;
    }
    return path.substr(0, dot);
}

} // namespace

Old_Project_Info::Old_Project_Info(int max_entries) : max_(std::max(max_entries, min_entries)) {}

const UI_Project_Info* Old_Project_Info::record(int index) const {
    if (index < 1 || index > max_ || index > size()) {
        return nullptr;
    }
    const UI_Project_Info& info = *std::next(entries_.begin(), index - 1);
    return info.path.empty() ? nullptr : &info;
}

const char* Old_Project_Info::entry(int index) const {
    const UI_Project_Info* info = record(index);
    return info == nullptr ? nullptr : info->path.c_str();
}

bool Old_Project_Info::take(int index, UI_Project_Info& out) {
    if (index < 1 || index > max_ || index > size()) {
        return false;
    }
    const auto it = std::next(entries_.begin(), index - 1);
    const bool usable = !it->path.empty();
    if (usable) {
        out.copy_from(*it);
    }
    // Later entries move up one position: after take(2), the former third entry answers to index
    // 2.
    entries_.erase(it);
    return usable;
}

void Old_Project_Info::set_entry(const UI_Project_Info& info, int index) {
    if (index < 1 || index > max_) {
        return;
    }
    if (index <= size()) {
        std::next(entries_.begin(), index - 1)->copy_from(info);
        return;
    }
    // No gap is left: index 5 with two entries stored appends at position 3.
    entries_.emplace_back().copy_from(info);
}

// The copy is made before the older entry is erased, so info may itself refer to an entry of this
// list. The search starts at the second entry because the first would match itself.
void Old_Project_Info::add(const UI_Project_Info& info) {
    entries_.emplace_front().copy_from(info);
    const std::string& path = entries_.front().path;
    const auto older = std::find_if(std::next(entries_.begin()), entries_.end(),
                                    [&path](const UI_Project_Info& e) { return e.path == path; });
    if (older != entries_.end()) {
        entries_.erase(older);
    }
    if (size() > max_) {
        entries_.pop_back();
    }
}

void Old_Project_Info::prune() {
    entries_.remove_if([](const UI_Project_Info& e) { return file_exists(e.path) == 0; });
}

std::string Old_Project_Info::menu_label(std::string_view path, int number) {
    std::string label = "&";
    label += std::to_string(number);
    label += ": ";
    label += without_extension(path);
    return label;
}
