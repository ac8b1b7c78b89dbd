// The IDEF3 database reader: its driver, its name lists and the pool items.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Diagram_Reader.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx3_ODBC_Link_Reader.h"
#include "database/Qx3_ODBC_Planning_Link_Reader.h"
#include "database/Qx3_ODBC_Planning_Reader.h"
#include "database/Qx3_ODBC_Pool_Reader.h"
#include "database/Qx3_ODBC_Referent_Reader.h"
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
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

// Number of the message posted when the stored project's format is anything but kIdef3Format; the
// read then ends with no pool touched.
constexpr int kNotThisFormat = 19;
constexpr int kIdef3Format = 3;
constexpr std::string_view kLineBreak = "\r\n";

constexpr std::string_view kElementTable = "Kalvex_Element";
// Zero-based cell positions in an element row. Cells 1 to 3 are not used by this reader.
constexpr std::size_t kElementKey = 0;
constexpr std::size_t kElementCreator = 4;
constexpr std::size_t kElementLabel = 5;
constexpr std::size_t kElementName = 6;
// Planning rows: task id and name; resource name.
constexpr std::size_t kTaskKey = 0;
constexpr std::size_t kTaskName = 1;
// Resource rows carry the name first and the uid second, the reverse of the task rows above, so
// the two sets of positions cannot be shared.
constexpr std::size_t kResourceName = 0;
constexpr std::size_t kResourceUid = 1;

