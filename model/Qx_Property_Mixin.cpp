/*
 * Manages the property uses of one owner component, starting from the ids in use_ids_ and loading
 * each use through the owner's project. Lookups by name or by property load one use at a time and
 * stop at the first match, while bulk work walks a list made by property_uses. Value glossaries
 * are reached through a named use, and the display records and the alternative description build
 * on that. The variants that add create a missing use through the project; the find variants leave
 * the set of uses as it is.
 */
#include "model/Qx_Property_Mixin.h"

#include "model/Qx_Display_Base.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"

#include <string>

namespace {

constexpr std::string_view alt_description_name = "@Alt. Description";
constexpr int property_ids_capacity = 10;
constexpr int property_ids_growth = 10;

// A display record of the owner read over its defaults; null when create is off and the hidden
// record is missing.
template <class Record>
std::unique_ptr<Record> display_record(Qx_Property_Mixin& mixin, bool create) {
    // create decides whether asking for a record may change the owner: value_glossary_for adds a
    // missing use, find_value_glossary does not.
    Qx_Ref<Qx_Glossary> glossary = create ? mixin.value_glossary_for(Record::record_name)
                                          : mixin.find_value_glossary(Record::record_name);
    if (!glossary) {
        return nullptr;
    }
    auto record = std::make_unique<Record>(mixin.owner()->id());
    record->load(std::move(glossary));
    return record;
}

// Loads the uses in their order, one at a time, and answers the first that matches with the
// reference its load took; the others are given back at once. No list is made: owners are
// searched for a use far more often than their uses are listed.
template <class Match>
Qx_Ref<Qx_Property_Use> find_in(const Id_Array& ids, Qx_Project& project, Match match) {
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Property_Use> use = project.load_property_use(ids[i]);
        // A use that does not load is passed over and the search goes on. If several uses match,
        // the one whose id comes first wins.
        if (use && match(*use)) {
            return use;
        }
    }
    return nullptr;
}

} // namespace

Qx_Property_Mixin::~Qx_Property_Mixin() = default;

std::unique_ptr<Qx_TList<Qx_Property_Use>> Qx_Property_Mixin::property_uses() const {
    auto list = std::make_unique<Qx_TList<Qx_Property_Use>>(true);
    Qx_Project* project = owner_->project();
    for (int i = 0; i < use_ids_.used(); ++i) {
        Qx_Ref<Qx_Property_Use> use = project->load_property_use(use_ids_[i]);
        if (use) {
            list->append(std::move(use));
        }
    }
    return list;
}

std::unique_ptr<Id_Array> Qx_Property_Mixin::property_ids() const {
    auto ids = std::make_unique<Id_Array>(property_ids_capacity, property_ids_growth, 0);
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = property_uses();
    Qx_List_Iterator walk(*uses);
    while (!walk.at_end()) {
        const auto* use = static_cast<const Qx_Property_Use*>(walk.next_item());
        // Uses without a pool property carry the id 0 and are left out: uses with the property ids
        // 7, 0 and 9 give 7 and 9.
        if (use->property_id() != 0) {
            ids->add(use->property_id());
        }
    }
    return ids;
}

Qx_Ref<Qx_Property_Use> Qx_Property_Mixin::find_use(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    // The names must be equal in full, letter case included.
    return find_in(use_ids_, *owner_->project(),
                   [name](const Qx_Property_Use& use) { return use.name() == name; });
}

Qx_Ref<Qx_Property_Use> Qx_Property_Mixin::find_or_add_use(std::string_view name) {
    if (Qx_Ref<Qx_Property_Use> use = find_use(name)) {
        return use;
    }
    // A string_view need not end in a NUL, but the project takes a C string, so the name is copied
    // first.
    const std::string text(name);
    return owner_->project()->create_property_use_for(*this, text.c_str(), nullptr);
}

