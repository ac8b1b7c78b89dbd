#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TEdit;
class TWindow;

// The spelling engine's calls, on Hunspell with the en_US dictionary. Results are 16-bit;
// negative means failure. Texts are in the program's Windows-1252 code page.
namespace ssce {
inline constexpr std::int16_t no_session = -1;     // no session, or the dictionary is missing
inline constexpr std::int16_t bad_argument = -2;   // a null text, cursor or buffer
inline constexpr std::int16_t check_failed = -3;   // the dictionary could not check this text
inline constexpr std::int16_t questionable = 0x01; // stopped at a word not in the dictionary
inline constexpr std::int16_t end_of_text = 0x40;  // nothing more to report
// The engine's interactive check dialog and its controls.
inline constexpr int check_dialog_id = 9400;
inline constexpr int word_id = 101;        // static: the word not in the dictionary
inline constexpr int replacement_id = 102; // edit: what the word becomes
inline constexpr int suggestions_id = 103; // list box: the dictionary's suggestions
inline constexpr int ignore_id = 104;
inline constexpr int replace_id = 105;
} // namespace ssce

// What the calls ask of a dictionary; tests install a scripted one.
class Spell_Dictionary {
public:
    virtual ~Spell_Dictionary() = default;
    // False when the dictionary cannot be loaded.
    virtual bool load() = 0;
    virtual bool knows(std::string_view word) = 0;
    virtual std::vector<std::string> suggest(std::string_view word) = 0;
    // False when the dictionary cannot check this text at all; SSCE_CheckString then answers
    // check_failed for it.
    virtual bool can_check(std::string_view /*text*/) { return true; }
};

// Replaces the dictionary of later sessions; null brings back Hunspell's en_US. Closes the
// current session.
void set_spell_dictionary(std::unique_ptr<Spell_Dictionary> dictionary);

// Opens a session (loading the dictionary once); answers its id, or no_session.
std::int16_t SSCE_OpenSession();
// The current session's id, or no_session.
std::int16_t SSCE_GetSid();
// From *cursor (a byte offset into text) on, finds the next word the dictionary does not
// know: copies it into word (cut to the buffer, terminated), puts the cursor just past it and
// answers questionable. Answers end_of_text with the cursor at the end when there is none,
// and check_failed, the cursor untouched, for a text the dictionary cannot check. other (the
// engine's replacement word) is left empty.
std::int16_t SSCE_CheckString(std::int16_t session, const char* text, std::int32_t* cursor,
                              char* word, std::int16_t word_size, char* other,
                              std::int16_t other_size);
// Runs the check dialog over the edit control's text: each unknown word in turn, with the
// dictionary's suggestions; Replace puts the replacement in its place in the control (which
// then reads as modified), Ignore goes on, Cancel ends. Answers 0, or no_session without a
// dictionary.
std::int16_t SSCE_CheckCtrlDlg(TWindow* parent, TEdit* edit, int flags);