// Moves the pool's name entries into the import's list: the entry pointers themselves are handed
// over, none is copied. A pool that gives no list leaves names as it was.
void take_pool_names(Qx_Pool& pool, Qx_Import_Name_List& names) {
    const auto list = pool.make_name_xref_list(false);
    if (list == nullptr) {
        return;
    }
    // Taking index 0 each time empties the list from the front and keeps its order; the loop ends
    // when remove_at returns null.
    while (Qx_Name_XRef* entry = list->remove_at(0)) {
        names.append(entry);
    }
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// context_ and each reader passed on as *display_, *diagrams_, *links_ or *planning_ must
// therefore stay declared ahead of its users, or an empty pointer would be dereferenced.
Qx3_ODBC_Import_Qx3::Qx3_ODBC_Import_Qx3(Qx3_Project& project, odbcstream& stream,
                                         Qx_Job_Status& job_status, Qx3_Import_Info& import_info)
    : Qx_ODBC_Import(project, stream, job_status, import_info), context_(project, import_info),
      display_(std::make_unique<Qx3_ODBC_Display_Reader>(tables_, context_)),
      pools_(std::make_unique<Qx3_ODBC_Pool_Reader>(tables_, context_, job_status, *display_)),
      diagrams_(
          std::make_unique<Qx3_ODBC_Diagram_Reader>(tables_, context_, job_status, *display_)),
      links_(std::make_unique<Qx3_ODBC_Link_Reader>(tables_, context_, job_status, *display_)),
      referents_(
          std::make_unique<Qx3_ODBC_Referent_Reader>(tables_, context_, job_status, *display_)),
      planning_(
          std::make_unique<Qx3_ODBC_Planning_Reader>(tables_, context_, job_status, *diagrams_)),
      planning_links_(std::make_unique<Qx3_ODBC_Planning_Link_Reader>(tables_, context_, job_status,
                                                                      *links_, *planning_)) {}

// Defined here because the header only forward-declares the section readers, and unique_ptr needs
// their complete types to delete them.
Qx3_ODBC_Import_Qx3::~Qx3_ODBC_Import_Qx3() = default;

// ---------------------------------------------------------------------------------------
// The driver

void Qx3_ODBC_Import_Qx3::read_own_schema() {
    // One read transaction for the whole read: every statement sees the same stored project,
    // and the database takes its lock once instead of once per statement. A connection that
    // is in a transaction already (the caller's) is left as it is.
    struct Read_Transaction {
        ODBC_Class& connection;
        // True only when begin_transaction returned 1, that is, when this read opened the
        // transaction and so has to end it.
        bool began;
        // Runs on every way out of the function, the early returns included. Locals are destroyed
        // in reverse order, so the build hold declared further down ends before the transaction
        // does.
        ~Read_Transaction() {
            if (began) {
                (void)connection.end_transaction();
            }
        }
    } transaction{stream_.connection(), stream_.connection().begin_transaction() == 1};
    // A project that holds nothing yet is built in memory and each record written once, when
    // the read ends or stops; into a project with a model of its own the read writes as it
    // goes, so that its look-ups keep to the usual cache.
    std::optional<Qx_Build_Hold> build;
    if (holds_no_model(context_.project)) {
        // The optional lets the hold be started conditionally and still last to the end of the
        // function; a plain local in this block would end at its closing brace.
        build.emplace(context_.project);
    }
    const int format = read_project_format();
    // Tested before the format is judged: after a failed read the number means nothing, and
    // message 19 would be posted on top of the real cause.
    if (tables_.read_stopped()) {
        return;
    }
    if (format != kIdef3Format) {
        tables_.add_message(kNotThisFormat, nullptr, 1);
        return;
    }
    // Has to come before the pools, since each pool step compares incoming names with these lists.
    build_name_xref_lists();
    // One row of the pool table below. It holds references, so pairs found while a pool is read
    // land directly in the context's or the table services' own lists, where later steps look them
    // up.
    struct Pool_Step {
        Qx_Pool& pool;
        Qx_Import_Pair_List& pairs;
        const Qx_Import_Name_List& names;
        const char* kind;
        const char* title;
    };
    Qx3_Project& project3 = context_.project;
    Qx3_Import_Context& cx = context_;
    // The first four kinds keep their lists in the import context, the other four in the table
    // services. A row must name the pool, pairs and names of the same kind, because nothing checks
    // that they belong together.
    const Pool_Step pools[] = {
        {project3.uob_pool(), cx.process_pairs, cx.process_names, "Process", "Process Pool"},
        {project3.object_pool(), cx.object_pairs, cx.object_names, "Object", "Object Pool"},
        {project3.state_pool(), cx.state_pairs, cx.state_names, "State", "State Pool"},
        {project3.fact_pool(), cx.fact_pairs, cx.fact_names, "Fact", "Fact Pool"},
        {project3.constraint_pool(), tables_.pairs(Pool_Kind::constraint),
         tables_.names(Pool_Kind::constraint), "Constraint", "Constraint Pool"},
        {project3.property_pool(), tables_.pairs(Pool_Kind::property),
         tables_.names(Pool_Kind::property), "Property", "Property Pool"},
        {project3.source_pool(), tables_.pairs(Pool_Kind::source), tables_.names(Pool_Kind::source),
         "Source", "Source Pool"},
        {project3.note_pool(), tables_.pairs(Pool_Kind::note), tables_.names(Pool_Kind::note),
         "Note", "Note Pool"},
    };
    for (const Pool_Step& step : pools) {
        // Looked at before each pool, so a stop during the Object pool still completes that pool
        // and then skips State and all that follows.
        if (tables_.halted()) {
            return;
        }
        read_pool(step.pool, step.pairs, step.names, step.kind, step.title);
    }
    if (tables_.halted()) {
        return;
    }
    read_unknowns("Unknown", "Unknown Pool");
    // The steps after the pools and the Unknowns, each only while the read goes on. The
    // referents of the scenarios wait for the OSTNs and their state uses, which a scenario's
    // referent may point at.
    const auto step = [this](auto&& read) {
        // Once the read is halted, the remaining steps still get called but do nothing, which
        // spares a return after each one.
        if (!tables_.halted()) {
            read();
        }
    };
    step([this] { diagrams_->read_scenario_diagrams(); });
    // Process uses and junctions form a single step: this driver does not look for a halt between
    // the two.
    step([this] {
        diagrams_->read_process_uses();
        diagrams_->read_junctions();
    });
    step([this] { diagrams_->read_ostns(); });
    step([this] { diagrams_->read_state_uses(); });
    step([this] { referents_->read_scenario_referents(); });
    step([this] { referents_->read_ostn_referents(); });
    // Links find both ends through the keys registered in element_pairs, so the steps that place
    // linkable elements must already have run. A link whose end is not registered by then is
    // dropped with message 16.
    step([this] { links_->read_links(); });
    step([this] { referents_->read_referent_attachments(); });
    step([this] { pools_->read_elaborations(); });
    step([this] { read_project_summary(); });
    step([this] { display_->read_project_attached_files(); });
}

// Collects the names already in the open project, so that incoming records can be matched with
// them. The four IDEF3 pools hand over their own entries; the lists of the other kinds are not
// touched here.
void Qx3_ODBC_Import_Qx3::build_name_xrefs() {
    pools_->note_empty_project();
    Qx3_Project& project3 = context_.project;
    take_pool_names(project3.uob_pool(), context_.process_names);
    take_pool_names(project3.object_pool(), context_.object_names);
    take_pool_names(project3.state_pool(), context_.state_names);
    take_pool_names(project3.fact_pool(), context_.fact_names);
    // Process flows and OSTNs go into one shared list, each as a name with its id, so a lookup in
    // diagram_names can return a diagram of either sort.
    if (const auto flows = project3.list_all_process_flows()) {
        for (const Qx3_Process_Flow* flow : list_entries(*flows)) {
            context_.diagram_names.append(flow->name(), flow->id());
        }
    }
    if (const auto ostns = project3.list_all_ostns()) {
        for (const Qx3_OSTN* ostn : list_entries(*ostns)) {
            context_.diagram_names.append(ostn->name(), ostn->id());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Pool items

void Qx3_ODBC_Import_Qx3::read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                                          Qx_Import_Pair_List& pairs,
                                          const Qx_Import_Name_List& names) {
    const auto key_text = tables_.cell_text(result, kElementTable, row, kElementKey);
    const auto creator = tables_.cell_text(result, kElementTable, row, kElementCreator);
    const auto label = tables_.cell_text(result, kElementTable, row, kElementLabel);
    const auto name = tables_.cell_text(result, kElementTable, row, kElementName);
    // Asks whether the cells could be read, not whether they hold text: an empty label passes,
    // while one unreadable cell drops the row before anything is placed.
    if (!key_text || !creator || !label || !name) {
        return;
    }
    const std::int32_t key = key_from_text(*key_text);
    const Qx_Ref<Qx_Pool_Item> item = pools_->place_pool_item(pool, pairs, names, key, *name);
    // Without an item there is nothing to carry the creator, the label or the files, so the rest
    // of the row is left out.
    if (!item) {
        return;
    }
    item->set_creator(creator->c_str());
    item->set_label(label->c_str());
    // Attached files are looked up by the key stored in the database, not by the id the item has
    // in the open project.
    display_->read_attached_files(*item, key);
}

void Qx3_ODBC_Import_Qx3::read_pool_items_by_kind(const ODBC_Result& result, std::size_t row,
                                                  Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                  const Qx_Import_Name_List& names) {
    // The kind is told by the address of the pool, so the caller must pass the project's own pool
    // object. Tasks bring their key with them; the other kinds take the next one from
    // planning_key_counter, which is why the process pool has to be read first.
    std::int32_t key = 0;
    std::string name;
    if (&pool == &context_.project.uob_pool()) {
        const auto key_text = tables_.cell_text(result, "MSP_TASKS", row, kTaskKey);
        const auto task = tables_.cell_text(result, "MSP_TASKS", row, kTaskName);
        if (!key_text || !task) {
            return;
        }
        key = key_from_text(*key_text);
        name = *task;
        // The last task row sets the counter to the number of task rows. With 5 tasks the next key
        // made below is 6.
        if (row + 1 == result.row_count()) {
            planning_->planning_key_counter = static_cast<std::int32_t>(result.row_count());
        }
    } else {
        // Properties and objects draw on the same counter. After 5 tasks and one property (key 6),
        // two resources get 7 and 8 and the entity 9.
        key = ++planning_->planning_key_counter;
        if (&pool == &context_.project.property_pool()) {
            name = "Start Date";
        } else if (&pool == &context_.project.object_pool()) {
            // Every record of one import shares the key base of the first, so positions run
            // 1, 2, 3 ...; the entity comes last.
            auto& resources = planning_->planning_work.resources;
            msproj_resource record;
            record.key = key;
            // The first record's base is one less than its key, and later ones copy it. If the
            // first key is 7 the base is 6, so key 7 has position 1 and key 8 has position 2.
            record.key_base = resources.empty() ? key - 1 : resources.front().key_base;
            // A row index equal to the row count is the one extra call that makes the entity,
            // which has no database row behind it.
            if (row < result.row_count()) {
                const auto resource =
                    tables_.cell_text(result, "MSP_RESOURCES", row, kResourceName);
                const auto uid = tables_.cell_text(result, "MSP_RESOURCES", row, kResourceUid);
                // The key has been drawn by now, so an unreadable resource leaves a gap: if the
                // second of three fails, the positions are 1 and 3.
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
            // Kept for the later planning steps. The record is moved from, but name still holds
            // its own copy for the placing below.
            resources.push_back(std::move(record));
        }
    }
    (void)pools_->place_pool_item(pool, pairs, names, key, name);
}

void Qx3_ODBC_Import_Qx3::merge_description(Qx_Info_Component& component, std::string_view text) {
    if (text.empty()) {
        return;
    }
    // A component that gives no glossary has nowhere to keep the text, which is then dropped
    // without a message.
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    if (!glossary) {
        return;
    }
    const std::int32_t mode = context_.session.merge_mode;
    // Notes and sources are joined even under "use incoming", so choosing that option does not
    // lose the text they already have.
    const bool combine = mode == Qx_Import_Info::merge_combine ||
                         (mode == Qx_Import_Info::merge_use_incoming &&
                          (is_element<Qx_Note>(&component) || is_element<Qx_Source>(&component)));
    // A text joins what is there after a line break; an empty glossary just takes it.
    if (combine && !glossary->text().empty()) {
        // "Old" and "New" become "Old", a carriage return and line feed, then "New". The joined
        // string is built in full before replace_text is called.
        glossary->replace_text(glossary->text() + std::string(kLineBreak) + std::string(text));
    } else if (combine) {
        glossary->replace_text(text);
    } else if (mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt) {
        // Reached only when the text is not to be joined. Any mode not named here falls through,
        // and the glossary keeps its text.
        glossary->replace_text(text);
    }
}

// ---------------------------------------------------------------------------------------
// Class details

void Qx3_ODBC_Import_Qx3::read_class_details(Qx_Pool_Item& item, std::int32_t key) {
    // Processes, objects and object states have rows of their own; other items none.
    class Details_Reader final : public Qx3_Element_Visitor {
    public:
        Details_Reader(Qx3_ODBC_Pool_Reader& pools, std::int32_t item_key)
            : pools_(pools), key_(item_key) {}

        using Qx3_Element_Visitor::visit;

        // accept picks the overload by the item's concrete type. The using declaration above keeps
        // the base class's other overloads visible, which these three would otherwise hide.
        void visit(Qx3_UOB& process) override { pools_.read_process_details(process, key_); }
        void visit(Qx3_Object& object) override { pools_.read_object_details(object, key_); }
        void visit(Qx3_State& state) override { pools_.read_state_constraints(state, key_); }

    private:
        Qx3_ODBC_Pool_Reader& pools_;
        std::int32_t key_;
    };
    Details_Reader reader(*pools_, key);
    item.accept(reader);
}

void Qx3_ODBC_Import_Qx3::read_class_details_alt(Qx_Pool_Item& item, std::int32_t key) {
    // Only objects stand for planning resources; for any other item the cast gives null and
    // nothing is read.
    if (auto* object = element_as<Qx3_Object>(&item)) {
        planning_->read_planning_resource_kinds(*object, key);
    }
}

// ---------------------------------------------------------------------------------------
// Planning databases

void Qx3_ODBC_Import_Qx3::read_planning_database() {
    // A plan whose PROJ_ID is no number is refused before anything is read or made.
    const std::string& plan_id = import_info_.texts[Qx_ODBC_Tables::project_version_text];
    // Accepts 1 to 2147483647, so a plan id of 0 or a negative one ends here, before the name
    // lists are built.
    if (!cell_number(plan_id, 1, std::numeric_limits<std::int32_t>::max())) {
        tables_.stop_read("Table MSP_PROJECTS, plan \"" + tables_.project_name() +
                          "\": the PROJ_ID \"" + plan_id +
                          "\" is not a whole number of 1 or more; nothing was read.");
        return;
    }
    build_name_xref_lists();
    // Starts with no resource records: the key base is taken from the first record in the list,
    // and one left from an earlier import would shift every position. The reset after the read
    // drops the records again, also when the read was halted.
    planning_->planning_work = Msproj_Work{};
    read_planning_tables();
    planning_->planning_work = Msproj_Work{};
}

void Qx3_ODBC_Import_Qx3::read_planning_tables() {
    Qx3_Import_Context& cx = context_;
    // The process pool goes first because its last row seeds the key counter that the property and
    // object pools continue.
    if (!tables_.halted()) {
        read_planning_pool(cx.project.uob_pool(), cx.process_pairs, cx.process_names, "Process",
                           "Process Pool");
    }
    if (!tables_.halted()) {
        read_planning_pool(cx.project.property_pool(), tables_.pairs(Pool_Kind::property),
                           tables_.names(Pool_Kind::property), "Property", "Property Pool");
    }
    if (!tables_.halted()) {
        read_planning_pool(cx.project.object_pool(), cx.object_pairs, cx.object_names, "Object",
                           "Object Pool");
    }
    // Scenarios must exist before the loop below, which finds them through diagram_pairs, and
    // before any use is placed in them.
    if (!tables_.halted()) {
        planning_->read_planning_scenarios();
    }
    // The scenarios and objects stay loaded while elements are placed in them: each is written
    // once when the import lets it go, not after every use, link or object use it gains.
    std::vector<Qx_Ref<Qx_Component>> held;
    for (const Qx_Import_Pair_List* list : {&cx.diagram_pairs, &cx.object_pairs}) {
        for (auto* node = list->head(); node != nullptr; node = node->next) {
            // Pairs without an item or with a new id of 0 have no component to load.
            if (node->item != nullptr && node->item->new_id != 0) {
                held.push_back(cx.project.load_component(node->item->new_id));
            }
        }
    }
    // The inner test lets a stop during the process uses skip the junctions too; the tests below
    // then skip the links and referents.
    if (!tables_.halted()) {
        planning_->read_planning_process_uses();
        if (!tables_.halted()) {
            planning_links_->read_planning_junctions();
        }
    }
    if (!tables_.halted()) {
        planning_links_->read_planning_links();
    }
    // Referents are made before the links that join them, and both calls belong to one step. The
    // held references are let go when the function returns, after this last step.
    if (!tables_.halted()) {
        planning_links_->make_planning_referents();
        planning_links_->read_planning_referent_links();
    }
}
