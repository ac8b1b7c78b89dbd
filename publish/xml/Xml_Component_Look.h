#pragma once

#include "model/Qx_Ref.h"
#include "publish/xml/Xml_Document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Qx_Info_Component;
class Qx_Property_Mixin;
class Qx3_Elab;

// Looks at the components the XML document reads once. Most glossaries and elaborations are
// read for one look; made, cached and destroyed for it, each would cost more than reading its
// record. One that is cached is looked at there; any other is read into one made for the
// look, which is never cached.
class Xml_Component_Look {
public:
    explicit Xml_Component_Look(Xml_Document& doc) : doc_(doc) {}

    // The text of glossary id as loading it would find it ("" when it cannot be loaded).
    std::string stored_glossary_text(std::uint32_t id);
    // The same; nullopt where loading the glossary would answer null.
    std::optional<std::string> look_at_glossary_text(std::uint32_t id);
    // The text of the glossary field names, or with none yet (field 0) of the one obtain (the
    // owner's accessor, which makes it) answers.
    template <class Obtain> std::string field_glossary_text(std::uint32_t field, Obtain obtain);
    // The text of owner's description, as owner.description() would answer it.
    std::string stored_description(Qx_Info_Component& owner);

    // What a look at elaboration id finds: none where a load would find none.
    enum class Elaboration_Look { none, empty, with_uses };
    Elaboration_Look look_at_elaboration(std::uint32_t id);
    // An elaboration without object uses, facts and constraints.
    static bool is_empty(Qx3_Elab& elaboration);

    // The value glossary id of owner's first use named name, as owner.find_use(name) would
    // find the use (each use looked at); nullopt when there is no such use.
    std::optional<std::uint32_t> use_glossary_id(const Qx_Property_Mixin& owner,
                                                 std::string_view name);
    // A process use's property uses as the document reads them, each looked at once, in the
    // order of the owner's ids; those that cannot be loaded are left out, as
    // owner.property_uses() leaves them out.
    struct Uses_Look {
        // The uses whose names are not hidden.
        std::vector<std::uint32_t> shown_ids;
        // The value glossary ids of the first use of the cost record and of the first use of
        // the attachments, as use_glossary_id finds them (nullopt: no such use).
        std::optional<std::uint32_t> cost_glossary_id;
        std::optional<std::uint32_t> attachment_glossary_id;
    };
    Uses_Look look_at_uses(const Qx_Property_Mixin& owner);
    // A use whose name begins with "@" holds a record of the model's own: no property_use.
    static bool is_hidden_use_name(std::string_view name);

private:
    Xml_Document& doc_;
};

template <class Obtain>
std::string Xml_Component_Look::field_glossary_text(std::uint32_t field, Obtain obtain) {
    return field != 0 ? stored_glossary_text(field) : Xml_Document::loaded_glossary_text(obtain());
}
