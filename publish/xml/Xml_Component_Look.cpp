// Looks at stored glossaries, elaborations and property uses without making them.
#include "publish/xml/Xml_Component_Look.h"

#include "costing/Qx3_ABC_Data.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Status.h"

#include <span>

namespace {

constexpr char hidden_mark = '@';

// For a look at a few fields of a record: on_cached is handed the cached component of id where
// there is one; else the record of id, with a T's header, goes to on_record, which answers
// whether it holds up as a T's, and nothing is made. Neither is called where a load would
// answer null, and the project's status is set as the load would set it.
template <class T, class Cached, class Record>
void peek_at(Qx3_Project& project, std::uint32_t id, Cached on_cached, Record on_record) {
    if (const Qx_Ref<Qx_Component> cached = project.find_cached_component(id, T::type_name)) {
        on_cached(static_cast<T&>(*cached));
        return;
    }
    if (project.status() == Qx_Status::no_error) {
        (void)project.peek_record(id, T::type_name,
                                  on_record); // left out; its status stops the next peeks
    }
}

// Hands visit the name and value glossary id of the property use of id, cached or stored;
// nothing where loading the use would answer null.
template <class Visit> void peek_at_use(Qx3_Project& project, std::uint32_t id, Visit visit) {
    peek_at<Qx_Property_Use>(
        project, id,
        [&visit](const Qx_Property_Use& use) { visit(use.name(), use.value_glossary_id()); },
        [&visit](std::span<const std::uint8_t> record) {
            const std::optional<Qx_Property_Use::Stored> stored =
                Qx_Property_Use::stored_in_record(record);
            if (!stored) {
                return false;
            }
            visit(stored->name, stored->value_glossary_id);
            return true;
        });
}

} // namespace

std::string Xml_Component_Look::stored_glossary_text(std::uint32_t id) {
    return look_at_glossary_text(id).value_or(std::string());
}

std::optional<std::string> Xml_Component_Look::look_at_glossary_text(std::uint32_t id) {
    std::optional<std::string> text;
    peek_at<Qx_Glossary>(
        doc_.project, id, [&text](const Qx_Glossary& glossary) { text = glossary.text(); },
        [&text](std::span<const std::uint8_t> record) {
            std::string_view stored;
            if (!Qx_Glossary::text_of_record(record, stored)) {
                return false;
            }
            text.emplace(stored);
            return true;
        });
    return text;
}

std::string Xml_Component_Look::stored_description(Qx_Info_Component& owner) {
    return field_glossary_text(owner.description_id(), [&owner] { return owner.description(); });
}

std::optional<std::uint32_t> Xml_Component_Look::use_glossary_id(const Qx_Property_Mixin& owner,
                                                                 std::string_view name) {
    const Id_Array& ids = owner.use_ids();
    for (int i = 0; i < ids.used(); ++i) {
        std::optional<std::uint32_t> found;
        peek_at_use(doc_.project, ids[i], [&](std::string_view use_name, std::uint32_t value_id) {
            if (use_name == name) {
                found = value_id;
            }
        });
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

Xml_Component_Look::Uses_Look Xml_Component_Look::look_at_uses(const Qx_Property_Mixin& owner) {
    Uses_Look uses;
    const Id_Array& ids = owner.use_ids();
    uses.shown_ids.reserve(static_cast<std::size_t>(ids.used()));
    for (int i = 0; i < ids.used(); ++i) {
        const std::uint32_t id = ids[i];
        peek_at_use(doc_.project, id, [&](std::string_view name, std::uint32_t value_id) {
            if (!is_hidden_use_name(name)) {
                uses.shown_ids.push_back(id);
            }
            if (!uses.cost_glossary_id && name == Qx3_ABC_Data::property_name) {
                uses.cost_glossary_id = value_id;
            }
            if (!uses.attachment_glossary_id && name == doc_.attachment_name) {
                uses.attachment_glossary_id = value_id;
            }
        });
    }
    return uses;
}

Xml_Component_Look::Elaboration_Look Xml_Component_Look::look_at_elaboration(std::uint32_t id) {
    Elaboration_Look look = Elaboration_Look::none;
    peek_at<Qx3_Elab>(
        doc_.project, id,
        [&look](Qx3_Elab& elaboration) {
            look = is_empty(elaboration) ? Elaboration_Look::empty : Elaboration_Look::with_uses;
        },
        [&look](std::span<const std::uint8_t> record) {
            const std::optional<bool> has_relations = Qx3_Elab::record_has_relations(record);
            if (!has_relations) {
                return false;
            }
            look = *has_relations ? Elaboration_Look::with_uses : Elaboration_Look::empty;
            return true;
        });
    return look;
}

bool Xml_Component_Look::is_empty(Qx3_Elab& elaboration) {
    return elaboration.object_use_ids().used() == 0 && elaboration.fact_ids().used() == 0 &&
           elaboration.constraint_ids().used() == 0;
}

bool Xml_Component_Look::is_hidden_use_name(std::string_view name) {
    return !name.empty() && name.front() == hidden_mark;
}
