// Pool lists in the index trees, the pages of the simple pool items and property uses, and
// the page sections every model page is built from.
#include "publish/html/Qx3_HTML_Generator.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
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
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site_Text.h"

#include <cstddef>

namespace {

// A property use whose name starts with this character is left out of the Properties section of a
// model page.
constexpr char hidden_mark = '@';

// The empty test has to come first, because front() on an empty string is undefined. A use without
// a name therefore counts as visible.
bool is_hidden_use(const Qx_Property_Use& use) {
    return !use.name().empty() && use.name().front() == hidden_mark;
}

// A null list and a list with no nodes mean the same to the sections here: neither gets a heading.
// The null test guards the count() call.
template <class T> bool is_empty(const std::unique_ptr<Qx_TList<T>>& list) {
    return list == nullptr || list->count() == 0;
}

} // namespace

// --- pool lists

void Qx3_HTML_Generator::write_static_pool_lists() {
    // A row of pool_rows ties a pool to its title, its page prefix and the method that writes one
    // item's page. The prefix has to be the one that method uses for its file name, or the index
    // links lead nowhere.
    for (const Pool_Row& row : pool_rows) {
        write_static_pool_list(row.pool(project_).make_item_list(true, nullptr), row.title,
                               row.prefix, row.writer);
    }
}

void Qx3_HTML_Generator::write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                                std::string_view title, std::string_view prefix,
                                                Page_Writer writer) {
    // The test stands before the heading, so an empty pool leaves no title behind in the trees. An
    // abort seen here drops the whole pool.
    if (is_empty(items) || aborted()) {
        return;
    }
    // The title goes in as raw markup, unlike the item names, which pass through html_text. A new
    // title must therefore already be valid HTML.
    write_both_trees("<NOBR><H2>" + std::string(title) + "</H2></NOBR>\n");
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        write_both_trees("<NOBR><A HREF=" + page_name(prefix, item.id()) + target_attribute_ + ">" +
                         html_text(item.name_text()) + "</A></NOBR><br>\n");
        // The abort state is asked again for each item because writing a page can take a while.
        // After an abort the loop still lists the remaining names but writes no more pages.
        if (!aborted()) {
            (this->*writer)(item.id());
        }
    }
}

// One form encloses the drop-downs of all the pools, so the opening and closing tags are written
// here and not per pool. Item pages are produced on the way, just as with the static lists.
void Qx3_HTML_Generator::write_pool_drop_downs() {
    write_both_trees("<H2>Pool Items</H2><FORM>\n");
    for (const Pool_Row& row : pool_rows) {
        write_pool_drop_down(row.pool(project_).make_item_list(true, nullptr), row.title,
                             row.prefix, row.writer);
    }
    write_both_trees("</FORM><BR>");
}

void Qx3_HTML_Generator::write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                              std::string_view title, std::string_view prefix,
                                              Page_Writer writer) {
    // Returning here leaves the pool without a SELECT, so the form shows no box that holds a title
    // alone.
    if (is_empty(items) || aborted()) {
        return;
    }
    // With frames set to 1 or 2 the chosen page loads into the frame named Right. Other values
    // replace the current window's page.
    const bool frames = options_.frames == 1 || options_.frames == 2;
    std::string text = frames ? "<SELECT onChange=\"top.Right.location="
                              : "<SELECT onChange=\"window.location.href=";
    // The script reads the chosen value before it sets the selection back to 0. The reset lets a
    // reader pick the same item twice in a row, since onChange fires only when the selection
    // changes.
    text += "options[selectedIndex].value; selectedIndex = 0\">\n";
    // The pool's title takes index 0, the entry the script returns to, so the box shows its title
    // again after each choice. With three items the real entries are indexes 1 to 3.
    text += "<OPTION VALUE=\"Blank" + page_extension_ + "\">" + std::string(title) + "\n";
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        text += " <OPTION VALUE=\"" + page_name(prefix, item.id()) + "\">" +
                html_text(item.name_text()) + "\n";
        if (!aborted()) {
            (this->*writer)(item.id());
        }
    }
    text += "</SELECT><BR>\n";
    // The markup is collected in one string and reaches the trees in a single call, after the item
    // pages have been written.
    write_both_trees(text);
}

// --- pool-item pages

void Qx3_HTML_Generator::write_pool_item_heading(std::ostream& out, const Qx_Pool_Item& item,
                                                 bool with_kind) const {
    out << "<BOLD><H2>";
    // The kind goes before the name as "kind: name". Callers pass false to show the name alone.
    if (with_kind) {
        out << html_text(item.kind_text()) << ": ";
    }
    out << html_text(item.name_text()) << "</H2>\n";
}

void Qx3_HTML_Generator::write_creator_line(std::ostream& out, const Qx_Pool_Item& item) const {
    out << "<B>Creator: </B>" << html_text(item.creator()) << "<br>\n";
}

