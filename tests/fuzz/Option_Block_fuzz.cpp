// libFuzzer target: every options block reader on arbitrary bytes. The first byte chooses the
// record; the rest is the block. A block the record refuses must leave it as it was, and a
// block it takes must come back from the record unchanged where the record keeps every byte:
// a refused block that changed the record traps.
#include "tests/fuzz/Option_Block_Readers.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& makers = option_block_readers::all();
    const std::unique_ptr<UI_Options_Base> record = makers[data[0] % makers.size()]();
    const std::vector<std::uint8_t> before = record->make_block();
    // The block is its own allocation of exactly its length, so a read past it is seen.
    const std::vector<std::uint8_t> block(data + 1, data + size);
    if (!succeeded(record->load_block(block)) && record->make_block() != before) {
        __builtin_trap();
    }
    return 0;
}