Qx_Ref<Qx_Property_Use> Qx_Property_Mixin::find_or_add_use_for(Qx_Property* property) {
    if (property == nullptr) {
        return nullptr;
    }
    // The search compares property ids, not names, so a use is found even when its name differs
    // from the property's.
    const std::uint32_t wanted = property->id();
    if (Qx_Ref<Qx_Property_Use> use =
            find_in(use_ids_, *owner_->project(),
                    [wanted](const Qx_Property_Use& u) { return u.property_id() == wanted; })) {
        return use;
    }
    return owner_->project()->create_property_use_for(*this, nullptr, property);
}

// Adds the use when the owner has none of this name, so a call made only to read can still change
// the project.
Qx_Ref<Qx_Glossary> Qx_Property_Mixin::value_glossary_for(std::string_view name) {
    const Qx_Ref<Qx_Property_Use> use = find_or_add_use(name);
    return use ? use->value_glossary() : nullptr;
}

Qx_Ref<Qx_Glossary> Qx_Property_Mixin::find_value_glossary(std::string_view name) const {
    const Qx_Ref<Qx_Property_Use> use = find_use(name);
    return use ? use->find_value_glossary() : nullptr;
}

void Qx_Property_Mixin::copy_uses_from(const Qx_Property_Mixin& other) {
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = other.property_uses();
    Qx_List_Iterator walk(*uses);
    while (!walk.at_end()) {
        const auto* theirs = static_cast<const Qx_Property_Use*>(walk.next_item());
        // Uses are paired by name. If this owner has A and B and the other has B and C, then B is
        // copied over, C is added first and then filled, and A stays untouched.
        const Qx_Ref<Qx_Property_Use> own = find_or_add_use(theirs->name());
        if (own) {
            own->copy_from(*theirs);
        }
    }
}

void Qx_Property_Mixin::delete_uses() {
    // The list is complete before the first deletion, so the walk does not depend on use_ids_
    // while uses are being deleted.
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = property_uses();
    Qx_List_Iterator walk(*uses);
    while (!walk.at_end()) {
        auto* use = static_cast<Qx_Property_Use*>(walk.next_item());
        // The owner id is cleared first, so the use no longer names this component as its owner
        // when the project deletes it.
        use->set_owner_id(0);
        (void)owner_->project()->delete_component(use); // best effort: the rest goes on
    }
}

void Qx_Property_Mixin::set_alt_description(std::string_view text) {
    const Qx_Ref<Qx_Glossary> glossary = value_glossary_for(alt_description_name);
    if (glossary) {
        glossary->replace_text(text);
    }
}

void Qx_Property_Mixin::remove_alt_description() {
    const Qx_Ref<Qx_Property_Use> use = find_or_add_use(alt_description_name);
    if (use) {
        (void)owner_->project()->delete_component(use.get()); // best effort: else the text stays
    }
}

// The caller has to test for null even with create on, since the glossary may still be
// unavailable.
std::unique_ptr<Qx_Disp_Linkable> Qx_Property_Mixin::linkable_display_info(bool create) {
    return display_record<Qx_Disp_Linkable>(*this, create);
}

std::unique_ptr<Qx_Disp_Link> Qx_Property_Mixin::link_display_info(bool create) {
    return display_record<Qx_Disp_Link>(*this, create);
}

// Fills a record the caller already has, where linkable_display_info makes a new one. It has no
// create switch: a missing use is added.
void Qx_Property_Mixin::load_linkable_display_info(Qx_Disp_Linkable& record) {
    record.load(value_glossary_for(Qx_Disp_Linkable::record_name));
}

void Qx_Property_Mixin::load_link_display_info(Qx_Disp_Link& record) {
    record.load(value_glossary_for(Qx_Disp_Link::record_name));
}

Qx_Ref<Qx_Property_Use> find_or_add_named_property_use(Qx_Property_Mixin& mixin,
                                                       std::string_view name) {
    return mixin.find_or_add_use(name);
}

// A null property gives a null reference, and nothing is created.
Qx_Ref<Qx_Property_Use> find_or_add_property_use(Qx_Property_Mixin& mixin, Qx_Property* property) {
    return mixin.find_or_add_use_for(property);
}
