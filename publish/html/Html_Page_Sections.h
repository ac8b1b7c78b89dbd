#pragma once

#include "model/Qx_Ref.h"
#include "publish/html/Html_Site.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class Qx_Component;
class Qx_Glossary;
class Qx_Note;
class Qx_Pool_Item;
class Qx_Simple_Pool_Item;
class Qx_Source;
template <class T> class Qx_TList;
template <class T> class W_TList;

class Html_Site_Copier;

// The pieces model pages share that write no page of their own: descriptions, notes, sources,
// attachments (copied into the site), feedback, usage lines, headings and the page foot.
class Html_Page_Sections {
public:
    Html_Page_Sections(Html_Site& site, Html_Site_Copier& copier) : site_(site), copier_(copier) {}

    // label null: "Description".
    void write_glossary_line(std::ostream& out, Qx_Ref<Qx_Glossary>&& glossary, const char* label);
    void write_notes_section(std::ostream& out, std::unique_ptr<Qx_TList<Qx_Note>> notes) const;
    void write_sources_section(std::ostream& out,
                               std::unique_ptr<Qx_TList<Qx_Source>> sources) const;
    void write_attachments_section(std::ostream& out,
                                   std::unique_ptr<W_TList<std::string>> lines) const;
    static bool has_listable_attachment(const W_TList<std::string>& lines);
    // component null: the index pages' block, its subject naming the project.
    void write_feedback_block(std::ostream& out, const Qx_Component* component);
    void write_attached_to_list(std::ostream& out, const Qx_Simple_Pool_Item& item) const;
    void write_pool_item_heading(std::ostream& out, const Qx_Pool_Item& item, bool with_kind) const;
    void write_creator_line(std::ostream& out, const Qx_Pool_Item& item) const;
    // The value and description lines of a virtual property.
    void write_value_lines(std::ostream& out, const std::string& value,
                           const std::string& description) const;
    // "<BOLD><H2>" kind ": " name "</H2>".
    void write_element_heading(std::ostream& out, const Qx_Component& component) const;
    void write_owning_diagram_line(std::ostream& out, const Qx_Component* diagram) const;
    void write_attached_to_line(std::ostream& out, std::uint32_t elaboration_id) const;
    // The feedback block under the all-pages scope, "</BODY>", "</HTML>".
    void write_model_page_foot(std::ostream& out, const Qx_Component* component);

private:
    Html_Site& site_;
    Html_Site_Copier& copier_;
};