void Qx3_HTML_Generator::write_value_lines(std::ostream& out, const std::string& value,
                                           const std::string& description) const {
    // Unlike a glossary line's, these labels end with a blank.
    out << "<B>Value: </B> " << html_text(value) << "<br>\n"
        << "<B>Description: </B> " << html_text(description) << "<br>\n";
}

// Shared body for the items that need no more than a creator and a description. The caller's
// reference is not moved from, so the item stays valid until the page is closed.
void Qx3_HTML_Generator::write_described_item_page(Qx_Ref<Qx_Simple_Pool_Item>&& item,
                                                   std::string_view prefix, bool with_kind) {
    // An id that loads nothing creates no file, because the test comes before open_page.
    if (!item) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name(prefix, item->id()));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_pool_item_heading(out, *item, with_kind);
    write_creator_line(out, *item);
    write_glossary_line(out, item->description(), nullptr);
    write_model_page_foot(out, item.get());
    // The stream in out belongs to the page object, so closing comes after the last write, the
    // foot included.
    close_page(*page);
}

void Qx3_HTML_Generator::write_fact_page(std::uint32_t id) {
    write_described_item_page(project_.load_fact(id), "fact", true);
}

// The prefix "cons" is also used by the constraint links in write_elaboration_sections, so the two
// must change together. The heading here shows the name without its kind.
void Qx3_HTML_Generator::write_constraint_page(std::uint32_t id) {
    write_described_item_page(project_.load_constraint(id), "cons", false);
}

void Qx3_HTML_Generator::write_unknown_page(std::uint32_t id) {
    write_described_item_page(project_.load_unknown(id), "unknown", true);
}

