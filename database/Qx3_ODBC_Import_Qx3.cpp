// The IDEF3 database reader: its driver, its name lists and the pool items.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <limits>
#include <utility>

namespace {

constexpr int kNameMissing = 6;
constexpr int kCannotCreate = 12;
constexpr int kKeyMissing = 13;
constexpr int kNoSuchItem = 15;
constexpr int kNotThisFormat = 19;
constexpr int kIdef3Format = 3;
constexpr std::string_view kLineBreak = "\r\n";

constexpr std::string_view kElementTable = "Kalvex_Element";
constexpr std::size_t kElementKey = 0;
constexpr std::size_t kElementCreator = 4;
constexpr std::size_t kElementLabel = 5;
constexpr std::size_t kElementName = 6;
constexpr std::size_t kIdef0Reference = 0;
constexpr std::size_t kObjectKind = 0;
constexpr std::size_t kObjectRole = 1;
constexpr std::size_t kConstraintType = 0;
constexpr std::size_t kConstraintKey = 4;
// Planning rows: task id and name; resource name.
constexpr std::size_t kTaskKey = 0;
constexpr std::size_t kTaskName = 1;
constexpr std::size_t kResourceName = 0;
constexpr std::size_t kResourceUid = 1;

struct Object_Keyword {
    std::string_view word;
    bool sets_kind;
    std::int32_t value;
};

// Tried in this order; the first match applies.
constexpr std::array<Object_Keyword, 11> kObjectKeywords{{
    {"Entity", true, 6},
    {"Dedicated Resource", true, 7},
    {"Shared Resource", true, 8},
    {"Queue", true, 9},
    {"Transport", true, 10},
    {"Logical", true, 11},
    {"Agent", false, 0},
    {"Affected", false, 1},
    {"Participant", false, 2},
    {"Created", false, 3},
    {"Destroyed", false, 4},
}};

void take_pool_names(Qx_Pool& pool, Qx_Import_Name_List& names) {
    const auto list = pool.make_name_xref_list(false);
    if (list == nullptr) {
        return;
    }
    while (Qx_Name_XRef* entry = list->remove_at(0)) {
        names.append(entry);
    }
}

} // namespace

Qx3_ODBC_Import_Qx3::Qx3_ODBC_Import_Qx3(Qx3_Project& project, odbcstream& stream,
                                         Qx_Job_Status& job_status, Qx3_Import_Info& import_info)
    : Qx_ODBC_Import(project, stream, job_status, import_info), project3_(project),
      info3_(import_info) {}

Qx3_ODBC_Import_Qx3::~Qx3_ODBC_Import_Qx3() = default;

// ---------------------------------------------------------------------------------------
// The driver

void Qx3_ODBC_Import_Qx3::run_step(void (Qx3_ODBC_Import_Qx3::*step)()) {
    if (!halted()) {
        (this->*step)();
    }
}

