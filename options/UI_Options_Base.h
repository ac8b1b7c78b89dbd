#pragma once

#include "model/Qx_Status.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class Db_If_OLE;

// A user option record: a small value that turns itself into a fixed-layout block and back.
// Each record is one stream of the options file, named by class_name(). Blocks are packed,
// little-endian, flags one byte, texts NUL-terminated in fixed widths (Option_Block_Writer).
class UI_Options_Base {
public:
    virtual ~UI_Options_Base() = default;

    // The record's class name, which is also its stream name.
    virtual const char* class_name() const = 0;
    // Exact, case-sensitive comparison with the class name (some records add their base's).
    virtual bool is_a(std::string_view name) const { return name == class_name(); }
    // Copies the fields of a block laid out as this record's block. Answers no_error, or
    // record_mismatch with the record unchanged when the block is shorter than its layout; the
    // desktop record also answers wrong_version for another version.
    virtual Qx_Status load_block(std::span<const std::uint8_t> block) = 0;
    // The record as a new block of its block size; empty when no memory can be had.
    [[nodiscard]] virtual std::vector<std::uint8_t> make_block() const = 0;

    // Writes make_block() into the record's stream of the open options file. Answers
    // out_of_memory when there is no block, else the store's status.
    Qx_Status write_to_file(Db_If_OLE& store, int handle) const;
    // Reads the record's whole stream and loads it. Answers the store's status (file_not_found:
    // no stream, out_of_memory: empty stream) or that of load_block; on any failure the record
    // keeps its values.
    Qx_Status read_from_file(Db_If_OLE& store, int handle);

protected:
    UI_Options_Base() = default;
    UI_Options_Base(const UI_Options_Base&) = default;
    UI_Options_Base& operator=(const UI_Options_Base&) = default;

    // True when block holds at least size bytes: every fixed layout is checked this way
    // before a field is read.
    static bool block_covers(std::span<const std::uint8_t> block, std::size_t size) {
        return block.size() >= size;
    }
};
