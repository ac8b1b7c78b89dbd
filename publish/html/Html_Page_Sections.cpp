// The pieces model pages share: descriptions, notes, sources, attachments, the feedback block,
// usage lines, headings and the page foot.
#include "publish/html/Html_Page_Sections.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_List_Walk.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Copier.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* attach_folder_name = "attach";

} // namespace

// Decides whether the attachments heading is worth writing. A line counts when it has a URL scheme
// or names an existing file; one such line is enough and ends the search.
bool Html_Page_Sections::has_listable_attachment(const W_TList<std::string>& lines) {
    for (W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr &&
            (has_url_scheme(*node->item) || file_exists(*node->item) != 0)) {
            return true;
        }
    }
    return false;
}

// Takes over the list, which is gone on return. The whole list is checked before the heading goes
// out, so lines that lead nowhere do not leave a heading on the page.
void Html_Page_Sections::write_attachments_section(
    std::ostream& out, std::unique_ptr<W_TList<std::string>> lines) const {
    if (lines == nullptr || lines->count() == 0 || !has_listable_attachment(*lines)) {
        return;
    }
    out << "<H2>Attachments:</H2>\n";
    for (W_TNode<std::string>* node = lines->head(); node != nullptr; node = node->next) {
        if (node->item == nullptr || node->item->empty()) {
            continue;
        }
        const std::string& line = *node->item;
        // Tested before the copy, so an address is linked as it stands and is not handed to the
        // copier as a path.
        if (has_url_scheme(line)) {
            out << "<A HREF=" << href_value(line) << ">" << html_text(line) << "</A><br>\n";
            continue;
        }
        // The link uses the name the copier answers, not the source path: an answer of "plan.pdf"
        // is linked below "attach/". An empty answer gives no line, and the walk goes on with the
        // next attachment.
        const std::string name = copier_.copy_into_site(line, true);
        if (!name.empty()) {
            out << "<A HREF=" << attach_folder_name << "/" << href_file_name(name) << ">"
                << html_text(name) << "</A><br>\n";
        }
    }
}

// Writes the mail link in one of three forms: with a subject naming the component, with a subject
// naming the project, or with the address alone.
void Html_Page_Sections::write_feedback_block(std::ostream& out, const Qx_Component* component) {
    out << "\n<br>\n<center>";
    if (site_.options.email_subject) {
        // Opens a quote around the address and subject, since the subject contains blanks. Both
        // branches below must end with the closing quote.
        out << "<A HREF=\"mailto:" << html_text(site_.options.email) << "?subject=Re: ";
        // For a component of kind "Process" named "Weld" the subject reads "Re: Process 'Weld'"
        // followed by its page name in brackets, which tells the receiver which page is meant.
        if (component != nullptr) {
            out << html_text(component->kind_text()) << " '" << html_text(component->name_text())
                << "' (" << site_.page_name(Html_Site::page_prefix(component), component->id())
                << ") \"";
        } else {
            out << "Activity Modeling Project '" << html_text(site_.project.name()) << "'\"";
        }
    } else {
        out << "<A HREF=mailto:" << href_value(site_.options.email);
    }
    // Closes the tag that each of the forms above leaves open.
    out << ">Send Feedback</A></center>\n<br>\n";
}

// An item without users gets no heading and no empty list.
void Html_Page_Sections::write_attached_to_list(std::ostream& out,
                                                const Qx_Simple_Pool_Item& item) const {
    const std::unique_ptr<Qx_List> users = item.users();
    if (users == nullptr || users->count() == 0) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for (W_TNode<Qx_Component>* node = users->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& user = *node->item;
        // Users can be of different kinds, so the prefix of the linked page is worked out for each
        // one from the component itself.
        out << "<li>Attached to " << html_text(user.kind_text())
            << " <A HREF=" << site_.page_name(Html_Site::page_prefix(&user), user.id()) << ">"
            << html_text(user.name_text()) << "</A>\n";
    }
    out << "</ul>\n";
}

void Html_Page_Sections::write_element_heading(std::ostream& out,
                                               const Qx_Component& component) const {
    out << "<BOLD><H2>" << html_text(component.kind_text()) << ": "
        << html_text(component.name_text()) << "</H2>\n";
}

