#pragma once

#include <string>
#include <string_view>
#include <vector>

// The model keeps its texts in Windows-1252; a neutral text may come as UTF-8 from another
// tool or an editor. A text is read as UTF-8 when it starts with the byte-order mark, or when
// it holds multi-byte sequences and no byte that UTF-8 forbids; any other text is the
// model's own code page and is read as it is.
enum class Text_Encoding { windows_1252, utf8 };

// The import message of a character the code page lacks (its detail names the character).
inline constexpr int unmapped_character_message = 19;

Text_Encoding detect_text_encoding(std::string_view bytes);

// The same, a block at a time: after the blocks of a text, in order, result() is what
// detect_text_encoding answers for their bytes together; a sequence a block cuts is completed
// by the next one.
class Text_Encoding_Scan {
public:
    void take(std::string_view block);
    Text_Encoding result() const;
    // Whether result() is known already, whatever follows.
    bool decided() const { return decided_; }

private:
    std::string cut_;
    bool first_ = true;
    bool multi_byte_ = false;
    bool decided_ = false;
    Text_Encoding decision_ = Text_Encoding::windows_1252;
};

// A character of a UTF-8 text that the code page has no byte for, with its line (from 1).
struct Unmapped_Character {
    int line = 0;
    char32_t code_point = 0;
};

// The Windows-1252 form of a UTF-8 text: the byte-order mark dropped, each character the code
// page lacks written as '?' and listed in unmapped. A byte sequence that is not UTF-8 (the
// caller checked with detect_text_encoding) becomes '?' as well, listed as U+FFFD.
std::string utf8_to_cp1252(std::string_view bytes, std::vector<Unmapped_Character>& unmapped);
