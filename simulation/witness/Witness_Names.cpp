// WITNESS names of the records and the variables the generated logic needs. A name begins
// with a letter, holds letters, digits and '_', is cut to the target's length and is unique,
// ignoring case, among the element names and the fixed and generated names of the file.
#include "simulation/witness/Witness_Names.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Id_Set.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Version.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t short_name_length = 8;
constexpr std::size_t long_name_length = 24;
constexpr std::size_t name_buffer_limit = 25;
constexpr std::size_t unique_name_length = 8;
constexpr std::int32_t general_kind = 1;

// Names the generated text declares itself; no element may take one.
constexpr const char* fixed_names[] = {"rand_var", "fct_var",  "ctr_var", "xref", "cmx",
                                       "cmt",      "v_pred_n", "pmfile",  "ts1",  "ts2",
                                       "ts3",      "fn_pyld",  "fn_pscrp"};

bool equal_no_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool begins_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// has_generated_form of a name already in lower case.
bool has_lower_generated_form(const std::string& low) {
    std::size_t digits_at = 0;
    if (begins_with(low, "dm")) {
        digits_at = 2;
    } else if (begins_with(low, "var")) {
        digits_at = 3;
    } else {
        return false;
    }
    return low.size() > digits_at &&
           std::all_of(low.begin() + static_cast<std::ptrdiff_t>(digits_at), low.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "DM" or "var" and digits: the form of the generated names.
bool has_generated_form(const std::string& name) {
    return has_lower_generated_form(lower(name));
}

// Renames record until its name, ignoring case, is none of taken and not of the generated form,
// and answers the name in lower case. A name that already is distinct is kept as it stands (an
// alias is a fixed point of the alias rule).
std::string distinct_lower_name(Sim_Widget& record, const std::unordered_set<std::string>& taken) {
    std::string low = lower(record.alias());
    if (taken.count(low) == 0 && !has_lower_generated_form(low)) {
        return low;
    }
    std::string name = record.alias();
    const std::string base = name.substr(0, unique_name_length);
    for (int number = 1; taken.count(lower(name)) > 0 || has_generated_form(name); ++number) {
        const std::string digits = std::to_string(number);
        name = base.substr(0, unique_name_length - digits.size());
        if (has_generated_form(name + digits)) {
            name = "n" + name.substr(1);
        }
        name += digits;
    }
    record.set_alias(name);
    return lower(record.alias());
}

template <class T> void add_each(W_TList<Sim_Widget>& named, const W_TList<T>& list) {
    for (W_TList_Iterator<T> it(list); T* record = it.next_item();) {
        named.insert_at(record, 0);
    }
}

template <class T>
void add_untaken(W_TList<Sim_Widget>& named, const W_TList<T>& list, Witness_Id_Set& taken) {
    for (W_TList_Iterator<T> it(list); T* record = it.next_item();) {
        if (!taken.met_before(record->object_id)) {
            named.insert_at(record, 0);
        }
    }
}

// The records of one list by object id, in list order, so that naming an object does not walk
// the whole list.
template <class T> class Object_Records {
public:
    explicit Object_Records(const W_TList<T>& list) {
        for (W_TList_Iterator<T> it(list); T* record = it.next_item();) {
            by_object_[record->object_id].push_back(record);
        }
    }
    void set_name(std::uint32_t object_id, const std::string& name) {
        const auto found = by_object_.find(object_id);
        if (found == by_object_.end()) {
            return;
        }
        for (T* record : found->second) {
            record->set_alias(name);
        }
    }

private:
    std::unordered_map<std::uint32_t, std::vector<T*>> by_object_;
};

// A list re-read in alias order, case ignored; equal names keep their order.
void stable_sort_by_alias(W_TList<Sim_Widget>& list) {
    std::vector<Sim_Widget*> items;
    while (list.count() > 0) {
        items.push_back(list.remove_at(0));
    }
    std::stable_sort(items.begin(), items.end(), [](const Sim_Widget* a, const Sim_Widget* b) {
        return strcasecmp(a->alias().c_str(), b->alias().c_str()) < 0;
    });
    for (Sim_Widget* item : items) {
        list.append(item);
    }
}

template <class T, class R> void push_front(W_TList<T>& list, std::unique_ptr<R> item) {
    const int before = list.count();
    list.insert_at(item.get(), 0);
    if (list.count() != before) {
        (void)item.release();
    }
}

} // namespace

std::size_t Witness_Names::name_length() const {
    return ctx_.version_code == witness_version::witness_9 ? long_name_length : short_name_length;
}

std::string Witness_Names::generated_name() {
    std::string name = "var" + std::to_string(ctx_.next_number++);
    return name.substr(0, unique_name_length);
}

void Witness_Names::make_names() {
    W_TList<Sim_Widget> named(false);
    collect_named_records(named);
    legalise_names(named);
    stable_sort_by_alias(named);
    resolve_duplicate_names(named);
    propagate_object_names(named);
}

void Witness_Names::collect_named_records(W_TList<Sim_Widget>& named) {
    Witness_Id_Set taken;
    add_each(named, ctx_.machines);
    add_untaken(named, ctx_.entities, taken);
    add_untaken(named, ctx_.locations, taken);
    add_untaken(named, ctx_.other_locations, taken);
    add_untaken(named, ctx_.resources, taken);
    add_untaken(named, ctx_.queues, taken);
    add_untaken(named, ctx_.other_queues, taken);
    add_each(named, ctx_.property_attributes);
}

void Witness_Names::legalise_names(W_TList<Sim_Widget>& named) {
    char letter = 'a' - 1;
    const auto next_letter = [&letter] {
        letter = letter >= 'z' ? 'a' : static_cast<char>(letter + 1);
        return letter;
    };
    for (W_TList_Iterator<Sim_Widget> it(named); Sim_Widget* record = it.next_item();) {
        std::string name = record->alias().substr(0, name_length());
        if (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) == 0) {
            name[0] = next_letter();
        } else if (name.empty()) {
            name.push_back(next_letter());
        }
        record->set_alias(name);
        if (ctx_.version_code == witness_version::witness_9) {
            continue;
        }
        if (equal_no_case(record->alias(), "Process_") || begins_with(record->alias(), "Object_")) {
            make_unique_name(*record, next_letter());
        }
    }
}

