/*
 * Finds misspelt words in Windows-1252 text, either one per call for a caller that keeps a cursor,
 * or interactively over an edit control. Both ways share one process-wide Engine, which loads its
 * dictionary on first need, and both walk the text with next_unknown. SSCE_CheckString needs the
 * id from SSCE_OpenSession, while SSCE_CheckCtrlDlg works without a session. Words are converted
 * to UTF-8 just for Hunspell, so offsets elsewhere count bytes of the code page text.
 */
#include "platform/spell/Ssce.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_Defs.h"
#include "resources/Res_Dialog_Template.h"

#include <hunspell/hunspell.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kAffix = "/usr/share/hunspell/en_US.aff";
constexpr const char* kWords = "/usr/share/hunspell/en_US.dic";

// Hunspell's en_US dictionary is in UTF-8.
class Hunspell_Dictionary final : public Spell_Dictionary {
public:
    ~Hunspell_Dictionary() override {
        if (handle_ != nullptr) {
            Hunspell_destroy(handle_);
        }
    }
    // Both files are looked for first, so a missing one makes the load fail before Hunspell is
    // called. An existing handle is kept, and a later call can still succeed once the files are
    // there.
    bool load() override {
        if (handle_ == nullptr && std::filesystem::exists(kAffix) &&
            std::filesystem::exists(kWords)) {
            handle_ = Hunspell_create(kAffix, kWords);
        }
        return handle_ != nullptr;
    }
    bool knows(std::string_view word) override {
        return Hunspell_spell(handle_, utf8(word).c_str()) != 0;
    }
    // Hunspell allocates the list and has to free it, so the suggestions are copied out, converted
    // back to Windows-1252, before Hunspell_free_list runs.
    std::vector<std::string> suggest(std::string_view word) override {
        char** list = nullptr;
        const int count = Hunspell_suggest(handle_, &list, utf8(word).c_str());
        std::vector<std::string> out;
        out.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            out.push_back(cp1252::from_qstring(QString::fromUtf8(list[i])));
        }
        Hunspell_free_list(handle_, &list, count);
        return out;
    }

private:
    static std::string utf8(std::string_view text) {
        return cp1252::to_qstring(text).toUtf8().toStdString();
    }
    Hunhandle* handle_ = nullptr;
};

// State shared by the calls below. The session id is either no_session or 1, and loaded speaks for
// the dictionary now held, so it has to be cleared whenever that is exchanged.
struct Engine {
    std::unique_ptr<Spell_Dictionary> dictionary;
    bool loaded = false;
    std::int16_t session = ssce::no_session;
};

Engine& engine() {
    static Engine instance;
    return instance;
}

// Supplies the default dictionary when none is installed and loads it once. A failed load leaves
// loaded false, so the next call tries again. The pointer stays owned by the engine and is valid
// until set_spell_dictionary replaces the dictionary.
Spell_Dictionary* open_dictionary() {
    Engine& e = engine();
    if (!e.dictionary) {
        e.dictionary = std::make_unique<Hunspell_Dictionary>();
        e.loaded = false;
    }
    if (!e.loaded) {
        e.loaded = e.dictionary->load();
    }
    return e.loaded ? e.dictionary.get() : nullptr;
}

// Letters of the code page (including its accented ones) and apostrophes inside a word.
bool is_letter(char c) {
    const QChar ch(cp1252::to_unicode(static_cast<unsigned char>(c)));
    return ch.isLetter();
}

