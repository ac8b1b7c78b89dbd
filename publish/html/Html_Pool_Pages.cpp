// The pages of facts, notes, sources, properties and their uses, constraints and unknowns, and
// the properties section that lists the uses and writes their pages.
#include "publish/html/Html_Pool_Pages.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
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
#include "publish/html/Html_Page_Sections.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Writes one HTML page per pool item, starting from nothing but its id. The page methods share one
// path: load the item, give up if there is none, open a page named by prefix and id, write head,
// heading, body and foot, and close it through the site. The properties section works differently:
// it writes into a page its caller already has open and, for each use it links, has a separate
// page opened, written and closed before going on. Uses whose name starts with the mark below are
// left out of that section.
constexpr char hidden_mark = '@';

// The empty test must come first, because front() on an empty string is undefined. A use named
// "@size" is hidden, while "size" and a use without a name are shown.
bool is_hidden_use(const Qx_Property_Use& use) {
    return !use.name().empty() && use.name().front() == hidden_mark;
}

} // namespace

// The callers pass the loader's result straight in. That temporary lives until the call ends, so
// the item stays referenced while its page is written.
void Html_Pool_Pages::write_described_item_page(Qx_Ref<Qx_Simple_Pool_Item>&& item,
                                                std::string_view prefix, bool with_kind) {
    // Checked before open_page, which raises the file counter and creates the file, so an id that
    // loads nothing leaves no trace.
    if (!item) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page =
        site_.open_page(site_.page_name(prefix, item->id()));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_pool_item_heading(out, *item, with_kind);
    sections_.write_creator_line(out, *item);
    sections_.write_glossary_line(out, item->description(), nullptr);
    sections_.write_model_page_foot(out, item.get());
    // The explicit close matters: close_page records a failed write and remembers the page's text
    // for the next opening of the same path. Just letting the page go out of scope would skip
    // both.
    site_.close_page(*page);
}

// The prefix here has to agree with the one in the pool table and in Html_Site::page_prefix,
// because links to this page are built from those.
void Html_Pool_Pages::write_fact_page(std::uint32_t id) {
    write_described_item_page(site_.project.load_fact(id), "fact", true);
}

// Passes false for with_kind, unlike facts and unknowns, so the heading routine is told to treat
// the kind differently for constraints.
void Html_Pool_Pages::write_constraint_page(std::uint32_t id) {
    write_described_item_page(site_.project.load_constraint(id), "cons", false);
}

void Html_Pool_Pages::write_unknown_page(std::uint32_t id) {
    write_described_item_page(site_.project.load_unknown(id), "unknown", true);
}

