/*
 * Turns the report's style and text calls into tags on a body page, then builds a second page of
 * links from the entries recorded on the way. Text opens a paragraph when no block is open, and
 * close_block ends the block and clears its style. page_ and writer_ move together, with writer_
 * aimed at lost_ while no page is open. write_table_of_contents finishes the body page before it
 * opens the chosen file, so it has to follow the last text; close then ends the page still open.
 */
#include "reports/Html_Text_Formatter.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Status.h"
#include "reports/Qx_Text_Style.h"
#include "reports/Report_File.h"

#include <charconv>
#include <new>

namespace {

constexpr std::string_view body_prefix = "child";
constexpr std::string_view body_suffix = ".htm";
constexpr std::string_view body_title_prefix = "Contents of ";
constexpr std::string_view index_link_text = "Model Index";
constexpr int index_heading_level = 3;
constexpr int section_heading_level = 1;
constexpr int title_heading_level = 2;
constexpr int sub_title_heading_level = 3;
constexpr int bold_heading_level = 4;

// Plain ASCII ranges keep the answer independent of the locale, and bytes above 127 fail the test.
bool is_anchor_byte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// folder_ is declared before main_name_, so its length is ready when the path is cut.
Html_Text_Formatter::Html_Text_Formatter(const std::string& path, std::string_view title)
    : folder_(folder_of(path)), main_name_(path.substr(folder_.size())), title_(title) {
    page_ = Report_File::create_unique(folder_, body_prefix, body_suffix, body_name_);
    // Without a page the writer stays on lost_, which has no buffer and discards output, so the
    // calls below need no check of their own.
    if (page_ == nullptr) {
        status_ = status_code(Qx_Status::file_not_found);
    } else {
        writer_.set_stream(&page_->stream());
    }
    writer_.page_start();
    writer_.page_head(std::string(body_title_prefix) + title_);
    writer_.body_start();
    // Written through writer_ directly, this heading leaves heading_open_ and line_count_ alone,
    // so the new page still counts as empty.
    writer_.begin_heading(index_heading_level, Html_Tag_Writer::align_none);
    Html_Link_Info index;
    index.url = main_name_;
    index.text = index_link_text;
    writer_.write_link(index);
    writer_.end_heading();
}

// The status is dropped here; a caller that needs it has to call close first.
Html_Text_Formatter::~Html_Text_Formatter() {
    (void)close();
}

// --- block state

void Html_Text_Formatter::open_tags() {
    writer_.phrase_tag(phrase_size_, true);
    writer_.emphasis_tags(emphasis_, true);
}

// Mirrors open_tags in reverse to keep the nesting right. The closing tags are chosen from the
// current fields, so a style change in an open block calls this before it stores new values, and
// open_tags after.
void Html_Text_Formatter::close_tags() {
    writer_.emphasis_tags(emphasis_, false);
    writer_.phrase_tag(phrase_size_, false);
    emphasis_ = 0;
    phrase_size_ = Html_Tag_Writer::phrase_none;
}

// With no block open this writes and counts nothing, yet still clears the pending style. A style
// meant for the next block must therefore be set after this call, as use_style does.
void Html_Text_Formatter::close_block() {
    if (block_open()) {
        close_tags();
        if (paragraph_open_) {
            writer_.paragraph_end();
        }
        if (heading_open_) {
            writer_.end_heading();
        }
        ++line_count_;
    }
    emphasis_ = 0;
    phrase_size_ = Html_Tag_Writer::phrase_none;
    alignment_code_ = Html_Tag_Writer::align_none;
    paragraph_open_ = false;
    heading_open_ = false;
}

void Html_Text_Formatter::open_paragraph() {
    writer_.paragraph_start(alignment_code_);
    paragraph_open_ = true;
    if (!heading_open_) {
        open_tags();
    }
}

void Html_Text_Formatter::use_heading(int level) {
    close_block();
    writer_.begin_heading(level, Html_Tag_Writer::align_none);
    heading_open_ = true;
}

// --- styles

void Html_Text_Formatter::use_section_heading_style() {
    use_heading(section_heading_level);
}

void Html_Text_Formatter::use_title_style() {
    use_heading(title_heading_level);
}

void Html_Text_Formatter::use_sub_title_style() {
    use_heading(sub_title_heading_level);
}

void Html_Text_Formatter::use_bold_style() {
    use_heading(bold_heading_level);
}

void Html_Text_Formatter::use_body_style() {
    close_block();
}

void Html_Text_Formatter::use_style(const Qx_Text_Style& style) {
    close_block();
    use_character_format(style);
}

void Html_Text_Formatter::use_large_bold() {
    const bool open = block_open();
    if (open) {
        close_tags();
    }
    emphasis_ = Qx_Text_Style::bold;
    phrase_size_ = Html_Tag_Writer::phrase_big;
    if (open) {
        open_tags();
    }
}

void Html_Text_Formatter::use_medium_bold() {
    use_large_bold();
}

// In an open block close_tags also drops the phrase size; with no block open a pending size stays.
void Html_Text_Formatter::use_bold() {
    const bool open = block_open();
    if (open) {
        close_tags();
    }
    emphasis_ = Qx_Text_Style::bold;
    if (open) {
        open_tags();
    }
}

void Html_Text_Formatter::use_plain() {
    if (block_open()) {
        close_tags();
    }
    emphasis_ = 0;
    phrase_size_ = Html_Tag_Writer::phrase_none;
}

// Sizes above 12 become big and those below 10 small, so 13 is big, 9 is small and 10 to 12 get no
// phrase tag. The alignment is only read when a paragraph opens, so inside an open block it
// changes no tag.
void Html_Text_Formatter::use_character_format(const Qx_Text_Style& style) {
    const bool open = block_open();
    if (open) {
        close_tags();
    }
    set_alignment(static_cast<int>(style.alignment));
    emphasis_ = style.emphasis;
    if (style.font_size > big_above) {
        phrase_size_ = Html_Tag_Writer::phrase_big;
    } else if (style.font_size < small_below) {
        phrase_size_ = Html_Tag_Writer::phrase_small;
    } else {
        phrase_size_ = Html_Tag_Writer::phrase_none;
    }
    if (open) {
        open_tags();
    }
}

void Html_Text_Formatter::set_tab_width(float /*inches*/) {}

// Left and unknown codes both end as align_none, which leaves the paragraph at its default.
void Html_Text_Formatter::set_alignment(int alignment) {
    if (alignment == static_cast<int>(Qx_Text_Style::align_right)) {
        alignment_code_ = Html_Tag_Writer::align_right;
    } else if (alignment == static_cast<int>(Qx_Text_Style::align_centred)) {
        alignment_code_ = Html_Tag_Writer::align_centre;
    } else {
        alignment_code_ = Html_Tag_Writer::align_none;
    }
}

void Html_Text_Formatter::set_indents(float /*left*/, float /*first_line*/, float /*right*/) {}

void Html_Text_Formatter::set_indents_in_tabs(int /*left*/, int /*first_line*/, int /*right*/) {}

void Html_Text_Formatter::set_spacing(float /*before*/, float /*after*/, float /*line*/) {}

// --- pages and text

void Html_Text_Formatter::new_page() {
    close_block();
    writer_.rule();
    // Taken after close_block, which may itself add a line: with 7 lines and an open paragraph
    // both counts become 8, and is_page_empty holds.
    lines_at_page_break_ = line_count_;
    ++page_number_;
}

void Html_Text_Formatter::write_tab() {
    // Going through write_text, a tab opens a paragraph when needed and is dropped while output is
    // suppressed.
    write_text("\t", false);
}

void Html_Text_Formatter::write_page_number() {
    // Unlike write_text, this opens no paragraph: outside a block the number is skipped.
    if (block_open() && !suppressed_) {
        writer_.write_number(page_number_);
    }
}

void Html_Text_Formatter::begin_header() {
    suppressed_ = true;
}

void Html_Text_Formatter::end_header() {
    // Ends a block that a style call opened since begin_header, so that its heading does not take
    // in the text that follows.
    close_block();
    suppressed_ = false;
}

void Html_Text_Formatter::begin_footer() {
    suppressed_ = true;
}

void Html_Text_Formatter::end_footer() {
    close_block();
    suppressed_ = false;
}

int Html_Text_Formatter::count_text_lines(std::string_view /*text*/) const {
    return 1;
}

bool Html_Text_Formatter::needs_page_break(int /*title_lines*/, int /*sub_title_lines*/,
                                           int /*body_lines*/) {
    return false;
}

// A line ended here counts twice: once as the closed block, once as the line.
void Html_Text_Formatter::write_text(std::string_view text, bool end_line) {
    if (suppressed_) {
        return;
    }
    if (!block_open()) {
        open_paragraph();
    }
    writer_.write_escaped(text);
    if (end_line) {
        // Closing also clears emphasis, size and alignment, so the next line starts plain unless a
        // style is set again.
        close_block();
        ++line_count_;
    }
}

void Html_Text_Formatter::write_blank_line() {
    close_block();
    use_body_style();
    writer_.paragraph_start(Html_Tag_Writer::align_none);
    writer_.line_break();
    writer_.paragraph_end();
    ++line_count_;
}

void Html_Text_Formatter::leave_blank_space() {
    write_blank_line();
}

// Only a written entry is recorded: the line carries the anchor the contents page links to.
void Html_Text_Formatter::add_toc_entry(std::string_view text, int level, bool also_write) {
    if (!also_write) {
        return;
    }
    const TOC_Entry* entry = contents_.add_entry(page_number_, text, level);
    // Without an entry there is nothing to link to, and the text is not written either.
    if (entry == nullptr) {
        return;
    }
    // An entry inside an open block joins it; otherwise it gets a paragraph that ignores the
    // pending alignment but keeps emphasis and size. The block is closed below in both cases.
    if (!block_open()) {
        writer_.paragraph_start(Html_Tag_Writer::align_none);
        paragraph_open_ = true;
        open_tags();
    }
    Html_Anchor_Info anchor;
    anchor.name = anchor_name(*entry);
    anchor.text = std::string(text);
    writer_.write_anchor(anchor);
    close_block();
}

// When the same sequence is registered twice, lookup_url answers with whichever the list search
// meets first. If the allocation fails nothing is registered.
void Html_Text_Formatter::add_url_lookup(int sequence, std::string_view url) {
    auto* lookup = new (std::nothrow) Url_Lookup_Struct{sequence, std::string(url)};
    if (lookup != nullptr) {
        url_lookups_.append(lookup);
    }
}

// Both the anchor and the link to it are built here from the same entry, so they match as long as
// the entry is unchanged. "Cost (A)" on page 2 with sequence 15 gives "Cost__A__2_15"; equal texts
// stay apart when page or sequence differs.
std::string Html_Text_Formatter::anchor_name(const TOC_Entry& entry) {
    constexpr std::size_t number_room = 24;
    std::string name;
    name.reserve(entry.text.size() + 2 * number_room);
    name = entry.text;
    for (char& c : name) {
        if (!is_anchor_byte(c)) {
            c = '_';
        }
    }
    char digits[number_room];
    for (const int number : {entry.page, entry.sequence}) {
        // A 32-bit int needs at most 11 characters, sign included, so the buffer cannot run out
        // and the error code is not looked at.
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        name += '_';
        // A negative page's sign is no anchor byte either.
        for (const char* at = digits; at != end; ++at) {
            name += is_anchor_byte(*at) ? *at : '_';
        }
    }
    return name;
}

std::string Html_Text_Formatter::lookup_url(int sequence) const {
    const Url_Lookup_Struct* found = url_lookups_.find_first_if(
        [sequence](const Url_Lookup_Struct* item) { return item->sequence == sequence; });
    return found != nullptr ? found->url : std::string();
}

// --- the contents page

void Html_Text_Formatter::finish_page() {
    if (page_ != nullptr) {
        // Closing comes before the reset because its result shows whether the page was written; an
        // earlier status is kept over this one.
        if (!page_->close() && status_ == 0) {
            status_ = status_code(Qx_Status::disk_full);
        }
        page_.reset();
    }
    // The old stream went away with the page, so the writer must not keep pointing at it.
    writer_.set_stream(&lost_);
}

void Html_Text_Formatter::write_table_of_contents() {
    if (contents_.empty() || closed_) {
        return;
    }
    close_block();
    writer_.body_end();
    writer_.page_end();
    finish_page();
    page_ = Report_File::create(folder_ + main_name_);
    // The body page is already finished at this point, so later output goes to lost_ and close
    // only returns the status.
    if (page_ == nullptr) {
        if (status_ == 0) {
            status_ = status_code(Qx_Status::file_not_found);
        }
        return;
    }
    writer_.set_stream(&page_->stream());
    writer_.page_start();
    writer_.page_head(title_);
    writer_.body_start();
    write_contents_list();
}

// One list level per change of entry level, however large the change.
void Html_Text_Formatter::write_contents_list() {
    const Html_Ordered_List list;
    // The caller has ruled out an empty table, so there is a head node.
    int level = contents_.entries().head()->item->level;
    writer_.list_start(list);
    for (W_TNode<TOC_Entry>* node = contents_.entries().head(); node != nullptr;
         node = node->next) {
        const TOC_Entry& entry = *node->item;
        // Levels 1, 3, 1 give one inner list around the middle entry, closed again before the
        // third.
        if (entry.level < level) {
            writer_.list_end(list);
        } else if (entry.level > level) {
            writer_.list_start(list);
        }
        level = entry.level;
        writer_.list_item();
        Html_Link_Info link;
        // An entry with a page of its own links to its registered URL without an anchor; an
        // unregistered one gets an empty URL.
        if (entry.page == TOC_Entry::own_page) {
            link.url = lookup_url(entry.sequence);
        } else {
            link.url = body_name_;
            link.anchor = anchor_name(entry);
        }
        link.text = entry.text;
        writer_.write_link(link);
    }
    writer_.list_end(list);
}

bool Html_Text_Formatter::failed() const {
    // Errors on the open page reach status_ only in finish_page, so the page is asked as well.
    return status_ != 0 || (page_ != nullptr && page_->failed());
}

int Html_Text_Formatter::close() {
    if (closed_) {
        return status_;
    }
    // Also turns later calls of write_table_of_contents into no-ops.
    closed_ = true;
    if (page_ != nullptr) {
        close_block();
        writer_.body_end();
        writer_.page_end();
        finish_page();
    }
    return status_;
}