// Notes have their own method because their page also lists what the note is attached to, which
// write_described_item_page does not offer.
void Qx3_HTML_Generator::write_note_page(std::uint32_t id) {
    const Qx_Ref<Qx_Note> note = project_.load_note(id);
    if (!note) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("note", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_pool_item_heading(out, *note, true);
    write_creator_line(out, *note);
    write_glossary_line(out, note->description(), nullptr);
    write_attached_to_list(out, *note);
    write_model_page_foot(out, note.get());
    close_page(*page);
}

// Follows the order of the note page, with the source's own notes placed between the description
// and the attached-to list.
void Qx3_HTML_Generator::write_source_page(std::uint32_t id) {
    const Qx_Ref<Qx_Source> source = project_.load_source(id);
    if (!source) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("source", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_pool_item_heading(out, *source, true);
    write_creator_line(out, *source);
    write_glossary_line(out, source->description(), nullptr);
    write_notes_section(out, source->notes());
    write_attached_to_list(out, *source);
    write_model_page_foot(out, source.get());
    close_page(*page);
}

void Qx3_HTML_Generator::write_property_page(std::uint32_t id) {
    const Qx_Ref<Qx_Property> property = project_.load_property(id);
    if (!property) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("prop", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_pool_item_heading(out, *property, true);
    write_creator_line(out, *property);
    // The value and description come from a temporary view built from the property. When no view
    // is made, both lines are left out and the rest of the page still follows.
    if (const std::unique_ptr<Qx_Virtual_Property> view = make_virtual_property(*property)) {
        write_value_lines(out, view->value(), view->description());
    }
    write_notes_section(out, property->notes());
    write_sources_section(out, property->sources());
    write_usage_list(out, *property);
    write_model_page_foot(out, property.get());
    close_page(*page);
}

void Qx3_HTML_Generator::write_usage_list(std::ostream& out,
                                          const Qx_Simple_Pool_Item& property) const {
    // The ids in this list are used with the "propuse" prefix, so the links rely on users()
    // returning property uses. Their pages are not written here.
    const std::unique_ptr<Qx_List> users = property.users();
    if (users == nullptr || users->count() == 0) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for (W_TNode<Qx_Component>* node = users->nodes().head(); node != nullptr; node = node->next) {
        out << "<li>Property Use <A HREF=" << page_name("propuse", node->item->id()) << ">"
            << html_text(node->item->name_text()) << "</A>\n";
    }
    out << "</ul>\n";
}

// Called from write_properties_section for each visible use, while the page that holds that
// section is still being written.
void Qx3_HTML_Generator::write_property_use_page(std::uint32_t id) {
    const Qx_Ref<Qx_Property_Use> use = project_.load_property_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("propuse", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    out << "<BOLD><H2> Property Use: " << html_text(use->name_text()) << "</H2>\n";
    write_property_use_body(out, *use);
    write_model_page_foot(out, use.get());
    close_page(*page);
}

void Qx3_HTML_Generator::write_property_use_body(std::ostream& out, Qx_Property_Use& use) {
    // The owner can be of different kinds, so the link's prefix is derived from the owner itself
    // and is not a fixed string. Without an owner the line is dropped.
    if (const Qx_Ref<Qx_Component> owner = use.owner_component()) {
        out << "<B>Owning Element: </B>" << html_text(owner->kind_text())
            << " <A HREF=" << page_name(page_prefix(owner.get()), owner->id()) << ">"
            << html_text(owner->name_text()) << "</A> <br>\n";
    }
    if (const std::unique_ptr<Qx_Virtual_Property> view = use.to_virtual_property()) {
        write_value_lines(out, view->value(), view->description());
    }
    // Notes and sources are taken from the property behind the use, not from the use. Uses of the
    // same property therefore show the same two sections.
    if (const Qx_Ref<Qx_Property> property = use.property()) {
        write_notes_section(out, property->notes());
        write_sources_section(out, property->sources());
    }
}

// --- sections

void Qx3_HTML_Generator::write_glossary_line(std::ostream& out, Qx_Ref<Qx_Glossary>&& glossary,
                                             const char* label) {
    // An item without a glossary gets no line at all, not an empty label.
    if (!glossary) {
        return;
    }
    // A null label selects "Description". The colon is added here, so callers pass their label
    // without one.
    out << "<B>" << (label != nullptr ? label : "Description") << ": </B>"
        << html_text(glossary->text()) << "<br>\n";
}

// Writes up to three sections, each with a heading only if its list has entries. Each list is held
// by its if statement, which keeps the nodes alive while they are walked.
void Qx3_HTML_Generator::write_elaboration_sections(std::ostream& out,
                                                    Qx_Ref<Qx3_Elab>&& elaboration) {
    if (!elaboration) {
        return;
    }
    if (const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration->object_uses();
        !is_empty(uses)) {
        out << "<H2>Objects:</H2>\n";
        for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << page_name("objuse", node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
            // Object-use pages are written as soon as they are linked, whereas the facts and
            // constraints below get links alone.
            write_object_use_page(node->item->id());
        }
    }
    if (const std::unique_ptr<Qx_TList<Qx3_Fact>> facts = elaboration->facts(); !is_empty(facts)) {
        out << "<H2>Facts:</H2>\n";
        for (W_TNode<Qx_Component>* node = facts->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << page_name("fact", node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
        }
    }
    if (const std::unique_ptr<Qx_TList<Qx_Constraint>> constraints = elaboration->constraints();
        !is_empty(constraints)) {
        out << "<H2>Constraints:</H2>\n";
        for (W_TNode<Qx_Component>* node = constraints->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << page_name("cons", node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
        }
    }
}

// Takes the list over and frees it on return. Only links are written, so the note pages have to be
// produced by write_note_page.
void Qx3_HTML_Generator::write_notes_section(std::ostream& out,
                                             std::unique_ptr<Qx_TList<Qx_Note>> notes) const {
    if (is_empty(notes)) {
        return;
    }
    out << "<H2>Notes:</H2>\n";
    for (W_TNode<Qx_Component>* node = notes->nodes().head(); node != nullptr; node = node->next) {
        out << "<A HREF=" << page_name("note", node->item->id()) << ">"
            << html_text(node->item->name_text()) << "</A><br>\n";
    }
}

void Qx3_HTML_Generator::write_sources_section(std::ostream& out,
                                               std::unique_ptr<Qx_TList<Qx_Source>> sources) const {
    if (is_empty(sources)) {
        return;
    }
    out << "<H2>Sources:</H2>\n";
    for (W_TNode<Qx_Component>* node = sources->nodes().head(); node != nullptr;
         node = node->next) {
        out << "<A HREF=" << page_name("source", node->item->id()) << ">"
            << html_text(node->item->name_text()) << "</A><br>\n";
    }
}

// True when there is nothing to show: names "@a" and "@b" give true, "@a" and "Cost" give false at
// the second node. Nodes that are not property uses are passed over, and an empty list gives true.
bool Qx3_HTML_Generator::only_hidden_properties(const Qx_TList<Qx_Property_Use>& uses) {
    for (W_TNode<Qx_Component>* node = uses.nodes().head(); node != nullptr; node = node->next) {
        const auto* use = element_as<Qx_Property_Use>(node->item);
        if (use != nullptr && !is_hidden_use(*use)) {
            return false;
        }
    }
    return true;
}

void Qx3_HTML_Generator::write_properties_section(std::ostream& out,
                                                  std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    // Checking for visible uses beforehand avoids a heading with nothing under it.
    if (is_empty(uses) || only_hidden_properties(*uses)) {
        return;
    }
    out << "<H2>Properties:</H2>\n";
    for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr; node = node->next) {
        const auto* found = element_as<Qx_Property_Use>(node->item);
        // This skips exactly what only_hidden_properties ignores. If one test changes, the other
        // must follow, or a heading could appear without entries.
        if (found == nullptr || is_hidden_use(*found)) {
            continue;
        }
        const Qx_Property_Use& use = *found;
        out << "<A HREF=" << page_name("propuse", use.id()) << ">" << html_text(use.name_text())
            << "</A><br>\n";
        // This opens a second page while out is still in use for the current one, so page writing
        // nests. A hidden use gets neither a link nor a page from here.
        write_property_use_page(use.id());
    }
}
