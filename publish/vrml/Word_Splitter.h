#pragma once

#include "model/W_TList.h"

#include <cstddef>
#include <string>
#include <string_view>

// Scene texts are wrapped by character count: Word_Splitter cuts a label into tokens (line
// breaks: CR or CR LF; runs of other white space; words of printable characters) and
// Line_Wrapper packs them into lines of about `limit` characters. A byte that is neither
// white space nor printable ends the text. Printable are the visible 7-bit characters and
// every character above 127 that Windows-1252 assigns, so accented names are kept whole.
class Word_Splitter {
public:
    explicit Word_Splitter(W_TList<std::string>& target) : target_(target) {}
    // Appends the text's tokens to the target list.
    void split(std::string_view text);
    // The token at position, which moves past it (and past the one blank after a word);
    // empty at a byte that starts no token.
    std::string next_word(std::string_view text, std::size_t& position) const;

private:
    W_TList<std::string>& target_;
};

// True when wrapping the text at `limit` characters gives the text itself as its one line: it
// is at most that long (the wrapper's limit rule applied) and holds printable characters and
// single blanks between them, nothing before the first or after the last, so its tokens are
// its words with one blank after each. An empty text gives one empty line, itself too.
bool wraps_to_itself(std::string_view text, int limit);

class Line_Wrapper {
public:
    // A limit below 6 becomes 10.
    Line_Wrapper(const W_TList<std::string>& tokens, W_TList<std::string>& lines, int limit);
    void wrap();

private:
    void add_token(std::string*& line, const std::string& token);
    std::string* new_line();

    const W_TList<std::string>& tokens_;
    W_TList<std::string>& lines_;
    int limit_;
};
