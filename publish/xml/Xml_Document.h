#pragma once

#include "model/Qx_Ref.h"
#include "publish/xml/Xml_Text_Sink.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Qx_Glossary;
class Qx_Job_Status;
class Qx3_HTML_Generator;
class Qx3_Project;
class Report_File;
class UI3_HTML_Options;
class UI3_XML_Options;

// What every section of one XML run shares: the project and options it reads, the document's
// file and text sink, the failure and abort state, the attachment copier, and the text and
// layout rules every element writer follows. Made by the generator, which owns it for the run;
// each section holds it by reference.
class Xml_Document {
public:
    Xml_Document(Qx3_Project& for_project, const UI3_XML_Options& with_options, std::string to_path,
                 Qx_Job_Status& job_status);
    Xml_Document(const Xml_Document&) = delete;
    Xml_Document& operator=(const Xml_Document&) = delete;
    ~Xml_Document();

    Xml_Text_Sink& out() { return sink; }
    // Two blanks per level, no line end.
    void write_indent(int levels);
    // blanks leading blanks; the stream for the rest of the line.
    Xml_Text_Sink& at(int blanks);
    // literal + text + end, one line; nothing when text is empty.
    void write_text_line(std::string_view literal, const std::string& text, std::string_view end);

    // The escape the options choose; both come out as markup_safe.
    std::string escaped(std::string_view text) const;
    // The XML escape, every byte above 127 as "&#N;", N its Windows-1252 character's code
    // point.
    static std::string markup_safe(std::string_view text);
    // markup_safe(text), written without a copy.
    Xml_Text_Sink& write_markup_safe(std::string_view text);

    static std::string glossary_text(const Qx_Glossary* glossary);
    // The text of a glossary just loaded (may be null: ""); its reference is given back.
    static std::string loaded_glossary_text(Qx_Ref<Qx_Glossary>&& glossary);

    // Tests the abort flag; the first time it is found set, what is buffered goes to the disk.
    bool aborted();
    void close_document();

    Qx3_Project& project;
    const UI3_XML_Options& options;
    std::string path;
    Qx_Job_Status& status;
    std::unique_ptr<Report_File> file;
    // Without a file its blocks are dropped.
    Xml_Text_Sink sink{nullptr};
    bool failed = false;
    bool abort_seen = false;
    // The HTML site's copier, pointed at the target path.
    std::unique_ptr<UI3_HTML_Options> copier_options;
    std::unique_ptr<Qx3_HTML_Generator> copier;
    // The ids of the project's entity objects, listed once per run.
    std::optional<std::vector<std::uint32_t>> entity_ids;
    // The attachment property's name, which every element's attachments are found by.
    std::string attachment_name;
};
