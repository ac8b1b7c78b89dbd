/*
 * Turns the text of a glossary into a list of attachment lines and back, for components and for
 * the project, and opens a single attachment. Reading goes from the owner's glossary through
 * lines_of to split_attachment_text; writing goes through store_lines to join_attachment_lines.
 * Both owners find their glossary under the one name from attachment_name. run_attachment works
 * apart from the lists, on one line's text.
 */
#include "model/Qx_Attachment_Lines.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "platform/common/Posix_Files.h"
#include "platform/process/Win_Process.h"

#include <array>
#include <new>

namespace {

constexpr std::string_view alt_description_name = "@Alt. Description";

// Tried in this order; "http:" is no prefix of "https:", so the order decides nothing.
constexpr std::array<std::string_view, 9> url_schemes = {
    "http:", "ftp:", "mailto:", "news:", "telnet:", "https:", "gopher:", "nntp:", "rn:"};

// The name of the attachment property, looked up once: every owner's attachments are found by
// it, and the string table does not change while the program runs.
std::string_view attachment_name() {
    // Being static, the string outlives every call, so the view handed out stays valid.
    static const std::string name = res_std_string(qx_attachment::property_name_id);
    return name;
}

// Takes over the reference on held (may be empty).
std::unique_ptr<W_TList<std::string>> lines_of(Qx_Ref<Qx_Glossary>&& held) {
    if (!held) {
        // No glossary gives an empty list, not null, so a caller can tell "no attachments" from a
        // failed allocation.
        return std::unique_ptr<W_TList<std::string>>(new (std::nothrow) W_TList<std::string>);
    }
    return split_attachment_text(held->text());
}

void store_lines(Qx_Ref<Qx_Glossary>&& held, const W_TList<std::string>& lines) {
    if (held) {
        held->replace_text(join_attachment_lines(lines));
    }
}

Qx_Ref<Qx_Glossary> project_glossary(Qx_Project& project, bool create) {
    const std::string_view name = attachment_name();
    // With create false both steps only look up, so reading the attachments of a project that has
    // none ends in null.
    const Qx_Ref<Qx_Property_Use> use =
        create ? project.find_or_add_project_use(name) : project.find_project_use(name);
    if (!use) {
        return nullptr;
    }
    return create ? use->value_glossary() : use->find_value_glossary();
}

} // namespace

std::string attachment_property_name() {
    return std::string(attachment_name());
}

std::unique_ptr<W_TList<std::string>> split_attachment_text(std::string_view text) {
    std::unique_ptr<W_TList<std::string>> lines(new (std::nothrow) W_TList<std::string>);
    if (!lines) {
        return nullptr;
    }
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view entry = text.substr(0, feed);
        // The CR is cut only where an LF was found: "a\r\nb" gives "a" and then "b", and the list
        // reads b, a.
        if (feed != std::string_view::npos) {
            entry = entry.substr(0, entry.find('\r'));
        }
        lines->insert_at(new std::string(entry), 0);
        if (feed == std::string_view::npos) {
            break;
        }
        // A text ending in an LF is empty after this, so "a\n" gives one entry and no empty one
        // after it.
        text.remove_prefix(feed + 1);
    }
    return lines;
}

std::string join_attachment_lines(const W_TList<std::string>& lines) {
    std::string text;
    for (W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
        // Empty entries are dropped here although splitting keeps them: "a\n\nb\n" is read as b,
        // "", a and written as "b\na\n".
        if (node->item != nullptr && !node->item->empty()) {
            text += *node->item;
            text += '\n';
        }
    }
    return text;
}

bool has_url_scheme(std::string_view text) {
    for (const std::string_view scheme : url_schemes) {
        if (text.starts_with(scheme)) {
            return true;
        }
    }
    return false;
}

Qx_Status run_attachment(std::string_view text, bool /*read_only*/) {
    if (text.empty()) {
        return Qx_Status::empty_path;
    }
    // The scheme is tested first because a URL would fail the file test below.
    if (has_url_scheme(text)) {
        return status_of_process(open_document(std::string(text)));
    }
    std::string path(text);
    if (path.front() == '-') {
        path.insert(0, "./");
    }
    // The test uses the same path that is then opened, "./" included, so both mean the same file.
    if (!posix_files::names_anything(path.c_str())) {
        return Qx_Status::file_not_found;
    }
    return status_of_process(open_document(path));
}

// --- the owners' operations

std::unique_ptr<W_TList<std::string>> Qx_Property_Mixin::attachment_lines(bool create) {
    const std::string_view name = attachment_name();
    return lines_of(create ? value_glossary_for(name) : find_value_glossary(name));
}

void Qx_Property_Mixin::set_attachment_lines(const W_TList<std::string>& lines) {
    store_lines(value_glossary_for(attachment_name()), lines);
}

std::unique_ptr<W_TList<std::string>> Qx_Info_Component::attachment_lines(bool create) {
    // The class name in front is needed: without it the call would find this same method and
    // recurse without end.
    return Qx_Property_Mixin::attachment_lines(create);
}

// The text comes back whole, not split into lines; a missing glossary and an empty one both give
// an empty string.
std::string Qx_Property_Mixin::alt_description() {
    const Qx_Ref<Qx_Glossary> glossary = value_glossary_for(alt_description_name);
    return glossary ? glossary->text() : std::string();
}

std::unique_ptr<W_TList<std::string>> Qx_Project::attachment_lines(bool create) {
    return lines_of(project_glossary(*this, create));
}

void Qx_Project::set_attachment_lines(const W_TList<std::string>& lines) {
    // Asks for creation, so a project without the property gets a place to store the lines.
    store_lines(project_glossary(*this, true), lines);
}
