#include "reports/Qx_Report_Builder.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Source.h"
#include "model/Qx_Time_Stamp.h"
#include "model/Qx_Virtual_Property.h"
#include "platform/common/Ascii_Case.h"
#include "reports/Qx_Text_Formatter.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int justified = 4;
constexpr int centred = 8;
constexpr std::string_view two_blanks = "  ";

// Reads the clock at each call, so a header and a footer that both use a time code can differ
// slightly.
std::string now_text(bool with_time) {
    Qx_Time_Stamp now;
    now.set_now();
    return now.format(with_time);
}

} // namespace

Qx_Report_Builder::Qx_Report_Builder(Qx_Project& project, Qx_Text_Formatter& formatter,
                                     Qx_Job_Status& status, std::uint32_t print_fields,
                                     std::uint32_t print_details)
    : project_(project), formatter_(formatter), status_(status), print_fields_(print_fields),
      print_details_(print_details) {}

// Defined here because messages_ is a list of Qx_Message, which the header only forward declares.
Qx_Report_Builder::~Qx_Report_Builder() = default;

// Keeps a copy, so the caller's buffer may go away. The text is expanded only inside run(), so it
// has to be set before that.
void Qx_Report_Builder::set_header_text(std::string_view text) {
    header_text_ = std::string(text);
}

void Qx_Report_Builder::set_footer_text(std::string_view text) {
    footer_text_ = std::string(text);
}

// The report visits most components several times (a process at each of its uses and in its
// pool, both ends of every link): the hold reads each from the record store once.
W_TList<Qx_Message>& Qx_Report_Builder::run() {
    // Lives until run() returns and so spans the header, the footer and the whole body.
    const Qx_Load_Hold hold(project_);
    status_.set_counter_label(std::string(report_text::line_counter).c_str());
    status_.set_operation(std::string(report_text::project_summary).c_str());
    update_progress();
    // The tab width has to be set before set_up_styles(), which reads it back to compute the usage
    // indents.
    formatter_.set_tab_width(report_tab_width);
    set_up_styles();
    if (!header_text_.empty()) {
        formatter_.begin_header();
        formatter_.use_bold_style();
        formatter_.set_alignment(justified);
        write_expanded(header_text_);
        formatter_.end_header();
    }
    if (!footer_text_.empty()) {
        formatter_.begin_footer();
        formatter_.use_bold_style();
        formatter_.set_alignment(centred);
        write_expanded(footer_text_);
        formatter_.end_footer();
    }
    build_body();
    // Items report progress as they are written, but the contents list does not, so this last call
    // brings the shown line count up to date.
    update_progress();
    return messages_;
}

// The text goes out in pieces: whenever 99 characters are held and at every code. "&" and a
// letter (either case) is a code: D the date, N the project's name, P the page number field,
// T the date and time; any other character after "&" stands for itself, so "&&" is one "&".
// A last "&" with nothing after it is written as it is.
void Qx_Report_Builder::write_expanded(std::string_view text) {
    std::string piece;
    const auto flush = [&] {
        if (!piece.empty()) {
            formatter_.write_text(piece, false);
            piece.clear();
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            piece += text[i];
        } else {
            // Text held so far has to go out before the code's own output, or the two would change
            // places.
            flush();
            if (i + 1 == text.size()) {
                piece += '&';
            } else {
                // The increment consumes the code letter, so the loop goes on behind it and the
                // second "&" of "&&" does not start another code.
                const char code = text[++i];
                switch (ascii::upper(code)) {
                case 'D':
                    formatter_.write_text(now_text(false), false);
                    break;
                case 'N':
                    formatter_.write_text(project_.name(), false);
                    break;
                case 'P':
                    formatter_.write_page_number();
                    break;
                case 'T':
                    formatter_.write_text(now_text(true), false);
                    break;
                default:
                    piece += code;
                    break;
                }
            }
        }
        // Checked after every step, and a step adds at most one character, so a piece never
        // exceeds the limit. A text of 250 plain characters goes out as 99, 99 and 52.
        if (static_cast<int>(piece.size()) >= header_piece_size) {
            flush();
        }
    }
    // Runs even when piece is empty, because this is the only write here that passes true and so
    // ends the line.
    formatter_.write_text(piece, true);
}

// Derives both styles from the formatter's current tab width and base font size. An override that
// still wants these styles has to call this version.
void Qx_Report_Builder::set_up_styles() {
    item_name_style_.emphasis = Qx_Text_Style::italic;
    item_name_style_.font_size = formatter_.base_font_size();
    const float tab = formatter_.tab_width();
    usage_line_style_.left_indent = 2.0F * tab;
    // A negative first line makes a hanging indent: with a tab of 0.25 the first line starts at
    // 0.25 and continuation lines at 0.5.
    usage_line_style_.first_line_indent = -tab;
    // Caps the size without ever enlarging it: a base size of 14 gives 12, a base size of 10 stays
    // 10.
    usage_line_style_.font_size = std::min(formatter_.base_font_size(), usage_size_limit);
}

