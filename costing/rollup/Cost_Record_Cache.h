#pragma once

#include "costing/Qx3_Cost_Results.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Qx_Component;
class Qx_Project;
class Qx3_Process_Data;

// The process cost records one analysis works on, each read once from its "@ABC Data" text
// and kept in memory between passes. A record's results are kept as they would read back
// from the text it was last stored as (store): numbers rounded to six significant digits and
// read from their first digit on, classification codes outside the known ones as unknown,
// branch fields and zero flags (not part of the text) cleared. So whoever reads a record gets
// exactly what reading the saved text would give. write_back saves the stored records into
// their glossaries.
class Cost_Record_Cache {
public:
    Cost_Record_Cache();
    Cost_Record_Cache(const Cost_Record_Cache&) = delete;
    Cost_Record_Cache& operator=(const Cost_Record_Cache&) = delete;
    ~Cost_Record_Cache();

    // The slot of the component's record, read on first use (which makes the "@ABC Data"
    // property when missing); -1 when the component has no property mixin or memory ran out.
    int slot_of(Qx_Component* component);

    // The distributions and stored results of a slot.
    const Qx3_Process_Data& record(int slot) const { return *entries_[slot].record; }
    const Qx3_Cost_Results& stored(int slot) const;
    // Keeps working as the slot's results, as the text would give them back.
    void store(int slot, const Qx3_Cost_Results& working);

    // Saves every record stored since the last write-back.
    void write_back(Qx_Project& project);
    bool has_unsaved() const { return unsaved_ != 0; }

    // What a number reads back as from a record text: six significant digits, sign and
    // anything before the first digit dropped, 0 for what has no digit (infinity, NaN).
    static double stored_number(double value);
    static void round_as_stored(Qx3_Cost_Results& results);

private:
    static void round_classes(Qx3_Cost_Results& results);

    struct Entry {
        std::unique_ptr<Qx3_Process_Data> record;
        bool unsaved = false;
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::uint32_t, int> slots_;
    int unsaved_ = 0;
};