// Takes a plain component because process flows and OSTNs both have their pages under "dgm"; null
// writes nothing.
void Html_Page_Sections::write_owning_diagram_line(std::ostream& out,
                                                   const Qx_Component* diagram) const {
    if (diagram == nullptr) {
        return;
    }
    out << "<B>Owning Diagram: </B><A HREF=" << site_.page_name("dgm", diagram->id()) << ">"
        << html_text(diagram->name_text()) << "</A><br>\n";
}

// Goes from the elaboration to its owner in two lookups and links the owner's page. An id of 0 or
// a failed load at either step means there is nothing to link, and no line is written.
void Html_Page_Sections::write_attached_to_line(std::ostream& out,
                                                std::uint32_t elaboration_id) const {
    // 0 stands for no elaboration and is not looked up.
    const Qx_Ref<Qx3_Elab> elaboration =
        elaboration_id == 0 ? nullptr : site_.project.load_elab(elaboration_id);
    if (!elaboration || elaboration->owner_id() == 0) {
        return;
    }
    const Qx_Ref<Qx_Component> owner = site_.project.load_component(elaboration->owner_id());
    if (!owner) {
        return;
    }
    // Writes a single list item without a list around it.
    out << "<li>Attached to " << html_text(owner->kind_text())
        << " <A HREF=" << site_.page_name(Html_Site::page_prefix(owner.get()), owner->id()) << ">"
        << html_text(owner->name_text()) << "</A>\n";
}

// With with_kind an item reads "Note: Budget", without it just "Budget".
void Html_Page_Sections::write_pool_item_heading(std::ostream& out, const Qx_Pool_Item& item,
                                                 bool with_kind) const {
    out << "<BOLD><H2>";
    if (with_kind) {
        out << html_text(item.kind_text()) << ": ";
    }
    out << html_text(item.name_text()) << "</H2>\n";
}

void Html_Page_Sections::write_creator_line(std::ostream& out, const Qx_Pool_Item& item) const {
    out << "<B>Creator: </B>" << html_text(item.creator()) << "<br>\n";
}

// Both lines are written even when the texts are empty.
void Html_Page_Sections::write_value_lines(std::ostream& out, const std::string& value,
                                           const std::string& description) const {
    // Unlike a glossary line's, these labels end with a blank.
    out << "<B>Value: </B> " << html_text(value) << "<br>\n"
        << "<B>Description: </B> " << html_text(description) << "<br>\n";
}

// An absent glossary writes no line, while one with empty text still shows its label. The label
// goes out unescaped, so it must be valid HTML already; the text is escaped here.
void Html_Page_Sections::write_glossary_line(std::ostream& out, Qx_Ref<Qx_Glossary>&& glossary,
                                             const char* label) {
    if (!glossary) {
        return;
    }
    out << "<B>" << (label != nullptr ? label : "Description") << ": </B>"
        << html_text(glossary->text()) << "<br>\n";
}

// Owns the list for the length of the call. Null and empty are treated alike and checked before
// the heading, so a page without notes shows no trace of the section.
void Html_Page_Sections::write_notes_section(std::ostream& out,
                                             std::unique_ptr<Qx_TList<Qx_Note>> notes) const {
    if (is_empty(notes)) {
        return;
    }
    out << "<H2>Notes:</H2>\n";
    for (W_TNode<Qx_Component>* node = notes->nodes().head(); node != nullptr; node = node->next) {
        out << "<A HREF=" << site_.page_name("note", node->item->id()) << ">"
            << html_text(node->item->name_text()) << "</A><br>\n";
    }
}

// Works as write_notes_section does, with links to the "source" pages.
void Html_Page_Sections::write_sources_section(std::ostream& out,
                                               std::unique_ptr<Qx_TList<Qx_Source>> sources) const {
    if (is_empty(sources)) {
        return;
    }
    out << "<H2>Sources:</H2>\n";
    for (W_TNode<Qx_Component>* node = sources->nodes().head(); node != nullptr;
         node = node->next) {
        out << "<A HREF=" << site_.page_name("source", node->item->id()) << ">"
            << html_text(node->item->name_text()) << "</A><br>\n";
    }
}

// Must be the last write to a page, since it closes the body and the document.
void Html_Page_Sections::write_model_page_foot(std::ostream& out, const Qx_Component* component) {
    // An empty address or a set feedback_scope leaves out the feedback block; the closing tags are
    // written either way.
    if (!site_.options.email.empty() && !site_.options.feedback_scope) {
        write_feedback_block(out, component);
    }
    out << "</BODY>\n"
        << "</HTML>\n";
}
