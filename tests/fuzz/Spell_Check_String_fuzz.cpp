// Descriptions come from project files and imported models. Checking one word by word must
// take any bytes: every call moves the cursor forward and never past the text's end, the word
// it reports is terminated within its buffer, and the check comes to an end.
#include "platform/spell/Ssce.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Knows no word, so every word of the text is reported.
class Empty_Dictionary final : public Spell_Dictionary {
public:
    bool load() override { return true; }
    bool knows(std::string_view) override { return false; }
    std::vector<std::string> suggest(std::string_view) override { return {}; }
};

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool installed = [] {
        set_spell_dictionary(std::make_unique<Empty_Dictionary>());
        return true;
    }();
    (void)installed;
    // The engine reads a terminated text, as the descriptions hold.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const std::int16_t session = SSCE_OpenSession();
    check(session >= 0);
    constexpr std::int16_t buffer_size = 8;
    std::array<char, buffer_size> word{};
    std::array<char, buffer_size> other{};
    std::int32_t cursor = 0;
    for (std::size_t calls = 0;; ++calls) {
        check(calls <= text.size() + 1);
        const std::int32_t before = cursor;
        word.fill('x');
        const std::int16_t result = SSCE_CheckString(session, text.c_str(), &cursor, word.data(),
                                                     buffer_size, other.data(), buffer_size);
        check(std::memchr(word.data(), '\0', word.size()) != nullptr);
        check(cursor >= before && static_cast<std::size_t>(cursor) <= text.size());
        if (result == ssce::end_of_text) {
            break;
        }
        check(result == ssce::questionable && cursor > before);
    }
    return 0;
}