struct Word_Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The next word at or after `from`; begin == end when there is none.
Word_Span next_word(std::string_view text, std::size_t from) {
    std::size_t begin = from;
    while (begin < text.size() && !is_letter(text[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    // An apostrophe belongs to the word only when a letter follows it: "don't" is one word, while
    // "dogs'" ends before its apostrophe. Since a word starts at a letter, a leading apostrophe is
    // left out too.
    while (end < text.size() &&
           (is_letter(text[end]) ||
            (text[end] == '\'' && end + 1 < text.size() && is_letter(text[end + 1])))) {
        ++end;
    }
    return {begin, end};
}

// The next unknown word at or after `from`.
Word_Span next_unknown(Spell_Dictionary& dictionary, std::string_view text, std::size_t from) {
    // Each search starts at the end of the last word, and an empty span means no word is left,
    // which ends the loop.
    for (Word_Span w = next_word(text, from); w.begin < w.end; w = next_word(text, w.end)) {
        if (!dictionary.knows(text.substr(w.begin, w.end - w.begin))) {
            return w;
        }
    }
    return {text.size(), text.size()};
}

// Cuts the word to size - 1 characters so that the NUL fits: "colour" into 5 bytes becomes "colo".
// A null buffer or a size of 0 or less is skipped, which lets callers pass no buffer.
void copy_out(std::string_view word, char* buffer, std::int16_t size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    const std::size_t n = std::min<std::size_t>(word.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, word.data(), n);
    buffer[n] = '\0';
}

constexpr auto kCheckControls = std::to_array<Res_Control>({
    {100, Res_Control_Kind::static_text, "Not in dictionary:"},
    {ssce::word_id, Res_Control_Kind::static_text, ""},
    {106, Res_Control_Kind::static_text, "Replace &with:"},
    {ssce::replacement_id, Res_Control_Kind::edit, ""},
    {107, Res_Control_Kind::static_text, "Suggestions:"},
    {ssce::suggestions_id, Res_Control_Kind::list_box, ""},
    {ssce::ignore_id, Res_Control_Kind::push_button, "&Ignore"},
    {ssce::replace_id, Res_Control_Kind::default_button, "&Replace"},
    {IDCANCEL, Res_Control_Kind::push_button, "Cancel"},
});
constexpr Res_Dialog kCheckDialog{ssce::check_dialog_id, "Check Spelling", kCheckControls};

// One unknown word: Replace, Ignore or Cancel.
class Check_Dialog final : public TDialog {
public:
    Check_Dialog(TWindow* parent, std::string word, std::vector<std::string> suggestions)
        : TDialog(parent, kCheckDialog), word_(std::move(word)),
          suggestions_(std::move(suggestions)) {
        on_command(ssce::ignore_id, [this] { CloseWindow(ssce::ignore_id); });
        on_command(ssce::replace_id, [this] {
            // The text is fetched before the window closes, because the caller reads replacement()
            // after Execute has returned.
            replacement_ = GetDlgItemText(ssce::replacement_id);
            CloseWindow(ssce::replace_id);
        });
        on_notify(ssce::suggestions_id, LBN_SELCHANGE, [this] {
            const int at = list_box(ssce::suggestions_id)->GetSelIndex();
            if (at >= 0 && static_cast<std::size_t>(at) < suggestions_.size()) {
                SetDlgItemText(ssce::replacement_id, suggestions_[at].c_str());
            }
        });
    }
    bool EvInitDialog() override {
        SetDlgItemText(ssce::word_id, word_.c_str());
        for (const std::string& s : suggestions_) {
            list_box(ssce::suggestions_id)->AddString(s.c_str());
        }
        // The first suggestion is offered ready to accept. Without suggestions the word itself is
        // filled in, so Replace then puts back the same text unless the user edits it.
        SetDlgItemText(ssce::replacement_id,
                       suggestions_.empty() ? word_.c_str() : suggestions_.front().c_str());
        if (!suggestions_.empty()) {
            list_box(ssce::suggestions_id)->SetSelIndex(0);
        }
        return TDialog::EvInitDialog();
    }
    const std::string& replacement() const { return replacement_; }

private:
    std::string word_;
    std::vector<std::string> suggestions_;
    std::string replacement_;
};

} // namespace

void set_spell_dictionary(std::unique_ptr<Spell_Dictionary> dictionary) {
    Engine& e = engine();
    e.dictionary = std::move(dictionary);
    e.loaded = false;
    e.session = ssce::no_session;
}

std::int16_t SSCE_OpenSession() {
    Engine& e = engine();
    if (open_dictionary() == nullptr) {
        return ssce::no_session;
    }
    // Opening again while a session is open answers the same id; sessions are not counted.
    e.session = static_cast<std::int16_t>(e.session < 0 ? 1 : e.session);
    return e.session;
}

std::int16_t SSCE_GetSid() {
    return engine().session;
}

std::int16_t SSCE_CheckString(std::int16_t session, const char* text, std::int32_t* cursor,
                              char* word, std::int16_t word_size, char* other,
                              std::int16_t other_size) {
    if (session < 0 || session != engine().session) {
        return ssce::no_session;
    }
    Spell_Dictionary* dictionary = open_dictionary();
    if (dictionary == nullptr) {
        return ssce::no_session;
    }
    if (text == nullptr || cursor == nullptr || *cursor < 0) {
        return ssce::bad_argument;
    }
    const std::string_view all(text);
    // Tested before any output is written, so the cursor and both buffers keep their contents on
    // check_failed.
    if (!dictionary->can_check(all)) {
        return ssce::check_failed;
    }
    copy_out("", other, other_size);
    // A cursor beyond the text is pulled back to its end, which then answers end_of_text.
    const auto from = std::min<std::size_t>(static_cast<std::size_t>(*cursor), all.size());
    const Word_Span unknown = next_unknown(*dictionary, all, from);
    *cursor = static_cast<std::int32_t>(unknown.end);
    if (unknown.begin == unknown.end) {
        copy_out("", word, word_size);
        return ssce::end_of_text;
    }
    copy_out(all.substr(unknown.begin, unknown.end - unknown.begin), word, word_size);
    return ssce::questionable;
}

// Works on a copy of the control's text and writes it back once at the end. The spans are offsets
// into that copy, so a replacement of another length does not upset the search.
std::int16_t SSCE_CheckCtrlDlg(TWindow* parent, TEdit* edit, int /*flags*/) {
    Spell_Dictionary* dictionary = open_dictionary();
    if (dictionary == nullptr) {
        return ssce::no_session;
    }
    if (edit == nullptr) {
        return ssce::bad_argument;
    }
    std::string text = edit->GetText();
    bool changed = false;
    for (Word_Span w = next_unknown(*dictionary, text, 0); w.begin < w.end;
         w = next_unknown(*dictionary, text, w.end)) {
        const std::string word = text.substr(w.begin, w.end - w.begin);
        Check_Dialog dialog(parent, word, dictionary->suggest(word));
        const int answer = dialog.Execute();
        if (answer == ssce::replace_id) {
            text.replace(w.begin, w.end - w.begin, dialog.replacement());
            // The search resumes behind the replacement, so the user's own choice is not
            // questioned: "tset" at 9 replaced by "tests" moves the end from 13 to 14.
            w.end = w.begin + dialog.replacement().size();
            changed = true;
        } else if (answer != ssce::ignore_id) {
            // Cancel ends the search but keeps the replacements already made, which are still
            // written below.
            break;
        }
    }
    // Without a replacement the control is left alone, and its modified mark stays as it was.
    if (changed) {
        edit->SetText(text.c_str());
        edit->SetModify(true);
    }
    return 0;
}
