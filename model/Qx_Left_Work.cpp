#include "model/Qx_Left_Work.h"

#include "model/Qx_File_Helpers.h"
#include "platform/btrieve/Btrieve.h"
#include "platform/common/Made_Files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <sys/stat.h>

namespace {

// A killed copy's working copy may hold pages of changes it never committed, with the journal
// that undoes them beside it. An open by the record manager (which reads the file) puts it
// back as last committed, before its bytes are compared with its project's or copied. False
// when the working copy is no record file at all (a copy killed while it made it): no work.
bool settle(const std::string& working_copy) {
    const int started = WBTRVINIT("");
    if (started != btr_status::ok && started != btr_status::already_started) {
        return true; // nothing to tell by: kept, as the user may still want it
    }
    const bool journal = file_exists(working_copy + btr_companion_suffix) != 0;
    std::array<std::uint8_t, btr_position_block_size> position{};
    std::array<char, 256> key{};
    std::strncpy(key.data(), working_copy.c_str(), key.size() - 1);
    const bool opened = BTRCALL(B_OPEN, position.data(), nullptr, nullptr, key.data(), 255,
                                journal ? btr_open_normal : btr_open_read_only) == btr_status::ok;
    if (opened) {
        BTRCALL(B_CLOSE, position.data(), nullptr, nullptr, nullptr, 0, 0);
    }
    WBTRVSTOP();
    return opened;
}

bool bytes_differ(const std::string& working_copy, const std::string& source) {
    const File_Print work = file_print(working_copy);
    const File_Print original = file_print(source);
    return !original.exists || work.size != original.size || work.digest != original.digest;
}

const made_files::Entry* entry_of(const std::vector<made_files::Entry>& all,
                                  const std::string& path) {
    const auto at = std::find_if(all.begin(), all.end(),
                                 [&path](const made_files::Entry& e) { return e.path == path; });
    return at == all.end() ? nullptr : &*at;
}

std::time_t changed_at(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

} // namespace

std::vector<Qx_Left_Work> sweep_at_start() {
    const std::vector<made_files::Entry> all = made_files::entries();
    std::vector<Qx_Left_Work> left;
    std::set<std::string> kept;
    for (const made_files::Entry& entry : all) {
        if (entry.source.empty() || made_files::held(entry)) {
            continue;
        }
        if (!settle(entry.path) || !bytes_differ(entry.path, entry.source)) {
            continue;
        }
        Qx_Left_Work work;
        work.working_copy = entry.path;
        work.copied_from = entry.source;
        // Made by the program (a new project's fresh file) or gone (work taken back once
        // already): no file of the user's to name.
        work.untitled = entry_of(all, entry.source) != nullptr || file_exists(entry.source) == 0;
        work.changed = changed_at(entry.path);
        kept.insert(work.working_copy);
        kept.insert(work.copied_from);
        left.push_back(std::move(work));
    }
    for (const made_files::Entry& entry : all) {
        if (!kept.contains(entry.path)) {
            made_files::remove_leftover(entry, btr_companion_suffix);
        }
    }
    std::sort(left.begin(), left.end(),
              [](const Qx_Left_Work& a, const Qx_Left_Work& b) { return a.changed < b.changed; });
    return left;
}

bool remove_left_work(const Qx_Left_Work& work, bool taken_here) {
    const std::vector<made_files::Entry> all = made_files::entries();
    const made_files::Entry* working = entry_of(all, work.working_copy);
    if (working == nullptr) {
        return false;
    }
    const bool removed = taken_here
                             ? made_files::remove_made(*working, btr_companion_suffix)
                             : made_files::remove_leftover(*working, btr_companion_suffix, true);
    if (removed && work.untitled) {
        if (const made_files::Entry* fresh = entry_of(all, work.copied_from)) {
            made_files::remove_leftover(*fresh, btr_companion_suffix, true);
        }
    }
    return removed;
}
