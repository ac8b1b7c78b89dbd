#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Qx_Info_Component;
class Qx_Property_Mixin;
class Qx_Property_Use;
class Qx3_Elab;
class Qx3_State;
class Xml_Component_Look;
class Xml_Document;
template <class T> class Qx_TList;
template <class T> class W_TList;

// The lists every kind of element carries in the XML document: property, note and source
// uses, attachments, elaborations, and the constraints of a state.
class Xml_Use_Writer {
public:
    Xml_Use_Writer(Xml_Document& doc, Xml_Component_Look& look) : doc_(doc), look_(look) {}

    // Takes over the list and deletes it.
    void write_property_uses(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
    // The uses of a list the caller holds, as the owning overload writes them.
    void write_property_uses(const Qx_TList<Qx_Property_Use>& uses);
    void write_property_uses(const std::vector<std::uint32_t>& shown_ids);
    void write_property_use(std::uint32_t id);
    // The owner's note and source uses; an owner with none makes no list.
    void write_note_uses(const Qx_Info_Component& owner);
    void write_source_uses(const Qx_Info_Component& owner);
    void write_state_constraints(const Qx3_State* state);

    // Takes over the list (may be null) and deletes it.
    void write_attachments(std::unique_ptr<W_TList<std::string>> lines);
    // The lines owner.attachment_lines(true) answers, written, the glossary of its attachment
    // use looked at as stored_glossary_text looks at one.
    void write_attachments_of(Qx_Property_Mixin& owner);
    // The same where the attachment use's value glossary id was found already (nullopt: owner
    // has no such use).
    void write_attachments_of(Qx_Property_Mixin& owner, std::optional<std::uint32_t> glossary_id);

    // Takes over the reference on elaboration (may be null: nothing).
    void write_elaboration(Qx_Ref<Qx3_Elab>&& elaboration);
    // As write_elaboration(load_elab(id)); an empty elaboration is only looked at.
    void write_stored_elaboration(std::uint32_t id);
    // As write_elaboration(owner.elaboration()), which makes the elaboration when there is
    // none; one that exists is looked at as write_stored_elaboration looks.
    template <class Owner> void write_elaboration_of(Owner& owner) {
        if (owner.elaboration_id() != 0) {
            write_stored_elaboration(owner.elaboration_id());
        } else {
            write_elaboration(owner.elaboration());
        }
    }
    // The element of an elaboration without object uses, facts and constraints.
    void write_empty_elaboration();

private:
    Xml_Document& doc_;
    Xml_Component_Look& look_;
};
