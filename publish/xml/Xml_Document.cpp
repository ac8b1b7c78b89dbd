// The run's shared state and the text and layout rules of the XML document.
#include "publish/xml/Xml_Document.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Markup_Escape.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_XML_Options.h"
#include "platform/codepage/Cp1252.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "reports/Report_File.h"

#include <cassert>

namespace {

constexpr std::size_t indent_width = 2;

// The document's escape: the XML escape, and every byte above 127 as the reference of its
// Windows-1252 character, since the declaration names no encoding. A NUL ends the text.
constexpr Qx_Markup_Escape document_escape{true, "&apos;", true, false, &cp1252::to_unicode, true};

} // namespace

Xml_Document::Xml_Document(Qx3_Project& for_project, const UI3_XML_Options& with_options,
                           std::string to_path, Qx_Job_Status& job_status)
    : project(for_project), options(with_options), path(std::move(to_path)), status(job_status),
      file(Report_File::create(path)), copier_options(std::make_unique<UI3_HTML_Options>()),
      attachment_name(attachment_property_name()) {
    if (file != nullptr) {
        // The sink makes the CR LF line ends itself.
        sink.set_target(&file->file_buffer());
    } else {
        failed = true;
    }
    copier_options->target_folder = options.target_path;
    copier = std::make_unique<Qx3_HTML_Generator>(project, *copier_options, status, 0);
}

Xml_Document::~Xml_Document() = default;

void Xml_Document::close_document() {
    sink.flush();
    if (file == nullptr) {
        return;
    }
    sink.set_target(nullptr);
    if (!file->close()) {
        failed = true;
    }
    file.reset();
}

bool Xml_Document::aborted() {
    if (status.abort == 0) {
        return false;
    }
    if (!abort_seen) {
        abort_seen = true;
        sink.flush();
        if (file != nullptr && !file->flush()) {
            failed = true;
        }
    }
    return true;
}

void Xml_Document::write_indent(int levels) {
    assert(levels >= 0);
    out().blanks(static_cast<std::size_t>(levels) * indent_width);
}

Xml_Text_Sink& Xml_Document::at(int blanks) {
    assert(blanks >= 0);
    return out().blanks(static_cast<std::size_t>(blanks));
}

std::string Xml_Document::glossary_text(const Qx_Glossary* glossary) {
    return glossary == nullptr ? std::string() : glossary->text();
}

std::string Xml_Document::loaded_glossary_text(Qx_Ref<Qx_Glossary>&& glossary) {
    return glossary_text(glossary.get());
}

void Xml_Document::write_text_line(std::string_view literal, const std::string& text,
                                   std::string_view end) {
    if (text.empty()) {
        return;
    }
    out() << literal << text << end << '\n';
}

// The extended escape writes the bytes it replaces as the code points the document's own
// references give them, so check_special_characters leaves the document as it is.
std::string Xml_Document::escaped(std::string_view text) const {
    return markup_safe(text);
}

std::string Xml_Document::markup_safe(std::string_view text) {
    return escaped_markup(text, document_escape);
}

Xml_Text_Sink& Xml_Document::write_markup_safe(std::string_view text) {
    markup_escape::write(text, document_escape, [this](std::string_view piece) { out() << piece; });
    return out();
}