void Html_Pool_Pages::write_note_page(std::uint32_t id) {
    const Qx_Ref<Qx_Note> note = site_.project.load_note(id);
    if (!note) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("note", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_pool_item_heading(out, *note, true);
    sections_.write_creator_line(out, *note);
    sections_.write_glossary_line(out, note->description(), nullptr);
    // Unlike the shared page of facts, constraints and unknowns, a note's page also tells what the
    // note is attached to, which is why notes have a method of their own.
    sections_.write_attached_to_list(out, *note);
    sections_.write_model_page_foot(out, note.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_source_page(std::uint32_t id) {
    const Qx_Ref<Qx_Source> source = site_.project.load_source(id);
    if (!source) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("source", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_pool_item_heading(out, *source, true);
    sections_.write_creator_line(out, *source);
    sections_.write_glossary_line(out, source->description(), nullptr);
    // A source can carry notes itself, so they come between its description and the list of what
    // it is attached to.
    sections_.write_notes_section(out, source->notes());
    sections_.write_attached_to_list(out, *source);
    sections_.write_model_page_foot(out, source.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_property_page(std::uint32_t id) {
    const Qx_Ref<Qx_Property> property = site_.project.load_property(id);
    if (!property) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("prop", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_pool_item_heading(out, *property, true);
    sections_.write_creator_line(out, *property);
    // Value and description are read from a virtual property made from the property, not from the
    // property itself. If none can be made, these lines are dropped and the rest of the page is
    // still written.
    if (const std::unique_ptr<Qx_Virtual_Property> view = make_virtual_property(*property)) {
        sections_.write_value_lines(out, view->value(), view->description());
    }
    sections_.write_notes_section(out, property->notes());
    sections_.write_sources_section(out, property->sources());
    // Only links to the uses are written here. The pages behind them come from
    // write_properties_section, when the page of the element owning the use is written.
    write_usage_list(out, *property);
    sections_.write_model_page_foot(out, property.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_usage_list(std::ostream& out,
                                       const Qx_Simple_Pool_Item& property) const {
    const std::unique_ptr<Qx_List> users = property.users();
    // No list and an empty list are treated alike: neither gives a heading.
    if (users == nullptr || users->count() == 0) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for (W_TNode<Qx_Component>* node = users->nodes().head(); node != nullptr; node = node->next) {
        // The users are linked under the prefix "propuse" without a look at their class, so
        // users() has to yield property uses for the links to match their pages.
        out << "<li>Property Use <A HREF=" << site_.page_name("propuse", node->item->id()) << ">"
            << html_text(node->item->name_text()) << "</A>\n";
    }
    out << "</ul>\n";
}

void Html_Pool_Pages::write_property_use_page(std::uint32_t id) {
    const Qx_Ref<Qx_Property_Use> use = site_.project.load_property_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("propuse", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    out << "<BOLD><H2> Property Use: " << html_text(use->name_text()) << "</H2>\n";
    write_property_use_body(out, *use);
    sections_.write_model_page_foot(out, use.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_property_use_body(std::ostream& out, Qx_Property_Use& use) {
    if (const Qx_Ref<Qx_Component> owner = use.owner_component()) {
        // The owner may be of several classes, so its prefix is looked up from the class. An owner
        // matched as a UOB use with id 7 links to uobuse7.htm.
        out << "<B>Owning Element: </B>" << html_text(owner->kind_text())
            << " <A HREF=" << site_.page_name(Html_Site::page_prefix(owner.get()), owner->id())
            << ">" << html_text(owner->name_text()) << "</A> <br>\n";
    }
    if (const std::unique_ptr<Qx_Virtual_Property> view = use.to_virtual_property()) {
        sections_.write_value_lines(out, view->value(), view->description());
    }
    // Notes and sources belong to the property behind the use, so different uses of one property
    // show the same ones.
    if (const Qx_Ref<Qx_Property> property = use.property()) {
        sections_.write_notes_section(out, property->notes());
        sections_.write_sources_section(out, property->sources());
    }
}

bool Html_Pool_Pages::only_hidden_properties(const Qx_TList<Qx_Property_Use>& uses) {
    for (W_TNode<Qx_Component>* node = uses.nodes().head(); node != nullptr; node = node->next) {
        const auto* use = element_as<Qx_Property_Use>(node->item);
        // An element that element_as does not turn into a property use is passed over, as if it
        // were hidden. One visible use is enough to end the search.
        if (use != nullptr && !is_hidden_use(*use)) {
            return false;
        }
    }
    return true;
}

void Html_Pool_Pages::write_properties_section(std::ostream& out,
                                               std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    // Without the second test, a list holding nothing but hidden uses would leave a bare heading
    // on the page.
    if (is_empty(uses) || only_hidden_properties(*uses)) {
        return;
    }
    out << "<H2>Properties:</H2>\n";
    for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr; node = node->next) {
        const auto* found = element_as<Qx_Property_Use>(node->item);
        // The same filter as in only_hidden_properties. The two must stay in step, so that at
        // least one link follows the heading.
        if (found == nullptr || is_hidden_use(*found)) {
            continue;
        }
        const Qx_Property_Use& use = *found;
        out << "<A HREF=" << site_.page_name("propuse", use.id()) << ">"
            << html_text(use.name_text()) << "</A><br>\n";
        // The use's page is written while the caller's page is still open. Each page has its own
        // stream, so the two texts do not mix.
        write_property_use_page(use.id());
    }
}