// The usual renaming of equal names, then a pass that makes every name distinct from every
// other and from the names the file declares itself; a rename that meets another name is
// renamed again.
void Witness_Names::resolve_duplicate_names(W_TList<Sim_Widget>& named) {
    std::string run_name;
    char letter = 'a';
    for (W_TList_Iterator<Sim_Widget> it(named); Sim_Widget* record = it.next_item();) {
        if (run_name.empty() || !equal_no_case(record->alias(), run_name)) {
            run_name = record->alias();
            letter = 'a';
            continue;
        }
        for (int tries = 0; tries < 256 && equal_no_case(record->alias(), run_name); ++tries) {
            make_unique_name(*record, letter);
            letter = static_cast<char>(letter + 1);
        }
    }
    std::unordered_set<std::string> taken;
    taken.reserve(static_cast<std::size_t>(named.count()) + std::size(fixed_names));
    for (const char* name : fixed_names) {
        taken.insert(name);
    }
    for (W_TList_Iterator<Sim_Widget> it(named); Sim_Widget* record = it.next_item();) {
        if (is_widget<Sim_Dummy_Mach>(record)) {
            taken.insert(lower(record->alias()));
        }
    }
    for (W_TList_Iterator<Sim_Widget> it(named); Sim_Widget* record = it.next_item();) {
        if (!is_widget<Sim_Dummy_Mach>(record)) {
            taken.insert(distinct_lower_name(*record, taken));
        }
    }
}

void Witness_Names::make_unique_name(Sim_Widget& record, char letter) {
    std::string buffer = record.alias().substr(0, unique_name_length);
    const std::size_t length = buffer.size();
    std::string owner_name;
    if (equal_no_case(buffer, "Process_") || begins_with(buffer, "Object_")) {
        Qx_Ref<Qx_Component> owner = ctx_.qx3_project->load_component(record.owner_id());
        owner_name = owner ? owner->name_text() : std::string();
    }
    if (equal_no_case(buffer, "Process_") && begins_with(owner_name, "Process #")) {
        buffer = ("Proc_" + owner_name.substr(9)).substr(0, name_buffer_limit);
    } else if (begins_with(buffer, "Object_") && begins_with(owner_name, "Object ")) {
        buffer = ("Obj_" + owner_name.substr(7)).substr(0, name_buffer_limit);
    } else if (length == unique_name_length) {
        buffer.back() = letter;
    } else {
        buffer.push_back(letter);
    }
    record.set_alias(buffer);
}

