/*
 * Writes a project as a text of tagged blocks: the summary, the project properties, then the pools
 * with the fields, glossary and lists of their items. Lines are gathered in one buffer, which
 * hands them to the stream, or straight to a CR LF converting buffer when the stream allows it.
 * write() sets that buffer up, runs header and body, and sends what is left before it takes the
 * setup back. The pools stop early once the job is aborted, but a pool whose tag is open still
 * gets its end tag.
 */
#include "neutral_text/Qx_Dump_Text.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "model/Qx_Time_Stamp.h"
#include "neutral_text/Qx_Dump_Text_Ids.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "neutral_text/Text_Words.h"
#include "platform/common/Free_Text_Guard.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr std::string_view separator = "  ";
constexpr char hidden_prefix = '@';

// The first CR or LF of text at or after from; npos when there is none. The free texts' lines
// are short: a chunk at a time is quicker than a call per search.
std::size_t next_break(std::string_view text, std::size_t from) {
    std::size_t at = from;
    // Whole chunks only, so that the search stays inside the text; first_of answers chunk_size for
    // a chunk without a break.
    for (; at + text_words::chunk_size <= text.size(); at += text_words::chunk_size) {
        const std::size_t found = text_words::first_of<'\r', '\n'>(text.data() + at);
        if (found != text_words::chunk_size) {
            return at + found;
        }
    }
    // The tail shorter than a chunk goes a byte at a time; a text shorter than one chunk comes
    // straight here.
    for (; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The stream's CR LF buffer when the writer may hand it whole lines (the stream tied to no
// other, so that nothing else must be flushed first); null otherwise.
Text_Mode_Buf* line_end_target(std::ostream& out) {
    // Another kind of stream buffer makes the cast null too, and the lines then go through the
    // stream's own write.
    return out.tie() == nullptr ? dynamic_cast<Text_Mode_Buf*>(out.rdbuf()) : nullptr;
}

} // namespace

Qx_Dump_Text::Qx_Dump_Text(Qx_Project& project, std::ostream& out, Qx_Job_Status& status)
    : Qx_Output(project, out, status), line_(out) {}

// --- line buffer

namespace {

// Two digits at least, zero-filled (a negative value keeps its sign and is not filled).
void append_two_digits(Qx_Dump_Text::Line_Buffer& line, int value) {
    // 7 is written as 07, 12 as 12 and -3 as -3.
    if (value >= 0 && value < 10) {
        line << '0';
    }
    line << value;
}

} // namespace

Qx_Dump_Text::Line_Buffer& Qx_Dump_Text::Line_Buffer::operator<<(const Qx_Time_Stamp& stamp) {
    *this << stamp.month() << '/' << stamp.day() << '/' << stamp.year() << "  ";
    // The time is padded, unlike the date: 9 hours, 5 minutes and 2 seconds give 09:05.02.
    append_two_digits(*this, stamp.hour());
    *this << ':';
    append_two_digits(*this, stamp.minute());
    *this << '.';
    append_two_digits(*this, stamp.second());
    return *this;
}

Qx_Dump_Text::Line_Buffer& Qx_Dump_Text::Line_Buffer::one_line(std::string_view text) {
    char* const from = room(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Each break character becomes one blank, so the length stays that of text and the room
        // asked for is filled exactly; a CR LF leaves two blanks.
        from[i] = c == '\r' || c == '\n' ? ' ' : c;
    }
    size_ += text.size();
    return *this;
}

// The largest of three sizes wins: with 256 bytes held, 200 of them used and 400 more asked for,
// max(512, 600, 256) gives 600.
void Qx_Dump_Text::Line_Buffer::grow(std::size_t count) {
    // Doubling: a block of any length costs a constant time a byte to gather.
    bytes_.resize(std::max({bytes_.size() * 2, size_ + count, std::size_t{256}}));
}

void Qx_Dump_Text::Line_Buffer::pass_line_end() {
    // While write() keeps blocks, a line end only hands on the gathered bytes; otherwise each one
    // also syncs the stream's buffer, which costs far more.
    if (!keep_blocks_) {
        flush();
    } else {
        send();
    }
}

Qx_Dump_Text::Line_Buffer& Qx_Dump_Text::Line_Buffer::apply(Manipulator end) {
    // The gathered bytes go out first, so that whatever the manipulator puts on the stream comes
    // after them.
    send();
    end(out_);
    return *this;
}

void Qx_Dump_Text::Line_Buffer::end_lines_in(Text_Mode_Buf* target) {
    // Bytes gathered so far belong to the old target and must leave before crlf_ changes. A null
    // target brings back the stream's own write.
    send();
    crlf_ = target;
}

// Needs crlf_ set. The converting buffer is called past the stream, so a failure has to be put on
// the stream here as badbit. The bytes count as gone even when the stream is already in error;
// otherwise the buffer would go on growing after a failure.
void Qx_Dump_Text::Line_Buffer::send_converted() {
    if (out_.good() && !crlf_->put_converted(bytes_.data(), size_)) {
        out_.setstate(std::ios::badbit);
    }
    size_ = 0;
}

void Qx_Dump_Text::Line_Buffer::flush() {
    std::streambuf* target = out_.rdbuf();
    if (crlf_ != nullptr) {
        send_converted();
        if (out_.good() && crlf_->pubsync() == -1) {
            out_.setstate(std::ios::badbit);
        }
        return;
    }
    // The direct path below suits only a good stream tied to no other; in the other cases the
    // stream's own write and flush see to the tied stream and the error state.
    if (target == nullptr || !out_.good() || out_.tie() != nullptr) {
        send();
        out_.flush();
        return;
    }
    // What write and flush do for a good stream tied to no other, without their guards.
    const auto size = static_cast<std::streamsize>(size_);
    // An empty buffer skips the write but is still synced; a short write sets badbit without
    // trying the sync.
    if ((size != 0 && target->sputn(bytes_.data(), size) != size) || target->pubsync() == -1) {
        out_.setstate(std::ios::badbit);
    }
    size_ = 0;
}

// Empties the line buffer without syncing the stream; flush() does both.
void Qx_Dump_Text::Line_Buffer::send() {
    if (crlf_ != nullptr) {
        send_converted();
        return;
    }
    if (size_ != 0) {
        out_.write(bytes_.data(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }
}

Qx_Dump_Text::~Qx_Dump_Text() = default;

// A process, an object or a fact is met again at every use, and the shared ones list thousands
// of uses in their records: the hold reads each component once for the whole write.
void Qx_Dump_Text::write() {
    const Qx_Load_Hold hold(project());
    line_.keep_blocks(true);
    // Comes before the first line, so that the whole text takes the same path to the stream.
    line_.end_lines_in(line_end_target(Qx_Output::out()));
    set_operation_text(dump_text_id::project_summary);
    write_header();
    write_body();
    line_.send();
    line_.flush();
    // From here on the line buffer no longer refers to the converting buffer, and with blocks off
    // again each line end flushes.
    line_.end_lines_in(nullptr);
    line_.keep_blocks(false);
}

void Qx_Dump_Text::write_body() {
    write_project_summary();
    write_project_properties();
    write_pools();
}

void Qx_Dump_Text::write_pools() {
    Qx_Project& owner = project();
    struct Pool_Row {
        Qx_Pool* pool;
        std::string_view tag;
        std::string_view word;
        unsigned text;
    };
    // The note pool comes before the source pool in every text.
    const Pool_Row rows[] = {
        {&owner.property_pool(), "Property Pool", "Property", dump_text_id::property_pool},
        {&owner.constraint_pool(), "Constraint Pool", "Constraint", dump_text_id::constraint_pool},
        {&owner.note_pool(), "Note Pool", "Note", dump_text_id::note_pool},
        {&owner.source_pool(), "Source Pool", "Source", dump_text_id::source_pool},
        {&owner.unknown_pool(), "Unknown Pool", "Unknown", dump_text_id::unknown_pool},
    };
    for (const Pool_Row& row : rows) {
        // Asked between pools as well as between items, so that no further pool opens its tag
        // after a stop.
        if (aborted()) {
            return;
        }
        write_pool(*row.pool, row.tag, row.word, row.text);
    }
}

// Empty here. write_item_body calls it last, so details added at this point stand after the item's
// lists and before its End line.
void Qx_Dump_Text::write_item_details(Qx_Pool_Item& /*item*/) {}

// --- line services

void Qx_Dump_Text::write_free_text(Qx_Ref<Qx_Glossary>&& glossary, std::string_view tag,
                                   int indent) {
    // No glossary means no block at all, whereas an empty text still gets its two tags with an
    // empty line between them.
    if (glossary == nullptr) {
        return;
    }
    // The glossary is held here until the end tag is written, because text is only a view into it.
    Qx_Ref<Qx_Glossary> held = std::move(glossary);
    write_tag(tag, indent);
    const std::string_view text = held->text();
    std::size_t position = 0;
    // For "a", LF, "b" the first call writes a with its line end and answers 2, the second writes
    // b and answers 3, the size. For "a", LF the loop ends after one call, and the line end below
    // leaves the empty last line.
    while (position < text.size()) {
        position = write_text_line(text, position, tag);
    }
    // Closes the last piece, which ran to the end of the text (an empty one when the text is
    // empty or ends in a break).
    out() << end_line();
    write_end_line(tag, indent);
}

std::size_t Qx_Dump_Text::write_text_line(std::string_view text, std::size_t position,
                                          std::string_view tag) {
    const std::size_t stop = next_break(text, position);
    // With no break left, stop is npos and the count is larger than what remains; substr cuts it
    // to the end of the text.
    const std::string_view piece = text.substr(position, stop - position);
    // Checked for each line, since a line of the text could otherwise be taken for the end of its
    // own block.
    if (would_end_free_text(piece, tag)) {
        out() << free_text_guard;
    }
    out() << piece;
    // The last piece gets no line end here; write_free_text adds it after the loop.
    if (stop == std::string_view::npos) {
        return text.size();
    }
    out() << end_line();
    std::size_t next = stop + 1;
    // CR LF and LF CR are one break each.
    if (next < text.size() && (text[next] == '\r' || text[next] == '\n') &&
        text[next] != text[stop]) {
        // Only an unlike character belongs to the same break. Two LFs in a row are two breaks: the
        // second is left for the next call, which writes an empty line.
        ++next;
    }
    return next;
}

void Qx_Dump_Text::write_reference(const Qx_Component& component, const char* word, int indent) {
    out().indent(indent);
    if (word != nullptr) {
        out() << word;
    }
    // Without a word the line still has the separator after its indent, so the id stands two
    // blanks further in than the list's tag.
    out() << separator << component.id() << separator << '(';
    // A name may hold line breaks; flattened, it keeps the reference on a single line.
    out().one_line(component.name_text()) << ')' << end_line();
}

void Qx_Dump_Text::write_reference_list(std::unique_ptr<Qx_List> list, std::string_view tag,
                                        int indent) {
    // A null list writes nothing, not even the tags; an empty one writes both tags.
    if (!list) {
        return;
    }
    write_tag(tag, indent);
    for (Qx_List_Iterator it(*list); !it.at_end(); it.next_item()) {
        write_reference(*it.current_item(), nullptr, indent);
    }
    write_end_line(tag, indent);
}

void Qx_Dump_Text::write_property_list(std::unique_ptr<Qx_TList<Qx_Property_Use>> list,
                                       int indent) {
    if (!list) {
        return;
    }
    write_empty_line();
    write_tag("Property List", indent);
    for (Qx_List_Iterator it(*list); !it.at_end(); it.next_item()) {
        // Entries of another kind are passed over without a line.
        if (auto* use = element_as<Qx_Property_Use>(it.current_item())) {
            write_property_use(*use, indent + 2);
        }
    }
    write_end_line("Property List", indent);
}

void Qx_Dump_Text::write_property_use(Qx_Property_Use& use, int indent) {
    out().indent(indent) << "Property";
    // A use with property id 0 gets the bare word, without a number and without the empty line
    // that follows a numbered one.
    if (use.property_id() != 0) {
        out() << separator << '#' << use.property_id() << end_line();
        write_empty_line();
    } else {
        out() << end_line();
    }
    write_key_text("Name", use.name(), indent + 2);
    // A hidden record's text is written only when it has one; any other use gets an empty
    // value text made for it.
    const bool hidden = !use.name().empty() && use.name().front() == hidden_prefix;
    write_free_text(hidden ? use.find_value_glossary() : use.value_glossary(), "Glossary",
                    indent + 2);
    write_end_line("Property", indent);
}

void Qx_Dump_Text::write_info_lists(Qx_Info_Component& component, int indent) {
    write_note_list(component, indent);
    write_source_list(component, indent);
    write_uses_of(component, indent);
}

void Qx_Dump_Text::write_note_list(Qx_Info_Component& component, int indent) {
    // Looking at the ids first spares making a list of components when there are none.
    if (component.note_ids().used() == 0) {
        write_empty_list("Note List", indent);
        return;
    }
    write_reference_list(component.notes(), "Note List", indent);
}

void Qx_Dump_Text::write_source_list(Qx_Info_Component& component, int indent) {
    if (component.source_ids().used() == 0) {
        write_empty_list("Source List", indent);
        return;
    }
    write_reference_list(component.sources(), "Source List", indent);
}

void Qx_Dump_Text::write_uses_of(Qx_Property_Mixin& component, int indent) {
    // The same lines write_property_list gives for an empty list, written without asking for the
    // uses.
    if (component.use_ids().used() == 0) {
        write_empty_line();
        write_tag("Property List", indent);
        write_end_line("Property List", indent);
        return;
    }
    write_property_list(component.property_uses(), indent);
}

// --- blocks

void Qx_Dump_Text::write_pool(Qx_Pool& pool, std::string_view tag, std::string_view word,
                              unsigned operation_text) {
    write_item_list(pool.make_item_list(false, nullptr), tag, word, operation_text);
}

void Qx_Dump_Text::write_item_list(std::unique_ptr<Qx_List> items, std::string_view tag,
                                   std::string_view word, unsigned operation_text) {
    set_operation_text(operation_text);
    show_counts();
    write_empty_line();
    write_tag(tag, 0);
    // Walked with an iterator: a long pool is not searched from its head for every item.
    if (items) {
        Qx_List_Iterator it(*items);
        // The stop is looked at between items only: an item once begun is written through to its
        // End line, and the pool's end tag follows.
        while (!it.at_end() && !aborted()) {
            auto* found = element_as<Qx_Pool_Item>(it.current_item());
            if (found == nullptr) {
                // The iterator must move on before continue, or the loop would stay at this entry.
                it.next_item();
                continue;
            }
            Qx_Pool_Item& item = *found;
            out() << word << separator << item.id() << end_line();
            write_item_body(item);
            out() << "End" << separator << word << separator << item.id() << end_line();
            end_block();
            show_counts();
            it.next_item();
            // Asked after moving on, so that the last entry of the list has no empty line of its
            // own after it.
            if (!it.at_end()) {
                write_empty_line();
            }
        }
    }
    write_end_line(tag, 0);
    write_empty_line();
}

void Qx_Dump_Text::write_item_body(Qx_Pool_Item& item) {
    write_key_text("Name", item.name(), 2);
    write_key_text("Creator", item.creator(), 2);
    write_key_stamp("Date Created", item.created(), 2);
    write_key_stamp("Last Modified", item.modified_stamp(), 2);
    write_free_text(item.description(), "Glossary", 2);
    write_info_lists(item, 2);
    write_item_details(item);
}

void Qx_Dump_Text::write_project_summary() {
    Qx_Project& owner = project();
    write_tag("Project Summary", 0);
    write_key_text("Creator", owner.creator(), 2);
    write_key_text("Used At", owner.used_at(), 2);
    write_key_text("Project", owner.name(), 2);
    write_key_stamp("Date Created", owner.created(), 2);
    write_key_stamp("Last Modified", owner.modified_stamp(), 2);
    write_free_text(owner.get_or_create_description(), "Description", 2);
    write_end_line("Project Summary", 0);
    write_empty_line();
}

void Qx_Dump_Text::write_project_properties() {
    write_tag("Project Properties", 0);
    // When the project answers no list, the section's two tags stand with nothing between them.
    write_property_list(project().make_project_property_list(), 2);
    write_end_line("Project Properties", 0);
    write_empty_line();
}

void Qx_Dump_Text::set_operation_text(unsigned text_id) {
    // Set before a section is written, so that the job's status names the section in progress.
    status().set_operation(load_res_string(text_id));
}