void Qx3_ODBC_Import_Qx3::read_own_schema() {
    // One read transaction for the whole read: every statement sees the same stored project,
    // and the database takes its lock once instead of once per statement. A connection that
    // is in a transaction already (the caller's) is left as it is.
    struct Read_Transaction {
        ODBC_Class& connection;
        bool began;
        ~Read_Transaction() {
            if (began) {
                (void)connection.end_transaction();
            }
        }
    } transaction{stream_.connection(), stream_.connection().begin_transaction() == 1};
    const int format = read_project_format();
    if (read_stopped()) {
        return;
    }
    if (format != kIdef3Format) {
        add_message(kNotThisFormat, nullptr, 1);
        return;
    }
    build_name_xref_lists();
    using Step = void (Qx3_ODBC_Import_Qx3::*)();
    // The steps after the pools and the Unknowns. The referents of the scenarios wait for
    // the OSTNs and their state uses, which a scenario's referent may point at.
    static constexpr std::array<Step, 11> kSteps{
        &Qx3_ODBC_Import_Qx3::read_scenario_diagrams,
        &Qx3_ODBC_Import_Qx3::read_uses_and_junctions,
        &Qx3_ODBC_Import_Qx3::read_ostns,
        &Qx3_ODBC_Import_Qx3::read_ostn_elements,
        &Qx3_ODBC_Import_Qx3::read_scenario_referents,
        &Qx3_ODBC_Import_Qx3::read_ostn_referents,
        &Qx3_ODBC_Import_Qx3::read_links,
        &Qx3_ODBC_Import_Qx3::read_referent_attachments,
        &Qx3_ODBC_Import_Qx3::read_elaborations,
        &Qx3_ODBC_Import_Qx3::read_project_summary,
        &Qx3_ODBC_Import_Qx3::read_project_attached_files,
    };
    struct Pool_Step {
        Qx_Pool& pool;
        Qx_Import_Pair_List& pairs;
        const Qx_Import_Name_List& names;
        const char* kind;
        const char* title;
    };
    const Pool_Step pools[] = {
        {project3_.uob_pool(), process_pairs, process_names, "Process", "Process Pool"},
        {project3_.object_pool(), object_pairs, object_names, "Object", "Object Pool"},
        {project3_.state_pool(), state_pairs, state_names, "State", "State Pool"},
        {project3_.fact_pool(), fact_pairs, fact_names, "Fact", "Fact Pool"},
        {project3_.constraint_pool(), pairs(Pool_Kind::constraint), names(Pool_Kind::constraint),
         "Constraint", "Constraint Pool"},
        {project3_.property_pool(), pairs(Pool_Kind::property), names(Pool_Kind::property),
         "Property", "Property Pool"},
        {project3_.source_pool(), pairs(Pool_Kind::source), names(Pool_Kind::source), "Source",
         "Source Pool"},
        {project3_.note_pool(), pairs(Pool_Kind::note), names(Pool_Kind::note), "Note",
         "Note Pool"},
    };
    for (const Pool_Step& step : pools) {
        if (halted()) {
            return;
        }
        read_pool(step.pool, step.pairs, step.names, step.kind, step.title);
    }
    if (halted()) {
        return;
    }
    read_unknowns("Unknown", "Unknown Pool");
    for (Step step : kSteps) {
        run_step(step);
    }
}

void Qx3_ODBC_Import_Qx3::read_uses_and_junctions() {
    read_process_uses();
    read_junctions();
}

void Qx3_ODBC_Import_Qx3::read_ostn_elements() {
    read_state_uses();
}

void Qx3_ODBC_Import_Qx3::build_name_xrefs() {
    empty_project = project3_.uob_counter() == 0 ? 1 : 0;
    take_pool_names(project3_.uob_pool(), process_names);
    take_pool_names(project3_.object_pool(), object_names);
    take_pool_names(project3_.state_pool(), state_names);
    take_pool_names(project3_.fact_pool(), fact_names);
    if (const auto flows = project3_.list_all_process_flows()) {
        for (int i = 0; i < flows->count(); ++i) {
            diagram_names.append(flows->item_at(i)->name(), flows->item_at(i)->id());
        }
    }
    if (const auto ostns = project3_.list_all_ostns()) {
        for (int i = 0; i < ostns->count(); ++i) {
            diagram_names.append(ostns->item_at(i)->name(), ostns->item_at(i)->id());
        }
    }
}

void Qx3_ODBC_Import_Qx3::add_name_xref(Qx_Import_Name_List& names, std::uint32_t id,
                                        const char* text) {
    if (id != 0 && text != nullptr) {
        names.append(text, id);
    }
}

std::string Qx3_ODBC_Import_Qx3::affixed_name(std::string_view name) const {
    const std::string& affix = info3_.rename_affix;
    return info3_.appending != 0 ? std::string(name) + affix : affix + std::string(name);
}

// ---------------------------------------------------------------------------------------
// Pool items

void Qx3_ODBC_Import_Qx3::read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                                          Qx_Import_Pair_List& pairs,
                                          const Qx_Import_Name_List& names) {
    const auto key_text = cell_text(result, kElementTable, row, kElementKey);
    const auto creator = cell_text(result, kElementTable, row, kElementCreator);
    const auto label = cell_text(result, kElementTable, row, kElementLabel);
    const auto name = cell_text(result, kElementTable, row, kElementName);
    if (!key_text || !creator || !label || !name) {
        return;
    }
    const std::int32_t key = key_from_text(*key_text);
    const Qx_Ref<Qx_Pool_Item> item = place_pool_item(pool, pairs, names, key, *name);
    if (!item) {
        return;
    }
    item->set_creator(creator->c_str());
    item->set_label(label->c_str());
    read_attached_files(*item, key);
}