void Qx_Report_Builder::build_body() {
    if ((print_fields_ & field_kit_cover_sheet) != 0) {
        formatter_.insert_graphics(Qx_Text_Formatter::graphics_cover_sheet, nullptr, "", 0);
    }
    if ((print_fields_ & (field_project_summary | field_project_cover_sheet)) != 0 ||
        (print_details_ &
         (detail_creator | detail_dates | detail_description | detail_attachments)) != 0) {
        write_project_summary();
    }
    write_pools();
    write_model_sections();
}

// Writes up to two parts, a title page and a field list, each under its own print_fields bit.
void Qx_Report_Builder::write_project_summary() {
    const std::string title =
        std::string(report_text::project) + ":" + std::string(two_blanks) + project_.name();
    if ((print_fields_ & field_project_cover_sheet) != 0) {
        write_title_page(title);
    }
    if ((print_fields_ & field_project_summary) != 0) {
        formatter_.use_section_heading_style();
        formatter_.write_text(report_text::summary, true);
        constexpr std::uint32_t field_bits =
            detail_creator | detail_dates | detail_attachments | detail_usage | detail_description;
        // When none of the five field bits is set, all the fields are written. With print_details
        // 0x8000 every field appears, since that bit is not among them; with 0x11 only creator and
        // dates do.
        const bool all = (print_details_ & field_bits) == 0;
        const auto wanted = [&](std::uint32_t bit) { return all || (print_details_ & bit) != 0; };
        if (wanted(detail_usage)) {
            write_label_line(report_text::used_at, project_.used_at(), 0);
        }
        if (wanted(detail_creator)) {
            write_label_line(report_text::creator, project_.creator(), 0);
        }
        if (wanted(detail_dates)) {
            write_stamp_line(report_text::date_created, project_.created(), 0);
            write_stamp_line(report_text::last_modified, project_.modified_stamp(), 0);
        }
        if (wanted(detail_attachments)) {
            write_attachments(project_.attachment_lines(true), 0);
        }
        if (wanted(detail_description)) {
            // This accessor may create the description. A new, empty one leaves no trace in the
            // report, as write_glossary_block skips empty texts.
            write_glossary_block(project_.get_or_create_description(), report_text::description, 0,
                                 nullptr);
        }
    }
    // Reached whichever parts were written, also when detail bits alone led here, so what follows
    // starts on a fresh page.
    formatter_.new_page();
}

void Qx_Report_Builder::write_pools() {
    struct Section {
        std::uint32_t bit;
        Qx_Pool& pool;
        std::string_view title;
    };
    // The table's order is the order in the report. Pool bits without a row here have no effect in
    // this method; a derived builder handles them by overriding write_pools().
    const Section sections[] = {
        {field_constraint_pool, project_.constraint_pool(), report_text::constraint_pool},
        {field_note_pool, project_.note_pool(), report_text::note_pool},
        {field_source_pool, project_.source_pool(), report_text::source_pool},
        {field_unknown_pool, project_.unknown_pool(), report_text::unknown_pool},
    };
    for (const Section& section : sections) {
        if (!aborted() && (print_fields_ & section.bit) != 0) {
            write_pool_section(section.pool, section.title);
        }
    }
}

void Qx_Report_Builder::write_pool_section(Qx_Pool& pool, std::string_view title) {
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> items = pool.make_item_list(false, nullptr);
    items->sort_by_name();
    // An empty pool leaves nothing behind, neither a title page nor a page break.
    if (items->count() == 0) {
        return;
    }
    write_item_section(*items, title);
    formatter_.new_page();
}

// Also accepts an empty list, for which it only updates the job status. Items appear in list
// order, so any sorting is up to the caller.
void Qx_Report_Builder::write_item_section(const Qx_List& items, std::string_view title) {
    status_.set_operation(std::string(title).c_str());
    update_progress();
    if (items.count() > 0) {
        // A page that is still empty is used as it is; breaking again would leave a blank sheet
        // before the title.
        if (!formatter_.is_page_empty()) {
            formatter_.new_page();
        }
        write_title_page(title);
    }
    for (W_TNode<Qx_Component>* node = items.nodes().head(); node != nullptr && !aborted();
         node = node->next) {
        auto* pool_item = element_as<Qx_Pool_Item>(node->item);
        if (pool_item == nullptr) {
            continue;
        }
        Qx_Pool_Item& item = *pool_item;
        if (formatter_.needs_page_break(1, 0, 3)) {
            formatter_.new_page();
        }
        write_pool_item(item);
        // The hook is not asked after the last item, because write_pool_section() breaks the page
        // itself once the section ends.
        if (node->next != nullptr && page_break_after_item(item)) {
            formatter_.new_page();
        }
        update_progress();
    }
}

