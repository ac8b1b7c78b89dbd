#pragma once

#include "model/W_TList.h"

#include <string>
#include <string_view>

// One line of a table of contents. A page of -1 marks an entry that points to a page of its
// own (the publishing pages), not into the report.
struct TOC_Entry {
    static constexpr int own_page = -1;

    int page = 0;
    // 0 for a top entry, 1, 2, ... nested.
    int level = 0;
    // From one counter for the whole program run: never repeats, also across reports.
    int sequence = 0;
    std::string page_label;
    std::string text;
};

// The entries of one report in the order they were added; owns them.
class Table_Of_Contents {
public:
    Table_Of_Contents() = default;
    Table_Of_Contents(const Table_Of_Contents&) = delete;
    Table_Of_Contents& operator=(const Table_Of_Contents&) = delete;

    // Appends an entry with the next sequence number; its label is page_label, or the page
    // in decimal when none is given. Null only when the entry cannot be made.
    TOC_Entry* add_entry(int page, std::string_view text, int level,
                         const char* page_label = nullptr);

    int count() const { return entries_.count(); }
    bool empty() const { return entries_.count() == 0; }
    const W_TList<TOC_Entry>& entries() const { return entries_; }

    // The last sequence number handed out. Tests that compare output holding sequence
    // numbers set it first so that the numbers do not depend on what ran before.
    static int last_sequence();
    static void set_last_sequence(int value);

private:
    W_TList<TOC_Entry> entries_{true};
};
