/*
 * Extends the conversion of pool items to the IDEF3 kinds. One table links each kind's button,
 * title and class; the overrides search it first and fall back to the base class for what it
 * lacks. Properties sit between the two: their button and title come from the base, but their name
 * check and creation happen here. The confirmation and the creation share one name check, so both
 * judge a taken name alike.
 */
#include "dialogs/UI3_Move_PItem_Dialog.h"

#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Pool_Item_Helpers.h"

#include <array>
#include <string_view>

namespace {

// Asked before a used process, object or state is converted.
constexpr unsigned kUsedItemQuestion = 7290;

struct Idef3_Kind {
    int button;
    unsigned title_id;
    std::string_view class_name;
};

// In the order the kind buttons are tested.
constexpr std::array<Idef3_Kind, 4> kKinds{{
    {UI_Move_PItem_Dialog::kProcess, 3482, Qx3_UOB::type_name},
    {UI_Move_PItem_Dialog::kObject, 3483, Qx3_Object::type_name},
    {UI_Move_PItem_Dialog::kObjectState, 3484, Qx3_State::type_name},
    {UI_Move_PItem_Dialog::kFact, 3543, Qx3_Fact::type_name},
}};

// Null tells the caller that the base class has to answer for this button.
const Idef3_Kind* kind_of_button(int button) {
    for (const Idef3_Kind& kind : kKinds) {
        if (kind.button == button) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

UI3_Move_PItem_Dialog::UI3_Move_PItem_Dialog(const Qx_List& items, Qx3_Project& project,
                                             TWindow* parent)
    : UI_Move_PItem_Dialog(items, project, parent), project3_(project) {}

int UI3_Move_PItem_Dialog::checked_kind_button() const {
    for (const Idef3_Kind& kind : kKinds) {
        // A kind button that the dialog does not have is skipped like an unchecked one.
        const TButton* b = button(kind.button);
        if (b != nullptr && b->GetCheck() == BF_CHECKED) {
            return kind.button;
        }
    }
    return UI_Move_PItem_Dialog::checked_kind_button();
}

int UI3_Move_PItem_Dialog::kind_button_of(const Qx_Pool_Item& item) const {
    for (const Idef3_Kind& kind : kKinds) {
        if (item.is_a(kind.class_name)) {
            return kind.button;
        }
    }
    return UI_Move_PItem_Dialog::kind_button_of(item);
}

unsigned UI3_Move_PItem_Dialog::kind_title_id(int button) const {
    const Idef3_Kind* kind = kind_of_button(button);
    return kind != nullptr ? kind->title_id : UI_Move_PItem_Dialog::kind_title_id(button);
}

// Decides which kinds are converted here: a null pool makes target_name_taken answer false and
// find_or_create_target_item hand over to the base class. A kind added here needs its own case in
// that method's switch as well, or it would be created as a property.
Qx_Pool* UI3_Move_PItem_Dialog::checked_pool(int button) const {
    switch (button) {
    case kProperty:
        return &project3_.property_pool();
    case kProcess:
        return &project3_.uob_pool();
    case kObject:
        return &project3_.object_pool();
    case kFact:
        return &project3_.fact_pool();
    case kObjectState:
        return &project3_.state_pool();
    default:
        return nullptr;
    }
}

bool UI3_Move_PItem_Dialog::target_name_taken(const std::string& name, int button) const {
    Qx_Pool* pool = checked_pool(button);
    if (pool == nullptr) {
        return false;
    }
    const auto items = pool->make_item_list(false, nullptr);
    return list_contains_text(name, *items, user_options().pool_options().exact_case_names);
}

Qx_Ref<Qx_Pool_Item> UI3_Move_PItem_Dialog::find_or_create_target_item(const std::string& name,
                                                                       int button) {
    if (checked_pool(button) == nullptr) {
        return UI_Move_PItem_Dialog::find_or_create_target_item(name, button);
    }
    // Has to come before the creation; null reports that the name is taken and nothing was made.
    if (target_name_taken(name, button)) {
        return nullptr;
    }
    const char* text = name.c_str();
    switch (button) {
    case kProcess:
        return project3_.create_uob(text);
    case kObject:
        return project3_.create_object(text);
    case kFact:
        return project3_.create_fact(text);
    case kObjectState:
        return project3_.create_state(text);
    // kProperty is the one button that arrives here, because buttons without a pool have already
    // gone to the base class.
    default:
        return project3_.create_property(text);
    }
}

// A conversion that will stop at a taken name is not asked about: it changes nothing.
bool UI3_Move_PItem_Dialog::confirm_conversion(const Qx_Pool_Item& item, int button) {
    // What counts is the kind the item has now, not the target kind; a fact, for one, is converted
    // without a question.
    const int own = kind_button_of(item);
    const bool has_occurrences = own == kProcess || own == kObject || own == kObjectState;
    // With a used process "Drill" and an object pool that already holds "Drill", converting to an
    // object answers true without asking, and find_or_create_target_item then returns null.
    if (!has_occurrences || !item.is_used() || target_name_taken(item.name(), button)) {
        return true;
    }
    const std::string text = res_std_string(kind_title_id(own)) + " \"" + item.name() + "\" " +
                             res_std_string(kUsedItemQuestion);
    return ask_yes_no(this, text, res_caption::question) == IDYES;
}