void Qx_Report_Builder::write_pool_item(Qx_Pool_Item& item) {
    formatter_.use_section_heading_style();
    // Level 1 places the item beneath its section title, which write_title_page() enters at level
    // 0.
    formatter_.add_toc_entry(item.name_text(), 1, true);
    if ((print_details_ & detail_creator) != 0) {
        write_label_line(report_text::creator, item.creator(), 0);
    }
    if ((print_details_ & detail_dates) != 0) {
        write_stamp_line(report_text::date_created, item.created(), 0);
        write_stamp_line(report_text::last_modified, item.modified_stamp(), 0);
    }
    if ((print_details_ & detail_attachments) != 0) {
        write_attachments(item.attachment_lines(true), 0);
    }
    if ((print_details_ & detail_description) != 0) {
        // A property shows type, value and description in place of the plain description block, so
        // the description is not written twice.
        if (auto* property = element_as<Qx_Property>(&item)) {
            write_property_fields(*property);
        } else {
            write_glossary_block(item.find_description(), report_text::description, 0, nullptr);
        }
    }
    if ((print_fields_ & (field_attached_notes | field_attached_sources)) != 0) {
        write_notes_and_sources(item, 0);
        // Constraints have no bit of their own: they follow when either notes or sources are asked
        // for. A null answer from as_class means the item carries none.
        if (auto* mixin =
                static_cast<Qx_Constraint_Mixin*>(item.as_class(Qx_Constraint_Mixin::type_name))) {
            write_related_list(mixin->constraints(), report_text::constraints, 0, nullptr);
        }
    }
    if ((print_details_ & detail_usage) != 0) {
        write_usage(item);
    }
    write_item_extras(item);
}

// A null list and an empty one differ: null suppresses the heading altogether, while an empty list
// prints the heading with "[None]" below it.
void Qx_Report_Builder::write_usage(Qx_Pool_Item& item) {
    const std::unique_ptr<W_TList<Qx_Message>> messages = usage_messages(item);
    if (messages == nullptr) {
        return;
    }
    formatter_.use_sub_title_style();
    formatter_.write_text(report_text::usage, true);
    if (messages->count() == 0) {
        formatter_.use_style(usage_line_style_);
        formatter_.write_text(report_text::none_bracketed, true);
        return;
    }
    for (W_TNode<Qx_Message>* node = messages->head(); node != nullptr; node = node->next) {
        formatter_.use_style(usage_line_style_);
        formatter_.write_text(node->item->text, true);
    }
}

// Default for the hook in write_item_section(): items share pages unless a derived builder answers
// true.
bool Qx_Report_Builder::page_break_after_item(Qx_Pool_Item& /*item*/) {
    return false;
}

void Qx_Report_Builder::write_item_extras(Qx_Pool_Item& /*item*/) {}

void Qx_Report_Builder::write_notes_and_sources(Qx_Info_Component& component, int level) {
    if ((print_fields_ & field_attached_notes) != 0) {
        write_related_list(component.notes(), report_text::notes, level, nullptr);
    }
    if ((print_fields_ & field_attached_sources) != 0) {
        write_related_list(component.sources(), report_text::sources, level, nullptr);
    }
}

// By default the contents list is the only model section, and it comes after the pools. An
// override has to call write_contents_if_asked() itself to keep it.
void Qx_Report_Builder::write_model_sections() {
    write_contents_if_asked();
}

void Qx_Report_Builder::write_contents_if_asked() {
    if (!aborted() && (print_fields_ & field_contents) != 0) {
        formatter_.write_table_of_contents();
    }
}

// --- helpers

void Qx_Report_Builder::update_progress() {
    status_.set_counts(formatter_.line_count(), error_count_);
}

bool Qx_Report_Builder::aborted() const {
    return status_.abort != 0;
}

// Builds one line from several writes; only the value's write passes true. The body style comes
// first so that bold and the indent apply on top of it, and plain is restored before the colon so
// that only the label is bold.
void Qx_Report_Builder::write_label_line(std::string_view label, std::string_view value,
                                         int level) {
    formatter_.use_body_style();
    formatter_.use_bold();
    formatter_.set_indents_in_tabs(level, 0, 0);
    formatter_.write_text(label, false);
    formatter_.use_plain();
    formatter_.write_text(":", false);
    formatter_.write_tab();
    formatter_.write_text(value, true);
}

