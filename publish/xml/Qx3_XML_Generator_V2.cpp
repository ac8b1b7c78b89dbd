// The run, the document skeleton, the project element, the text rules and the attachment
// elements of the XML document.
#include "publish/xml/Qx3_XML_Generator_V2.h"

#include "costing/Qx3_ABC_Data.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Markup_Escape.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "model/Qx_Stored_Code.h"
#include "model/Qx_Text_Utils.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_XML_Options.h"
#include "platform/codepage/Cp1252.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "reports/Report_File.h"

#include <array>
#include <cassert>

namespace {

constexpr const char* operation_text = "Generating XML File";
constexpr const char* attach_folder_name = "attach";
constexpr const char* blank_escape = "%20";
constexpr std::size_t indent_width = 2;

// The document's escape: the XML escape, and every byte above 127 as the reference of its
// Windows-1252 character, since the declaration names no encoding. A NUL ends the text.
constexpr Qx_Markup_Escape document_escape{true, "&apos;", true, false, &cp1252::to_unicode, true};

// For a look at a few fields of a record: on_cached is handed the cached component of id where
// there is one; else the record of id, with a T's header, goes to on_record, which answers
// whether it holds up as a T's, and nothing is made. Neither is called where a load would
// answer null, and the project's status is set as the load would set it.
template <class T, class Cached, class Record>
void peek_at(Qx3_Project& project, std::uint32_t id, Cached on_cached, Record on_record) {
    if (const Qx_Ref<Qx_Component> cached = project.find_cached_component(id, T::type_name)) {
        on_cached(static_cast<T&>(*cached));
        return;
    }
    if (project.status() == Qx_Status::no_error) {
        (void)project.peek_record(id, T::type_name,
                                  on_record); // left out; its status stops the next peeks
    }
}

std::string with_escaped_blanks(const std::string& name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ') {
            out += blank_escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

Qx3_XML_Generator_V2::Qx3_XML_Generator_V2(Qx3_Project& project, const UI3_XML_Options& options,
                                           std::string path, Qx_Job_Status& status)
    : project_(project), options_(options), path_(std::move(path)), status_(status),
      file_(Report_File::create(path_)), copier_options_(std::make_unique<UI3_HTML_Options>()),
      attachment_name_(attachment_property_name()) {
    if (file_ != nullptr) {
        // The sink makes the CR LF line ends itself.
        sink_.set_target(&file_->file_buffer());
    } else {
        failed_ = true;
    }
    copier_options_->target_folder = options_.target_path;
    copier_ = std::make_unique<Qx3_HTML_Generator>(project_, *copier_options_, status_, 0);
}

Qx3_XML_Generator_V2::~Qx3_XML_Generator_V2() {
    close_document();
}

void Qx3_XML_Generator_V2::set_clock(Clock clock) {
    copier_->set_clock(clock);
}

void Qx3_XML_Generator_V2::close_document() {
    sink_.flush();
    if (file_ == nullptr) {
        return;
    }
    sink_.set_target(nullptr);
    if (!file_->close()) {
        failed_ = true;
    }
    file_.reset();
}

bool Qx3_XML_Generator_V2::aborted() {
    if (status_.abort == 0) {
        return false;
    }
    if (!abort_seen_) {
        abort_seen_ = true;
        sink_.flush();
        if (file_ != nullptr && !file_->flush()) {
            failed_ = true;
        }
    }
    return true;
}

void Qx3_XML_Generator_V2::generate() {
    status_.set_operation(operation_text);
    out() << "<?xml version=\"1.0\"?>\n"
          << "<!DOCTYPE idef3 SYSTEM \"idef3.dtd\">\n"
          << "<idef3>\n";
    write_project();
    write_process_pool();
    write_object_pool();
    write_state_pool();
    write_fact_pool();
    write_constraint_pool();
    write_property_pool();
    write_note_pool();
    write_source_pool();
    write_unknown_pool();
    write_scenario_list();
    write_ostn_list();
    out() << "</idef3>\n";
    close_document();
}

void Qx3_XML_Generator_V2::write_project() {
    const std::string name = escaped(project_.name());
    const std::string creator = escaped(project_.creator());
    const Qx_Ref<Qx_Glossary> description = project_.get_or_create_description();
    const std::string description_text = escaped(glossary_text(description.get()));
    const std::string used_at = escaped(project_.used_at());
    // Read after the description exists, so an id it took is counted.
    const std::int64_t max_id = static_cast<std::int64_t>(project_.last_used_id()) + 1;
    out() << "  <project max_id=\"" << max_id << "\">\n";
    write_text_line("    <name>", name, "</name>");
    write_text_line("    <creator>", creator, "</creator>");
    write_text_line("    <description>", description_text, "</description>");
    write_text_line("    <usage>", used_at, "</usage>");
    write_attachments(project_.attachment_lines(true));
    out() << "  </project>\n";
}

void Qx3_XML_Generator_V2::write_indent(int levels) {
    assert(levels >= 0);
    out().blanks(static_cast<std::size_t>(levels) * indent_width);
}

Xml_Text_Sink& Qx3_XML_Generator_V2::at(int blanks) {
    assert(blanks >= 0);
    return out().blanks(static_cast<std::size_t>(blanks));
}

std::string Qx3_XML_Generator_V2::glossary_text(const Qx_Glossary* glossary) {
    return glossary == nullptr ? std::string() : glossary->text();
}

// --- looks at stored components

std::string Qx3_XML_Generator_V2::loaded_glossary_text(Qx_Ref<Qx_Glossary>&& glossary) {
    return glossary_text(glossary.get());
}

std::string Qx3_XML_Generator_V2::stored_glossary_text(std::uint32_t id) {
    return look_at_glossary_text(id).value_or(std::string());
}

std::optional<std::string> Qx3_XML_Generator_V2::look_at_glossary_text(std::uint32_t id) {
    std::optional<std::string> text;
    peek_at<Qx_Glossary>(
        project_, id, [&text](const Qx_Glossary& glossary) { text = glossary.text(); },
        [&text](std::span<const std::uint8_t> record) {
            std::string_view stored;
            if (!Qx_Glossary::text_of_record(record, stored)) {
                return false;
            }
            text.emplace(stored);
            return true;
        });
    return text;
}

std::string Qx3_XML_Generator_V2::stored_description(Qx_Info_Component& owner) {
    return field_glossary_text(owner.description_id(), [&owner] { return owner.description(); });
}

// Hands visit the name and value glossary id of the property use of id, cached or stored;
// nothing where loading the use would answer null.
template <class Visit> void peek_at_use(Qx3_Project& project, std::uint32_t id, Visit visit) {
    peek_at<Qx_Property_Use>(
        project, id,
        [&visit](const Qx_Property_Use& use) { visit(use.name(), use.value_glossary_id()); },
        [&visit](std::span<const std::uint8_t> record) {
            const std::optional<Qx_Property_Use::Stored> stored =
                Qx_Property_Use::stored_in_record(record);
            if (!stored) {
                return false;
            }
            visit(stored->name, stored->value_glossary_id);
            return true;
        });
}

std::optional<std::uint32_t> Qx3_XML_Generator_V2::use_glossary_id(const Qx_Property_Mixin& owner,
                                                                   std::string_view name) {
    const Id_Array& ids = owner.use_ids();
    for (int i = 0; i < ids.used(); ++i) {
        std::optional<std::uint32_t> found;
        peek_at_use(project_, ids[i], [&](std::string_view use_name, std::uint32_t value_id) {
            if (use_name == name) {
                found = value_id;
            }
        });
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

Qx3_XML_Generator_V2::Uses_Look Qx3_XML_Generator_V2::look_at_uses(const Qx_Property_Mixin& owner) {
    Uses_Look uses;
    const Id_Array& ids = owner.use_ids();
    uses.shown_ids.reserve(static_cast<std::size_t>(ids.used()));
    for (int i = 0; i < ids.used(); ++i) {
        const std::uint32_t id = ids[i];
        peek_at_use(project_, id, [&](std::string_view name, std::uint32_t value_id) {
            if (!is_hidden_use_name(name)) {
                uses.shown_ids.push_back(id);
            }
            if (!uses.cost_glossary_id && name == Qx3_ABC_Data::property_name) {
                uses.cost_glossary_id = value_id;
            }
            if (!uses.attachment_glossary_id && name == attachment_name_) {
                uses.attachment_glossary_id = value_id;
            }
        });
    }
    return uses;
}

Qx3_XML_Generator_V2::Elaboration_Look Qx3_XML_Generator_V2::look_at_elaboration(std::uint32_t id) {
    Elaboration_Look look = Elaboration_Look::none;
    peek_at<Qx3_Elab>(
        project_, id,
        [&look](Qx3_Elab& elaboration) {
            look = is_empty(elaboration) ? Elaboration_Look::empty : Elaboration_Look::with_uses;
        },
        [&look](std::span<const std::uint8_t> record) {
            const std::optional<bool> has_relations = Qx3_Elab::record_has_relations(record);
            if (!has_relations) {
                return false;
            }
            look = *has_relations ? Elaboration_Look::with_uses : Elaboration_Look::empty;
            return true;
        });
    return look;
}

void Qx3_XML_Generator_V2::write_stored_elaboration(std::uint32_t id) {
    switch (look_at_elaboration(id)) {
    case Elaboration_Look::none:
        break;
    case Elaboration_Look::empty:
        write_empty_elaboration();
        break;
    case Elaboration_Look::with_uses:
        write_elaboration(project_.load_elab(id));
        break;
    }
}

void Qx3_XML_Generator_V2::write_text_line(std::string_view literal, const std::string& text,
                                           std::string_view end) {
    if (text.empty()) {
        return;
    }
    out() << literal << text << end << '\n';
}

// --- texts

// The extended escape writes the bytes it replaces as the code points the document's own
// references give them, so check_special_characters leaves the document as it is.
std::string Qx3_XML_Generator_V2::escaped(std::string_view text) const {
    return markup_safe(text);
}

std::string Qx3_XML_Generator_V2::markup_safe(std::string_view text) {
    return escaped_markup(text, document_escape);
}

Xml_Text_Sink& Qx3_XML_Generator_V2::write_markup_safe(std::string_view text) {
    markup_escape::write(text, document_escape, [this](std::string_view piece) { out() << piece; });
    return out();
}

// --- words

const char* Qx3_XML_Generator_V2::object_role_word(std::int32_t role) {
    static constexpr std::array<const char*, 5> words = {"Agent", "Affected", "Participant",
                                                         "Created", "Destroyed"};
    return role >= 0 && role < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(role)]
               : nullptr;
}

const char* Qx3_XML_Generator_V2::referent_type_word(std::int32_t type) {
    static constexpr std::array<const char*, 4> words = {"Info", "Go_To", "Wait", "Call"};
    return type >= 0 && type < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(type)]
               : "";
}

const char* Qx3_XML_Generator_V2::logic_type_word(Qx3_Junction_Type logic) {
    static constexpr std::array<const char*, 5> words = {"AND", "AND", "OR", "OR", "XOR"};
    const std::int32_t type = stored_code(logic);
    return type >= 0 && type < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(type)]
               : "";
}

const char* Qx3_XML_Generator_V2::fan_type_word(Qx3_Junction_Fan fan) {
    return fan == Qx3_Junction_Fan::out ? "Fan_Out" : "Fan_In";
}

const char* Qx3_XML_Generator_V2::synch_type_word(bool synchronous) {
    return synchronous ? "SYNCHRONOUS" : "ASYNCHRONOUS";
}

const char* Qx3_XML_Generator_V2::link_type_word(Qx3_Link_Type type) {
    switch (type) {
    case Qx3_Link_Type::precedence:
        return "Precedence";
    case Qx3_Link_Type::relational:
        return "Relational";
    case Qx3_Link_Type::object_flow:
        return "Object_Flow";
    default:
        return "";
    }
}

// --- attachments

void Qx3_XML_Generator_V2::write_attachments_of(Qx_Property_Mixin& owner) {
    write_attachments_of(owner, use_glossary_id(owner, attachment_name_));
}

void Qx3_XML_Generator_V2::write_attachments_of(Qx_Property_Mixin& owner,
                                                std::optional<std::uint32_t> glossary_id) {
    if (!glossary_id || *glossary_id == 0) {
        // No use or no glossary yet: the owner makes them.
        write_attachments(owner.attachment_lines(true));
        return;
    }
    const std::string text = stored_glossary_text(*glossary_id);
    if (!text.empty()) {
        write_attachments(split_attachment_text(text));
    }
}

void Qx3_XML_Generator_V2::write_attachments(std::unique_ptr<W_TList<std::string>> lines) {
    if (lines == nullptr || lines->count() == 0 ||
        !Qx3_HTML_Generator::has_listable_attachment(*lines)) {
        return;
    }
    for (W_TNode<std::string>* node = lines->head(); node != nullptr; node = node->next) {
        out() << "        <attachment>\n";
        const std::string line = node->item == nullptr ? std::string() : *node->item;
        if (has_url_scheme(line)) {
            out() << markup_safe(line) << '\n';
        } else if (!line.empty()) {
            const std::string name = copier_->copy_into_site(line, true);
            if (!name.empty()) {
                out() << markup_safe(std::string(attach_folder_name) + "/" +
                                     with_escaped_blanks(name))
                      << '\n';
            }
        }
        out() << "        </attachment>\n";
    }
}