void Witness_Names::propagate_object_names(const W_TList<Sim_Widget>& named) {
    Object_Records<Sim_Entity> entities(ctx_.entities);
    Object_Records<Sim_Dedicated> locations(ctx_.locations);
    Object_Records<Sim_Shared> resources(ctx_.resources);
    Object_Records<Sim_Queue> queues(ctx_.queues);
    for (W_TList_Iterator<Sim_Widget> it(named); Sim_Widget* record = it.next_item();) {
        const auto* object = widget_as<Sim_Object>(record);
        if (object == nullptr || object->object_id == 0) {
            continue;
        }
        const std::string name = record->alias().substr(0, name_length());
        const std::uint32_t object_id = object->object_id;
        on_widget_kind(
            *record, [&](Sim_Entity&) { entities.set_name(object_id, name); },
            [&](Sim_Dedicated&) { locations.set_name(object_id, name); },
            [&](Sim_Shared&) { resources.set_name(object_id, name); },
            [&](Sim_Queue&) { queues.set_name(object_id, name); });
    }
}

// --- generated variables

void Witness_Names::make_generated_variables() {
    collect_poisson_ids();
    if (ctx_.poisson_ids.used() > 0) {
        auto array = std::make_unique<Sim_Array>();
        array->size = ctx_.poisson_ids.used() + 1;
        array->set_alias(generated_name());
        push_front(ctx_.variables, std::move(array));
    }
    make_location_variables();
    make_default_machine_functions();
}

void Witness_Names::collect_poisson_ids() {
    Witness_Id_Set listed;
    for (int slot = 0; slot < ctx_.poisson_ids.used(); ++slot) {
        listed.insert(ctx_.poisson_ids[slot]);
    }
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        if (listed.contains(l->object_id)) {
            continue;
        }
        auto group = lookups_.location_uses(l->object_id);
        if (group && group->count() > 1 && ctx_.poisson_ids.add(l->object_id) >= 0) {
            listed.insert(l->object_id);
        }
    }
    for (W_TList_Iterator<Sim_Machine> it(ctx_.machines); Sim_Machine* m = it.next_item();) {
        if (m->branch_count > 1 && m->fan_out == 1) {
            (void)ctx_.poisson_ids.add(m->owner_id());
        }
    }
}

void Witness_Names::make_location_variables() {
    Witness_Id_Set handled;
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        if (handled.met_before(l->object_id)) {
            continue;
        }
        auto group = lookups_.location_uses(l->object_id);
        if (!group || group->count() == 0) {
            continue;
        }
        if (ctx_.entity_type_count > 1 || (group->count() > 1 && l->machine_kind != general_kind)) {
            auto function = std::make_unique<Sim_Function>();
            function->set_owner_id(l->owner_id());
            function->value_type = Sim_Variable::real_value;
            function->set_alias(generated_name());
            push_front(ctx_.variables, std::move(function));
        }
        if (lookups_.location_has_metrics(*l)) {
            auto variable = std::make_unique<Sim_Simple_Var>();
            variable->set_owner_id(l->owner_id());
            variable->value_type = Sim_Variable::real_value;
            variable->set_alias(generated_name());
            push_front(ctx_.location_metric_vars, std::move(variable));
        }
    }
}

void Witness_Names::make_default_machine_functions() {
    for (W_TList_Iterator<Sim_Machine> it(ctx_.machines); Sim_Machine* m = it.next_item();) {
        if (!is_widget<Sim_Default_Mach>(m)) {
            continue;
        }
        auto function = std::make_unique<Sim_Function>();
        function->set_owner_id(m->owner_id());
        function->value_type = Sim_Variable::real_value;
        function->set_alias(generated_name());
        push_front(ctx_.variables, std::move(function));
    }
}