void Qx3_ODBC_Import_Qx3::read_pool_items_by_kind(const ODBC_Result& result, std::size_t row,
                                                  Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                  const Qx_Import_Name_List& names) {
    std::int32_t key = 0;
    std::string name;
    if (&pool == &project3_.uob_pool()) {
        const auto key_text = cell_text(result, "MSP_TASKS", row, kTaskKey);
        const auto task = cell_text(result, "MSP_TASKS", row, kTaskName);
        if (!key_text || !task) {
            return;
        }
        key = key_from_text(*key_text);
        name = *task;
        if (row + 1 == result.row_count()) {
            planning_key_counter = static_cast<std::int32_t>(result.row_count());
        }
    } else {
        key = ++planning_key_counter;
        if (&pool == &project3_.property_pool()) {
            name = "Start Date";
        } else if (&pool == &project3_.object_pool()) {
            // Every record of one import shares the key base of the first, so positions run
            // 1, 2, 3 ...; the entity comes last.
            auto& resources = planning_work.resources;
            msproj_resource record;
            record.key = key;
            record.key_base = resources.empty() ? key - 1 : resources.front().key_base;
            if (row < result.row_count()) {
                const auto resource = cell_text(result, "MSP_RESOURCES", row, kResourceName);
                const auto uid = cell_text(result, "MSP_RESOURCES", row, kResourceUid);
                if (!resource || !uid) {
                    return;
                }
                name = *resource;
                record.position = key - record.key_base;
                record.res_uid = key_from_text(*uid);
                record.name = name;
            } else {
                name = "Project_Entity";
                record.entity = true;
            }
            resources.push_back(std::move(record));
        }
    }
    (void)place_pool_item(pool, pairs, names, key, name);
}

Qx_Ref<Qx_Pool_Item> Qx3_ODBC_Import_Qx3::place_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                          const Qx_Import_Name_List& names,
                                                          std::int32_t key, std::string name) {
    if (key == 0) {
        add_message(kKeyMissing, nullptr, 1);
        return nullptr;
    }
    // A key is read once.
    if (find_component_by_key(pairs, key)) {
        return nullptr;
    }
    if (name.empty()) {
        add_message(kNameMissing, nullptr, 1);
        return nullptr;
    }
    // Hidden properties arrive with their owners, never as pool items.
    if (name.front() == '@' && &pool == &project3_.property_pool()) {
        return nullptr;
    }
    const std::int32_t mode = info3_.merge_mode;
    Qx_Ref<Qx_Pool_Item> existing = link_named_item(names, name, pairs, key);
    Qx_Ref<Qx_Pool_Item> item;
    if (existing && mode == Qx_Import_Info::merge_combine) {
        // The namesake becomes the item; existing is left empty on purpose.
        item = std::exchange(existing, Qx_Ref<Qx_Pool_Item>());
    } else if (existing) {
        // The namesake stays as it was: the incoming details go to the incoming item only.
        (void)pairs.remove(existing->id(), key);
    } else {
        existing = find_name_in_other_pools(pool, name);
    }
    if (!item) {
        if (existing && mode == Qx_Import_Info::merge_use_incoming) {
            name = affixed_name(name);
        }
        item = mode == Qx_Import_Info::merge_prompt ? pool.create_item(name.c_str())
                                                    : make_pool_item(pool, name);
        if (!item) {
            add_message(kCannotCreate, nullptr, 1);
            return nullptr;
        }
    }
    if (new_id_for_key(pairs, key) != item->id()) {
        add_import_xref(pairs, item->id(), key);
    }
    if (existing && mode == Qx_Import_Info::merge_prompt) {
        info3_.list_conflict(std::move(existing), item.get());
    }
    return item;
}

