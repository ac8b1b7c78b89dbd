// WITNESS names of the records and the variables the generated logic needs. A name begins
// with a letter, holds letters, digits and '_', is cut to the target's length and is unique,
// ignoring case, among the element names and the fixed and generated names of the file.
#include "simulation/witness/Witness_Names.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Arena.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Ref.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Version.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory_resource>
#include <string>
#include <string_view>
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

bool equal_no_case(std::string_view a, std::string_view b) {
    return ascii::equal(a, b);
}

bool begins_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Names here have been through the alias rule (ASCII letters, digits and '_'), and the fixed
// names are of the same characters, so lowering the ASCII letters is all tolower would do.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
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

// Names in lower case, each kept once. The set and the copies of the names are taken from one
// arena that goes with the set: a run names thousands of records, and a node and a name each
// from the heap cost more than the look-ups.
class Lower_Names {
public:
    explicit Lower_Names(std::size_t expected) : names_(&memory_) { names_.reserve(expected); }
    bool contains(std::string_view low) const { return names_.count(low) > 0; }
    // Whether low was not kept before; keeps it.
    [[nodiscard]] bool insert(std::string_view low) {
        char* copy = static_cast<char*>(memory_.allocate(low.size() + 1, 1));
        std::memcpy(copy, low.data(), low.size());
        return names_.insert(std::string_view(copy, low.size())).second;
    }

private:
    Qx_Arena arena_;
    Qx_Arena_Resource memory_{arena_};
    std::pmr::unordered_set<std::string_view> names_;
};

// Renames record until its name, ignoring case, is none of taken and not of the generated form,
// and keeps the name in lower case in taken. A name that already is distinct is kept as it
// stands (an alias is a fixed point of the alias rule).
void take_distinct_name(Sim_Widget& record, Lower_Names& taken) {
    const std::string low = lower(record.alias());
    if (!has_lower_generated_form(low) && taken.insert(low)) {
        return;
    }
    std::string name = record.alias();
    const std::string base = name.substr(0, unique_name_length);
    for (int number = 1; taken.contains(lower(name)) || has_generated_form(name); ++number) {
        const std::string digits = std::to_string(number);
        name = base.substr(0, unique_name_length - digits.size());
        if (has_generated_form(name + digits)) {
            name = "n" + name.substr(1);
        }
        name += digits;
    }
    record.set_alias(name);
    (void)taken.insert(lower(record.alias()));
}

template <class T> void add_each(std::vector<Sim_Widget*>& named, const W_TList<T>& list) {
    for (W_TList_Iterator<T> it(list); T* record = it.next_item();) {
        named.push_back(record);
    }
}

template <class T>
void add_untaken(std::vector<Sim_Widget*>& named, const W_TList<T>& list, Qx_Id_Set& taken) {
    for (W_TList_Iterator<T> it(list); T* record = it.next_item();) {
        if (!taken.met_before(record->object_id)) {
            named.push_back(record);
        }
    }
}

// The records of one list by object id, in list order, so that naming an object does not walk
// the whole list.
template <class T> class Object_Records {
public:
    explicit Object_Records(const W_TList<T>& list) {
        by_object_.reserve(static_cast<std::size_t>(list.count()));
        for (W_TList_Iterator<T> it(list); T* record = it.next_item();) {
            by_object_.push_back({record->object_id, record});
        }
        std::stable_sort(by_object_.begin(), by_object_.end(), before);
    }
    void set_name(std::uint32_t object_id, const std::string& name) {
        const auto [first, last] = std::equal_range(by_object_.begin(), by_object_.end(),
                                                    Entry{object_id, nullptr}, before);
        for (auto entry = first; entry != last; ++entry) {
            entry->record->set_alias(name);
        }
    }

private:
    struct Entry {
        std::uint32_t object_id;
        T* record;
    };
    static bool before(const Entry& a, const Entry& b) { return a.object_id < b.object_id; }

    // By object id, each object's records in list order.
    std::vector<Entry> by_object_;
};

// What ascii::lower makes of each character, read once for a sort rather than per character.
std::array<unsigned char, 256> lower_case_table() {
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = static_cast<unsigned char>(ascii::lower(static_cast<char>(c)));
    }
    return table;
}

// The first eight characters of a name in lower case, up to its end, packed high byte first:
// two keys compare as strcasecmp compares those characters, so only names equal there need
// comparing whole.
std::uint64_t alias_prefix_key(const std::string& name,
                               const std::array<unsigned char, 256>& lower_case) {
    std::uint64_t key = 0;
    bool ended = false;
    for (std::size_t i = 0; i < sizeof key; ++i) {
        unsigned char c = 0;
        if (!ended && i < name.size()) {
            c = lower_case[static_cast<unsigned char>(name[i])];
            ended = c == 0;
        }
        key = (key << 8U) | c;
    }
    return key;
}

