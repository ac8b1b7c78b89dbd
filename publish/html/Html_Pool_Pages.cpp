// The pool lists of both index trees and the pages of facts, notes, sources, properties and
// their uses, constraints and unknowns.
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
#include "publish/html/Qx3_HTML_Generator.h"

#include <array>
#include <cstddef>
#include <utility>

const Html_Pool_Pages::Pool_Row Html_Pool_Pages::pool_rows[pool_count] = {
    {"Process Pool", "uob", &Qx3_HTML_Generator::write_uob_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.uob_pool(); }},
    {"Object State Pool", "state", &Qx3_HTML_Generator::write_state_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.state_pool(); }},
    {"Note Pool", "note", &Qx3_HTML_Generator::write_note_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.note_pool(); }},
    {"Source Pool", "source", &Qx3_HTML_Generator::write_source_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.source_pool(); }},
    {"Property Pool", "prop", &Qx3_HTML_Generator::write_property_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.property_pool(); }},
    {"Object Pool", "obj", &Qx3_HTML_Generator::write_object_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.object_pool(); }},
    {"Fact Pool", "fact", &Qx3_HTML_Generator::write_fact_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.fact_pool(); }},
    {"Constraint Pool", "cons", &Qx3_HTML_Generator::write_constraint_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.constraint_pool(); }},
    {"Unknown Pool", "unknown", &Qx3_HTML_Generator::write_unknown_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.unknown_pool(); }},
};

void Html_Pool_Pages::write_static_pool_lists() {
    for (const Pool_Row& row : pool_rows) {
        write_static_pool_list(row.pool(site_.project).make_item_list(true, nullptr), row.title,
                               row.prefix, row.writer);
    }
}

void Html_Pool_Pages::write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                             std::string_view title, std::string_view prefix,
                                             Html_Page_Writer writer) {
    if (is_empty(items) || site_.aborted()) {
        return;
    }
    site_.write_both_trees("<NOBR><H2>" + std::string(title) + "</H2></NOBR>\n");
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        site_.write_both_trees("<NOBR><A HREF=" + site_.page_name(prefix, item.id()) +
                               site_.target_attribute + ">" + html_text(item.name_text()) +
                               "</A></NOBR><br>\n");
        if (!site_.aborted()) {
            (site_.host.*writer)(item.id());
        }
    }
}

void Html_Pool_Pages::write_pool_drop_downs() {
    site_.write_both_trees("<H2>Pool Items</H2><FORM>\n");
    for (const Pool_Row& row : pool_rows) {
        write_pool_drop_down(row.pool(site_.project).make_item_list(true, nullptr), row.title,
                             row.prefix, row.writer);
    }
    site_.write_both_trees("</FORM><BR>");
}

void Html_Pool_Pages::write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                           std::string_view title, std::string_view prefix,
                                           Html_Page_Writer writer) {
    if (is_empty(items) || site_.aborted()) {
        return;
    }
    const bool frames = site_.options.frames == 1 || site_.options.frames == 2;
    std::string text = frames ? "<SELECT onChange=\"top.Right.location="
                              : "<SELECT onChange=\"window.location.href=";
    text += "options[selectedIndex].value; selectedIndex = 0\">\n";
    text += "<OPTION VALUE=\"Blank" + site_.page_extension + "\">" + std::string(title) + "\n";
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        text += " <OPTION VALUE=\"" + site_.page_name(prefix, item.id()) + "\">" +
                html_text(item.name_text()) + "\n";
        if (!site_.aborted()) {
            (site_.host.*writer)(item.id());
        }
    }
    text += "</SELECT><BR>\n";
    site_.write_both_trees(text);
}

void Html_Pool_Pages::write_described_item_page(Qx_Ref<Qx_Simple_Pool_Item>&& item,
                                                std::string_view prefix, bool with_kind) {
    if (!item) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page =
        site_.open_page(site_.page_name(prefix, item->id()));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    site_.sections->write_pool_item_heading(out, *item, with_kind);
    site_.sections->write_creator_line(out, *item);
    site_.sections->write_glossary_line(out, item->description(), nullptr);
    site_.write_model_page_foot(out, item.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_fact_page(std::uint32_t id) {
    write_described_item_page(site_.project.load_fact(id), "fact", true);
}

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
    site_.sections->write_pool_item_heading(out, *note, true);
    site_.sections->write_creator_line(out, *note);
    site_.sections->write_glossary_line(out, note->description(), nullptr);
    site_.sections->write_attached_to_list(out, *note);
    site_.write_model_page_foot(out, note.get());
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
    site_.sections->write_pool_item_heading(out, *source, true);
    site_.sections->write_creator_line(out, *source);
    site_.sections->write_glossary_line(out, source->description(), nullptr);
    site_.sections->write_notes_section(out, source->notes());
    site_.sections->write_attached_to_list(out, *source);
    site_.write_model_page_foot(out, source.get());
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
    site_.sections->write_pool_item_heading(out, *property, true);
    site_.sections->write_creator_line(out, *property);
    if (const std::unique_ptr<Qx_Virtual_Property> view = make_virtual_property(*property)) {
        site_.sections->write_value_lines(out, view->value(), view->description());
    }
    site_.sections->write_notes_section(out, property->notes());
    site_.sections->write_sources_section(out, property->sources());
    write_usage_list(out, *property);
    site_.write_model_page_foot(out, property.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_usage_list(std::ostream& out,
                                       const Qx_Simple_Pool_Item& property) const {
    const std::unique_ptr<Qx_List> users = property.users();
    if (users == nullptr || users->count() == 0) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for (W_TNode<Qx_Component>* node = users->nodes().head(); node != nullptr; node = node->next) {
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
    site_.write_model_page_foot(out, use.get());
    site_.close_page(*page);
}

void Html_Pool_Pages::write_property_use_body(std::ostream& out, Qx_Property_Use& use) {
    if (const Qx_Ref<Qx_Component> owner = use.owner_component()) {
        out << "<B>Owning Element: </B>" << html_text(owner->kind_text())
            << " <A HREF=" << site_.page_name(Html_Site::page_prefix(owner.get()), owner->id())
            << ">" << html_text(owner->name_text()) << "</A> <br>\n";
    }
    if (const std::unique_ptr<Qx_Virtual_Property> view = use.to_virtual_property()) {
        site_.sections->write_value_lines(out, view->value(), view->description());
    }
    if (const Qx_Ref<Qx_Property> property = use.property()) {
        site_.sections->write_notes_section(out, property->notes());
        site_.sections->write_sources_section(out, property->sources());
    }
}