Qx_Ref<Qx_Pool_Item> Qx3_ODBC_Import_Qx3::make_pool_item(Qx_Pool& pool, const std::string& name) {
    const bool renaming = info3_.merge_mode == Qx_Import_Info::merge_use_incoming;
    const bool by_name =
        pool.is_a(Qx3_Fact_Pool::type_name) || pool.is_a(Qx_Constraint_Pool::type_name) ||
        (!renaming &&
         (pool.is_a(Qx3_Object_Pool::type_name) || pool.is_a(Qx3_UOB_Pool::type_name)));
    if (by_name) {
        if (Qx_Ref<Qx_Pool_Item> named = lookup_pool_item(pool, name)) {
            return named;
        }
    }
    return pool.create_item(name.c_str());
}

Qx_Ref<Qx_Pool_Item> Qx3_ODBC_Import_Qx3::lookup_pool_item(Qx_Pool& pool, std::string_view name) {
    Name_Index& index = name_indexes_[&pool];
    // A second pass starts from a fresh index, in case an indexed item was renamed meanwhile.
    for (int pass = 0; pass < 2; ++pass) {
        update_name_index(pool, index, pass > 0);
        const auto found = index.first_ids.find(std::string(name));
        if (found == index.first_ids.end()) {
            return nullptr;
        }
        Qx_Ref<Qx_Component> component = project_.load_component(found->second);
        if (const auto* item = element_as<Qx_Pool_Item>(component.get());
            item && item->name() == name) {
            return ref_cast<Qx_Pool_Item>(std::move(component));
        }
    }
    return nullptr;
}

void Qx3_ODBC_Import_Qx3::update_name_index(Qx_Pool& pool, Name_Index& index, bool rebuild) {
    const Id_Array& ids = pool.ids();
    const int used = ids.used();
    // Items are only appended while the index lives; anything else starts it again.
    if (rebuild || used < index.indexed ||
        (index.indexed > 0 && ids.item_at(index.indexed - 1) != index.last_id)) {
        index = Name_Index{};
    }
    for (int i = index.indexed; i < used; ++i) {
        const std::uint32_t id = ids.item_at(i);
        index.last_id = id;
        if (id == 0) {
            continue;
        }
        const Qx_Ref<Qx_Component> component = project_.load_component(id);
        if (const auto* item = element_as<Qx_Pool_Item>(component.get())) {
            (void)index.first_ids.emplace(item->name(), id);
        }
    }
    index.indexed = used;
}

Qx_Ref<Qx_Pool_Item> Qx3_ODBC_Import_Qx3::find_name_in_other_pools(Qx_Pool& pool,
                                                                   std::string_view name) {
    std::array<const Qx_Import_Name_List*, 2> others{};
    if (&pool == &project3_.uob_pool()) {
        others = {&state_names, &object_names};
    } else if (&pool == &project3_.object_pool()) {
        others = {&state_names, &process_names};
    } else if (&pool == &project3_.state_pool()) {
        others = {&object_names, &process_names};
    } else {
        return nullptr;
    }
    for (const Qx_Import_Name_List* names : others) {
        const Qx_Name_XRef* entry = names->find(name);
        if (entry == nullptr) {
            continue;
        }
        Qx_Ref<Qx_Component> component = project_.load_component(entry->id);
        if (!is_element<Qx_Pool_Item>(component.get())) {
            return nullptr;
        }
        return ref_cast<Qx_Pool_Item>(std::move(component));
    }
    return nullptr;
}

void Qx3_ODBC_Import_Qx3::merge_description(Qx_Info_Component& component, std::string_view text) {
    if (text.empty()) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    if (!glossary) {
        return;
    }
    const std::int32_t mode = info3_.merge_mode;
    const bool combine =
        mode == Qx_Import_Info::merge_combine ||
        (mode == Qx_Import_Info::merge_use_incoming &&
         (component.is_a(Qx_Note::type_name) || component.is_a(Qx_Source::type_name)));
    // A text joins what is there after a line break; an empty glossary just takes it.
    if (combine && !glossary->text().empty()) {
        glossary->replace_text(glossary->text() + std::string(kLineBreak) + std::string(text));
    } else if (combine) {
        glossary->replace_text(text);
    } else if (mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt) {
        glossary->replace_text(text);
    }
}

// ---------------------------------------------------------------------------------------
// Class details