// The records in alias order, case ignored; equal names keep their order.
void stable_sort_by_alias(std::vector<Sim_Widget*>& records) {
    struct Keyed {
        std::uint64_t key;
        Sim_Widget* record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    const std::array<unsigned char, 256> lower_case = lower_case_table();
    for (Sim_Widget* record : records) {
        keyed.push_back({alias_prefix_key(record->alias(), lower_case), record});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return ascii::less(a.record->alias(), b.record->alias());
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        records[i] = keyed[i].record;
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
    std::vector<Sim_Widget*> named;
    collect_named_records(named);
    legalise_names(named);
    stable_sort_by_alias(named);
    resolve_duplicate_names(named);
    propagate_object_names(named);
}

// The records to name, the last gathered first: the order the renaming rules meet equal names in.
void Witness_Names::collect_named_records(std::vector<Sim_Widget*>& named) {
    std::size_t total = 0;
    for (const int count :
         {ctx_.machines.count(), ctx_.entities.count(), ctx_.locations.count(),
          ctx_.other_locations.count(), ctx_.resources.count(), ctx_.queues.count(),
          ctx_.other_queues.count(), ctx_.property_attributes.count()}) {
        total += static_cast<std::size_t>(count);
    }
    named.reserve(total);
    Qx_Id_Set taken;
    add_each(named, ctx_.machines);
    add_untaken(named, ctx_.entities, taken);
    add_untaken(named, ctx_.locations, taken);
    add_untaken(named, ctx_.other_locations, taken);
    add_untaken(named, ctx_.resources, taken);
    add_untaken(named, ctx_.queues, taken);
    add_untaken(named, ctx_.other_queues, taken);
    add_each(named, ctx_.property_attributes);
    std::reverse(named.begin(), named.end());
}

void Witness_Names::legalise_names(const std::vector<Sim_Widget*>& named) {
    char letter = 'a' - 1;
    const auto next_letter = [&letter] {
        letter = letter >= 'z' ? 'a' : static_cast<char>(letter + 1);
        return letter;
    };
    for (Sim_Widget* record : named) {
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
void Witness_Names::resolve_duplicate_names(const std::vector<Sim_Widget*>& named) {
    std::string run_name;
    char letter = 'a';
    for (Sim_Widget* record : named) {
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
    Lower_Names taken(named.size() + std::size(fixed_names));
    for (const char* name : fixed_names) {
        (void)taken.insert(name);
    }
    for (Sim_Widget* record : named) {
        if (is_widget<Sim_Dummy_Mach>(record)) {
            (void)taken.insert(lower(record->alias()));
        }
    }
    for (Sim_Widget* record : named) {
        if (!is_widget<Sim_Dummy_Mach>(record)) {
            take_distinct_name(*record, taken);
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

void Witness_Names::propagate_object_names(const std::vector<Sim_Widget*>& named) {
    Object_Records<Sim_Entity> entities(ctx_.entities);
    Object_Records<Sim_Dedicated> locations(ctx_.locations);
    Object_Records<Sim_Shared> resources(ctx_.resources);
    Object_Records<Sim_Queue> queues(ctx_.queues);
    for (Sim_Widget* record : named) {
        const auto name_records = [&](auto& records, const Sim_Object& object) {
            if (object.object_id != 0) {
                records.set_name(object.object_id, record->alias().substr(0, name_length()));
            }
        };
        on_widget_kind(
            *record, [&](Sim_Entity& entity) { name_records(entities, entity); },
            [&](Sim_Dedicated& location) { name_records(locations, location); },
            [&](Sim_Shared& resource) { name_records(resources, resource); },
            [&](Sim_Queue& queue) { name_records(queues, queue); });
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
    Qx_Id_Set listed;
    for (int slot = 0; slot < ctx_.poisson_ids.used(); ++slot) {
        listed.insert(ctx_.poisson_ids[slot]);
    }
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        if (listed.contains(l->object_id)) {
            continue;
        }
        if (lookups_.location_use_count(l->object_id) > 1 &&
            ctx_.poisson_ids.add(l->object_id) >= 0) {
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
    Qx_Id_Set handled;
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        if (handled.met_before(l->object_id)) {
            continue;
        }
        const int uses = lookups_.location_use_count(l->object_id);
        if (uses == 0) {
            continue;
        }
        if (ctx_.entity_type_count > 1 || (uses > 1 && l->machine_kind != general_kind)) {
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
