#pragma once

#include "model/Qx_Ref.h"

#include <memory>
#include <string>
#include <string_view>

class Qx3_Elab;
class Qx3_ODBC_Export_Context;
class Qx_Component;
class Qx_Glossary;
class Qx_Info_Component;
class Qx_List;
class Qx_Named_Component;
class Qx_Note;
class Qx_Property_Use;
class Qx_Source;
template <class T> class Qx_TList;

// The rows of the database export that every element writer adds after its own: the element
// row of a pool item or diagram, its description, its property uses, the statement rows of
// facts and constraints, elaborations with their relation rows, and the note and source rows.
// Each member writes nothing once a statement failed.
class Qx3_ODBC_Element_Writer {
public:
    // The hidden record that holds a component's cost data, which no table keeps.
    static constexpr std::string_view cost_record_name = "@ABC Data";

    explicit Qx3_ODBC_Element_Writer(Qx3_ODBC_Export_Context& ctx) : ctx_(ctx) {}

    // The Kalvex_Element row of a named component (a pool item or a diagram), then its
    // description and its property uses.
    void write_named_element_row(Qx_Named_Component& item);
    // Takes over the caller's reference on the glossary; no row for none or an empty text.
    void write_description_row(const Qx_Component& owner, Qx_Ref<Qx_Glossary>&& held);
    // The element and value rows of each property use; a hidden "@" use has none.
    void write_property_uses(Qx_Component& owner);
    // A fact writes Fact then Statement, a constraint Statement then Constraint, both with the
    // item's description text.
    void write_statement_rows(const Qx_Info_Component& item, bool fact);
    // Takes over the caller's reference on the elaboration (may be null): its element row and
    // its relation rows. Nothing once the job stopped.
    void write_elaboration(Qx_Ref<Qx3_Elab>&& held);
    // The Element_Note and Element_Source rows of the owner's notes and sources.
    void write_annotations(Qx_Info_Component& owner);

private:
    void write_property_use_rows(Qx_Property_Use& use);
    void write_text_row(unsigned statement_id, const Qx_Component& item, const std::string& text);
    void write_elaboration_rows(Qx3_Elab& elaboration);
    void write_elab_relation(unsigned statement_id, const Qx3_Elab& elaboration,
                             const Qx_List& items);
    void write_element_notes(std::unique_ptr<Qx_TList<Qx_Note>> notes, const Qx_Component& owner);
    void write_element_sources(std::unique_ptr<Qx_TList<Qx_Source>> sources,
                               const Qx_Component& owner);

    Qx3_ODBC_Export_Context& ctx_;
};
