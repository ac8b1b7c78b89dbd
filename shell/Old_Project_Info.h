#pragma once

#include "options/UI_Desktop_Options.h"

#include <list>
#include <string>
#include <string_view>

// The recent projects, most recent first, each with the window layout it had when it was
// closed. Positions are 1-based as the File menu numbers them. Paths are compared exactly:
// on this system two paths that differ only in letter case name two files.
class Old_Project_Info {
public:
    static constexpr int min_entries = 2;

    // Room for max_entries entries (raised to min_entries when smaller).
    explicit Old_Project_Info(int max_entries);

    int max_entries() const { return max_; }
    int size() const { return static_cast<int>(entries_.size()); }

    // The entry's path; null outside 1..max_entries(), past the list, or for an empty path.
    const char* entry(int index) const;
    // The whole entry at index, or null as entry() answers null.
    const UI_Project_Info* record(int index) const;
    // Unlinks the entry and hands it over: false (nothing handed over) when index is out of
    // range or the entry's path is empty; an empty entry is unlinked all the same.
    [[nodiscard]] bool take(int index, UI_Project_Info& out);
    // Within 1..max_entries(): overwrites the entry at index, or appends when the list is
    // shorter.
    void set_entry(const UI_Project_Info& info, int index);
    // A copy at the head; an older entry of the same path goes, and the list is cut back to
    // max_entries().
    void add(const UI_Project_Info& info);
    // Drops every entry whose file no longer exists.
    void prune();

    // "&<number>: " and the path without its extension.
    static std::string menu_label(std::string_view path, int number);

private:
    int max_;
    std::list<UI_Project_Info> entries_;
};
