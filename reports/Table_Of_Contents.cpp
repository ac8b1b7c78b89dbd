/*
 * Makes the entries of a report's contents and numbers them from a counter that all reports share.
 */
#include "reports/Table_Of_Contents.h"

#include <new>

namespace {

// Program-wide; the formatters run on the window thread only, so no lock.
int sequence_counter = 0;

} // namespace

TOC_Entry* Table_Of_Contents::add_entry(int page, std::string_view text, int level,
                                        const char* page_label) {
    auto* entry = new (std::nothrow) TOC_Entry;
    if (entry == nullptr) {
        return nullptr;
    }
    entry->page = page;
    entry->level = level;
    entry->sequence = ++sequence_counter;
    entry->page_label = page_label != nullptr ? std::string(page_label) : std::to_string(page);
    entry->text = std::string(text);
    // The count before and after append tells whether the list took the entry. If it did not, the
    // entry still belongs to this method and is deleted; its sequence number stays used, which
    // leaves a gap.
    const int before = entries_.count();
    entries_.append(entry);
    if (entries_.count() == before) {
        delete entry;
        return nullptr;
    }
    return entry;
}

int Table_Of_Contents::last_sequence() {
    return sequence_counter;
}

void Table_Of_Contents::set_last_sequence(int value) {
    sequence_counter = value;
}