void Qx3_ODBC_Import_Qx3::read_class_details(Qx_Pool_Item& item, std::int32_t key) {
    // Processes, objects and object states have rows of their own; other items none.
    class Details_Reader final : public Qx3_Element_Visitor {
    public:
        Details_Reader(Qx3_ODBC_Import_Qx3& import, std::int32_t item_key)
            : import_(import), key_(item_key) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx3_UOB& process) override { import_.read_process_details(process, key_); }
        void visit(Qx3_Object& object) override { import_.read_object_details(object, key_); }
        void visit(Qx3_State& state) override { import_.read_state_constraints(state, key_); }

    private:
        Qx3_ODBC_Import_Qx3& import_;
        std::int32_t key_;
    };
    Details_Reader reader(*this, key);
    item.accept(reader);
}

void Qx3_ODBC_Import_Qx3::read_class_details_alt(Qx_Pool_Item& item, std::int32_t key) {
    if (auto* object = element_as<Qx3_Object>(&item)) {
        read_planning_resource_kinds(*object, key);
    }
}

void Qx3_ODBC_Import_Qx3::read_process_details(Qx3_UOB& process, std::int32_t key) {
    if (info3_.id_conflict_mode == Qx3_Import_Info::id_keep_and_show) {
        const int number = read_element_id(key);
        if (halted()) {
            return;
        }
        process.set_uob_number(number);
        project3_.mark_modified(&process);
        if (empty_project != 0) {
            (void)project3_.raise_uob_counter(number);
        } else if (project3_.uob_counter() != number) {
            project3_.lower_uob_counter();
        }
    }
    const std::string reference = read_idef0_reference(key);
    if (!reference.empty()) {
        process.set_idef0_ref(reference.c_str());
        idef0_refs.append(reference, process.id());
    }
}

std::string Qx3_ODBC_Import_Qx3::read_idef0_reference(std::int32_t key) {
    auto result = select_rows(
        "Process", {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return {};
    }
    if (result->row_count() != 1) {
        add_message(kNoSuchItem, nullptr, 1);
        return {};
    }
    return cell_text(*result, "Process", 0, kIdef0Reference).value_or(std::string());
}

bool Qx3_ODBC_Import_Qx3::apply_object_keyword(Qx3_Object& object, std::string_view text) {
    for (const Object_Keyword& keyword : kObjectKeywords) {
        if (!starts_with_keyword(keyword.word, text)) {
            continue;
        }
        if (keyword.sets_kind) {
            object.set_kind(keyword.value);
        } else {
            object.set_role(keyword.value);
        }
        return true;
    }
    return false;
}

void Qx3_ODBC_Import_Qx3::read_object_details(Qx3_Object& object, std::int32_t key) {
    constexpr std::string_view table = "Object_Pool_Item";
    auto result = select_rows(
        table, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return;
    }
    if (result->row_count() != 1) {
        add_message(kNoSuchItem, nullptr, 1);
        return;
    }
    const auto kind = cell_text(*result, table, 0, kObjectKind);
    const auto role = cell_text(*result, table, 0, kObjectRole);
    if (!kind || !role) {
        return;
    }
    (void)apply_object_keyword(object, *kind);
    (void)apply_object_keyword(object, *role);
}

void Qx3_ODBC_Import_Qx3::read_state_constraints(Qx3_State& state, std::int32_t key) {
    constexpr std::string_view table = "OS_Constraint";
    auto result = select_rows(
        table, {"OS_Project_Name", "OS_Project_Version", "OS_Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !halted(); ++row) {
        const auto type = cell_text(*result, table, row, kConstraintType);
        const auto key_text = cell_text(*result, table, row, kConstraintKey);
        if (!type || !key_text) {
            return;
        }
        const Qx_Ref<Qx_Pool_Item> item =
            find_or_make_pool_item(key_from_text(*key_text), project3_.constraint_pool(),
                                   pairs(Pool_Kind::constraint), names(Pool_Kind::constraint));
        auto* found = element_as<Qx_Constraint>(item.get());
        if (found == nullptr) {
            continue;
        }
        Qx_Constraint& constraint = *found;
        if (*type == "Entry Constraints") {
            (void)state.add_entry_constraint(constraint);
        } else if (*type == "State Constraints") {
            (void)state.add_state_constraint(constraint);
        } else if (*type == "Exit Constraints") {
            (void)state.add_exit_constraint(constraint);
        }
    }
}