void Qx_Report_Builder::write_stamp_line(std::string_view label, const Qx_Time_Stamp& stamp,
                                         int level) {
    write_label_line(label, stamp.format(true), level);
}

// Puts the title alone on its page: the closing break makes the next write start on a new one.
void Qx_Report_Builder::write_title_page(std::string_view text) {
    formatter_.leave_blank_space();
    formatter_.use_section_heading_style();
    formatter_.add_toc_entry(text, 0, true);
    formatter_.new_page();
}

void Qx_Report_Builder::write_glossary_text(std::string_view text, std::string_view heading,
                                            int level, const Qx_Text_Style* style) {
    // Room is asked for at most five lines, so a text of 3 lines asks for 3 and one of 40 lines
    // asks for 5. Long texts may therefore run over a page end, but their heading keeps some text
    // with it.
    const int lines = std::min(formatter_.count_text_lines(text), glossary_lines_limit);
    if (formatter_.needs_page_break(0, 1, lines)) {
        formatter_.new_page();
    }
    if (style != nullptr) {
        formatter_.use_style(*style);
    } else {
        formatter_.use_sub_title_style();
    }
    formatter_.set_indents_in_tabs(level, 0, 0);
    formatter_.write_text(heading, true);
    formatter_.use_body_style();
    formatter_.set_indents_in_tabs(level + 1, 0, 0);
    formatter_.write_text(text, true);
}

void Qx_Report_Builder::write_glossary_block(Qx_Ref<Qx_Glossary>&& held, std::string_view heading,
                                             int level, const Qx_Text_Style* style) {
    // Covers both a missing glossary and an empty text, so no heading appears without content. The
    // caller's reference keeps the glossary held for the whole call.
    if (!held || held->text().empty()) {
        return;
    }
    write_glossary_text(held->text(), heading, level, style);
}

// The list belongs to this call and is freed on every return path, the early one included.
void Qx_Report_Builder::write_related_list(std::unique_ptr<Qx_List> list, std::string_view heading,
                                           int level, const Qx_Text_Style* style) {
    if (list == nullptr || list->count() == 0) {
        return;
    }
    if (formatter_.needs_page_break(0, 1, 3)) {
        formatter_.new_page();
    }
    if (style != nullptr) {
        formatter_.use_style(*style);
    } else {
        formatter_.use_sub_title_style();
    }
    formatter_.set_indents_in_tabs(level, 0, 0);
    formatter_.write_text(heading, true);
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        Qx_Component& item = *node->item;
        formatter_.use_body_style();
        formatter_.set_indents_in_tabs(level + 1, 0, 0);
        // Applied after the body style so that it changes only the name; use_plain() below ends it
        // before the colon.
        formatter_.use_character_format(item_name_style_);
        formatter_.write_text(item.name_text(), false);
        // The model's description accessor makes the glossary when it is missing, so every
        // item gets its ":" line, empty or not.
        if (auto* info = element_as<Qx_Info_Component>(&item)) {
            const Qx_Ref<Qx_Glossary> description = info->description();
            if (description) {
                formatter_.use_plain();
                formatter_.write_text(":", false);
                formatter_.write_text(two_blanks, false);
                formatter_.write_text(description->text(), true);
            }
        }
        // Separates entries only, so the list does not end in a blank line.
        if (node->next != nullptr) {
            formatter_.write_blank_line();
        }
    }
}

// Null writes nothing, an empty list writes "None" beside the label, and otherwise the label
// stands alone with one file per line, a level deeper.
void Qx_Report_Builder::write_attachments(std::unique_ptr<W_TList<std::string>> lines, int level) {
    if (lines == nullptr) {
        return;
    }
    if (lines->count() == 0) {
        write_label_line(report_text::attached_files, report_text::none, level);
        return;
    }
    write_label_line(report_text::attached_files, "", level);
    for (W_TNode<std::string>* node = lines->head(); node != nullptr; node = node->next) {
        formatter_.set_indents_in_tabs(level + 1, 0, 0);
        formatter_.write_text(*node->item, true);
    }
}

void Qx_Report_Builder::write_property_fields(Qx_Property& property) {
    // Owns the object whose type, value and description are written below, so it has to live until
    // the last of these writes.
    const std::unique_ptr<Qx_Virtual_Property> fields = make_virtual_property(property);
    if (fields == nullptr) {
        return;
    }
    write_label_line(report_text::type, fields->type(), 0);
    // Goes straight to write_glossary_text(), without the empty check of write_glossary_block(),
    // so a property shows the Value and Description headings even when their texts are empty.
    write_glossary_text(fields->value(), report_text::value, 0, nullptr);
    write_glossary_text(fields->description(), report_text::description, 0, nullptr);
}
