/*
 * Writes an IDEF3 project as neutral text: a header line, the pools, then the scenarios and the
 * OSTNs. write_body lets the base class write its part and then adds the two model lists, in which
 * each top-level diagram is followed by the diagrams below it. The base class supplies the helpers
 * for tags, keys and references; the code here supplies the words, the item details and the
 * diagram blocks. Abort is asked between pools, lists, families and diagrams. Load holds are
 * nested by family and by diagram to limit what stays in memory.
 */
#include "neutral_text/Qx3_Dump_Qx3.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Dump_Tree.h"
#include "neutral_text/Qx_Dump_Text_Ids.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view separator = "  ";
constexpr std::string_view header_name = "Tellum Neutral Text";
// Minor numbers from 0 to 9 get a leading zero: 5 is written as "05", 12 as "12".
constexpr int minor_fill_below = 10;

// Looks up a stored number as an index and gives null when it is outside the table: with four
// words, 3 gives the last one, while 4 and -1 give null. The sign is tested before the cast to an
// unsigned type.
template <std::size_t N> const char* word_at(const std::array<const char*, N>& words, long value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? words[value] : nullptr;
}

// Streaming a null character pointer is undefined, so words that may be missing pass through here.
// The key is then written with an empty value.
const char* or_empty(const char* word) {
    return word != nullptr ? word : "";
}

// A new owning list of the process of each process occurrence among elements (a process once
// per occurrence; the cache holds it once).
std::unique_ptr<Qx_List> processes_of(const Qx_List& elements) {
    auto processes = std::make_unique<Qx_List>(true);
    for (Qx_List_Iterator it(elements); !it.at_end(); it.next_item()) {
        if (auto* use = element_as<Qx3_Uob_Use>(it.current_item())) {
            // An occurrence whose process cannot be had adds nothing, so the result may be shorter
            // than the number of occurrences.
            if (Qx_Ref<Qx3_UOB> process = use->uob()) {
                processes->append(std::move(process));
            }
        }
    }
    return processes;
}

// Filter for retain_if: true keeps the component. Anything that is not a diagram is dropped along
// with the decompositions.
bool is_top_level(const Qx_Component* component, const void* /*argument*/) {
    const auto* diagram = element_as<Qx3_Diagram>(component);
    return diagram != nullptr && diagram->parent_use_id() == 0;
}

} // namespace

// The base class gets the same project; project3_ keeps it under its IDEF3 type, so the loaders
// and pools of that type can be called without a cast.
Qx3_Dump_Qx3::Qx3_Dump_Qx3(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status)
    : Qx_Dump_Text(project, out, status), project3_(project) {}

Qx3_Dump_Qx3::~Qx3_Dump_Qx3() = default;

// --- words

const char* Qx3_Dump_Qx3::object_role_word(long role) {
    // The position in the table is the stored role: 0 is "Agent" and 4 is "Destroyed". Moving a
    // word would change what existing projects write.
    static constexpr std::array<const char*, 5> words{"Agent", "Affected", "Participant", "Created",
                                                      "Destroyed"};
    return word_at(words, role);
}

const char* Qx3_Dump_Qx3::object_kind_word(long kind) {
    // Kinds count from 6, so the index is kind minus 6: 6 gives "Entity", 11 gives "Logical", and
    // 5 or 12 gives null.
    static constexpr long first_kind = 6;
    static constexpr std::array<const char*, 6> words{
        "Entity", "Dedicated Resource", "Shared Resource", "Queue", "Transport", "Logical"};
    return kind < first_kind ? nullptr : word_at(words, kind - first_kind);
}

const char* Qx3_Dump_Qx3::referent_type_word(long type) {
    static constexpr std::array<const char*, 4> words{"Informational", "Goto", "Call and Wait",
                                                      "Call and Continue"};
    return word_at(words, type);
}

const char* Qx3_Dump_Qx3::link_type_word(Qx3_Link_Type type) {
    if (type == Qx3_Link_Type::relational) {
        return "Relational";
    }
    // Every type other than the two tested is written as "Precedence". The result is never null,
    // so write_link_list uses it without or_empty.
    return type == Qx3_Link_Type::object_flow ? "Object Flow" : "Precedence";
}

const char* Qx3_Dump_Qx3::fan_word(Qx3_Junction_Fan fan) {
    static constexpr std::array<const char*, 2> words{"Fan In", "Fan Out"};
    // The words must stand in the order of the enum's stored codes; the same holds for the
    // junction types below.
    return word_at(words, stored_code(fan));
}

const char* Qx3_Dump_Qx3::junction_type_word(Qx3_Junction_Type type) {
    static constexpr std::array<const char*, 5> words{"Async. AND", "Sync. AND", "Async. OR",
                                                      "Sync. OR", "XOR"};
    return word_at(words, stored_code(type));
}

const char* Qx3_Dump_Qx3::review_status_word(long status) {
    static constexpr std::array<const char*, 4> words{"Working", "Draft", "Recommended",
                                                      "Publication"};
    return word_at(words, status);
}

const char* Qx3_Dump_Qx3::flow_view_word(long view) {
    // Any value other than the role view counts as the objective view, so there is no null to
    // handle.
    return view == Qx3_Process_Flow::role_view ? "Role View" : "Objective View";
}

const char* Qx3_Dump_Qx3::kind_word(const Qx_Component& element) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 6> words{{
        {Qx3_Uob_Use::type_name, "Process-Occurrence"},
        {Qx3_Junction::type_name, "Junction"},
        {Qx3_Referent::type_name, "Referent"},
        {Qx3_State_Use::type_name, "State"},
        {Qx3_Transition_Arc::type_name, "Transition Arc"},
        {Qx3_PF_Link::type_name, "Link"},
    }};
    // The first row whose class name the element accepts wins. Pool items and diagrams have no row
    // here; callers wrap the null with or_empty.
    for (const auto& [class_name, word] : words) {
        if (element.is_a(class_name)) {
            return word;
        }
    }
    return nullptr;
}

// --- frame

void Qx3_Dump_Qx3::write_header() {
    const int minor = project3_.minor_version();
    out() << header_name << ';' << separator << "Version:" << project3_.major_version() << '.';
    // The minor number two digits wide, zero-filled.
    if (minor >= 0 && minor < minor_fill_below) {
        // Major 4 and minor 5 give "Version:4.05". Without the zero it would read as 4.5 and be
        // confused with minor 50.
        out() << '0';
    }
    out() << minor << ';' << separator << project3_.modified_stamp() << end_line();
    write_empty_line();
}

void Qx3_Dump_Qx3::write_body() {
    show_counts();
    Qx_Dump_Text::write_body();
    // The base part may have been aborted; the models are then not started.
    if (!aborted()) {
        write_models();
    }
}

void Qx3_Dump_Qx3::write_pools() {
    struct Pool_Row {
        Qx_Pool* pool;
        std::string_view tag;
        std::string_view word;
        unsigned text;
    };
    // The rows fix the order of the pools in the text: processes, objects, states, facts, and
    // after them the pools of the base class. The last column is the id of the operation text for
    // the pool.
    const Pool_Row rows[] = {
        {&project3_.uob_pool(), "Process Pool", "Process", dump_text_id::process_pool},
        {&project3_.object_pool(), "Object Pool", "Object", dump_text_id::object_pool},
        {&project3_.state_pool(), "State Pool", "State", dump_text_id::state_pool},
        {&project3_.fact_pool(), "Fact Pool", "Fact", dump_text_id::fact_pool},
    };
    for (const Pool_Row& row : rows) {
        // Asked before each pool, so an abort during one pool prevents the next from starting.
        if (aborted()) {
            return;
        }
        write_pool(*row.pool, row.tag, row.word, row.text);
    }
    if (!aborted()) {
        Qx_Dump_Text::write_pools();
    }
}

// Double dispatch picks the keys by the item's real type. A new kind of item with keys of its own
// needs a visit overload here.
void Qx3_Dump_Qx3::write_item_details(Qx_Pool_Item& item) {
    // Processes, object states and objects have keys of their own; other items none.
    class Details_Writer final : public Qx3_Element_Visitor {
    public:
        // The using-declaration below keeps the base class's other visit overloads visible; the
        // overrides in this class would hide them otherwise.
        explicit Details_Writer(Qx3_Dump_Qx3& dump) : dump_(dump) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx3_UOB& process) override {
            dump_.write_key_int("ID", process.uob_number(), 2);
            dump_.write_key_text("IDEF0 Ref", process.idef0_ref(), 2);
            dump_.write_elaboration(process.elaboration(), 2);
        }
        void visit(Qx3_State& state) override {
            dump_.write_key_int("ID", state.state_number(), 2);
            dump_.write_state_constraints(state, 2);
        }
        void visit(Qx3_Object& object) override {
            dump_.write_key_text("Type", or_empty(object_role_word(object.role())), 2);
            dump_.write_key_text("Type", or_empty(object_kind_word(object.object_kind())), 2);
            dump_.write_elaboration(object.elaboration(), 2);
        }

    private:
        Qx3_Dump_Qx3& dump_;
    };
    Details_Writer writer(*this);
    item.accept(writer);
}

// --- elaborations

void Qx3_Dump_Qx3::write_elaboration(Qx_Ref<Qx3_Elab>&& held, int indent) {
    // A missing elaboration writes no block at all, while an existing but empty one writes the
    // block with three empty lists.
    if (!held) {
        return;
    }
    write_tag("Elaboration", indent);
    // Most elaborations are empty: their lists are written without being made.
    if (held->object_use_ids().used() == 0) {
        write_empty_list("Object Occurrence List", indent + 2);
    } else {
        // Indents grow by two per level: for an elaboration at 6 the list tag stands at 8, each
        // occurrence at 10, and its uses are passed 12.
        write_object_occurrences(held->object_uses(), indent + 2);
    }
    if (held->fact_ids().used() == 0) {
        write_empty_list("Fact List", indent + 2);
    } else {
        write_reference_list(held->facts(), "Fact List", indent + 2);
    }
    if (held->constraint_ids().used() == 0) {
        write_empty_list("Constraint List", indent + 2);
    } else {
        write_reference_list(held->constraints(), "Constraint List", indent + 2);
    }
    write_end_line("Elaboration", indent);
}

void Qx3_Dump_Qx3::write_object_occurrences(std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses,
                                            int indent) {
    // Null writes nothing, whereas an empty list still gets its opening and end lines. The method
    // owns the list and frees it on return.
    if (!uses) {
        return;
    }
    write_tag("Object Occurrence List", indent);
    for (Qx_List_Iterator it(*uses); !it.at_end(); it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        Qx_Ref<Qx3_Object> object = use ? project3_.load_object(use->object_id()) : nullptr;
        // An occurrence whose object cannot be loaded is left out whole. Testing before the
        // reference line keeps opening and end lines paired.
        if (!object) {
            continue;
        }
        write_reference(*object, "Object-Occurrence", indent + 2);
        write_uses_of(*use, indent + 4);
        write_end_line("Object-Occurrence", indent + 2);
    }
    write_end_line("Object Occurrence List", indent);
}

void Qx3_Dump_Qx3::write_state_constraints(Qx3_State& state, int indent) {
    write_reference_list(state.entry_constraints(), "Entry Constraints", indent);
    write_reference_list(state.state_constraints(), "State Constraints", indent);
    write_reference_list(state.exit_constraints(), "Exit Constraints", indent);
}

// --- models

void Qx3_Dump_Qx3::write_models() {
    if (!aborted()) {
        set_operation_text(dump_text_id::scenario_list);
        show_counts();
        write_scenario_list();
    }
    // Asked again because the abort may have come while the scenarios were being written.
    if (!aborted()) {
        set_operation_text(dump_text_id::ostn_list);
        show_counts();
        write_ostn_list();
    }
}

void Qx3_Dump_Qx3::open_model_list(std::string_view tag, unsigned operation_text) {
    set_operation_text(operation_text);
    show_counts();
    write_empty_line();
    write_tag(tag, 0);
}

void Qx3_Dump_Qx3::close_model_list(std::string_view tag) {
    write_end_line(tag, 0);
    write_empty_line();
}

// Writes the scenarios or the OSTNs as one block. All diagrams of the kind are listed first, the
// parents of the decompositions are noted, and then the list is cut down to the top-level
// diagrams, each of which brings its family with it.
void Qx3_Dump_Qx3::write_model_list(bool ostns) {
    const std::string_view tag = ostns ? "OSTN List" : "Scenario List";
    const std::string_view word = ostns ? "OSTN" : "Scenario";
    write_empty_line();
    write_tag(tag, 0);
    std::unique_ptr<Qx_List> diagrams;
    if (ostns) {
        diagrams = project3_.list_all_ostns();
    } else {
        diagrams = project3_.list_all_process_flows();
    }
    // Must be filled before retain_if drops the decompositions, since their parent ids are
    // gathered from the full list.
    parent_use_ids_ = std::make_unique<std::vector<std::uint32_t>>();
    for (Qx_List_Iterator it(*diagrams); !it.at_end(); it.next_item()) {
        const auto* diagram = element_as<Qx3_Diagram>(it.current_item());
        if (diagram != nullptr && diagram->parent_use_id() != 0) {
            parent_use_ids_->push_back(diagram->parent_use_id());
        }
    }
    // diagrams_below receives the ids in ascending order. Duplicates stay: parents 7, 0, 3, 7 give
    // 3, 7, 7, the 0 of a top-level diagram having been left out above.
    std::sort(parent_use_ids_->begin(), parent_use_ids_->end());
    // Decompositions are written with their top-level diagram; left in this list they would be
    // written a second time.
    diagrams->retain_if(&is_top_level, nullptr);
    for (Qx_List_Iterator it(*diagrams); !it.at_end() && !aborted(); it.next_item()) {
        if (auto* diagram = element_as<Qx3_Diagram>(it.current_item())) {
            write_diagram_family(*diagram, word);
        }
        show_counts();
    }
    diagrams.reset();
    // The ids belong to one kind of diagram, so they are dropped here and gathered anew for the
    // next list.
    parent_use_ids_.reset();
    // Reached after an abort too, so the list block still gets its end line.
    close_model_list(tag);
}

void Qx3_Dump_Qx3::write_scenario_list() {
    write_model_list(false);
}

void Qx3_Dump_Qx3::write_ostn_list() {
    write_model_list(true);
}

// What a family reads is held while it is written and goes when it ends (a hold of its own,
// inside the whole write's, which keeps the pools' items for every family that uses them), and
// so are each diagram's elements as the diagram ends: the cache holds the pools and one family,
// not the model, and the next family is laid in the memory this one had. The uses that
// decompositions hang on stay for the family's later diagrams.
void Qx3_Dump_Qx3::write_diagram_family(Qx3_Diagram& diagram, std::string_view word) {
    const Qx_Load_Hold part(project3_);
    Qx_TList<Qx3_Diagram> family(true);
    // The family list owns what it holds and gives up one reference per entry. This adds the one
    // for the top diagram, whose existing reference still belongs to the caller's list.
    diagram.add_reference();
    family.append(&diagram);
    // Appended behind the top diagram, so a parent scenario is written before its decompositions.
    // The family is destroyed before the hold, which was declared first.
    family.take_all(qx3_dump::diagrams_below(diagram, parent_use_ids_.get()));
    write_diagrams(family, word);
}

void Qx3_Dump_Qx3::write_diagrams(Qx_TList<Qx3_Diagram>& diagrams, std::string_view word) {
    for (Qx_List_Iterator it(diagrams); !it.at_end() && !aborted(); it.next_item()) {
        if (auto* diagram = element_as<Qx3_Diagram>(it.current_item())) {
            // A hold for this diagram alone, inside the family's. Its scope closes before
            // end_block and show_counts run.
            const Qx_Load_Hold part(project3_);
            write_diagram(*diagram, word);
        }
        end_block();
        show_counts();
    }
}

void Qx3_Dump_Qx3::write_parent_lines(Qx3_Diagram& diagram) {
    // A top-level diagram has no parent, so it gets neither a parent line nor the view type.
    if (diagram.parent_use_id() == 0) {
        return;
    }
    if (is_element<Qx3_OSTN>(&diagram)) {
        Qx_Ref<Qx3_State_Use> use = project3_.load_state_use(diagram.parent_use_id());
        Qx_Ref<Qx3_State> state = use ? use->state() : nullptr;
        if (state) {
            // The number after "#" is the id of the state occurrence the diagram hangs on, not of
            // the state itself; the name is the state's.
            out() << "  Parent:" << separator << "State" << separator << '#' << use->id()
                  << separator << '(';
            out().one_line(state->name()) << ')' << end_line();
        }
        // Leaves before the process lookup below: the parent id of an OSTN names a state
        // occurrence, not a process occurrence.
        return;
    }
    Qx_Ref<Qx3_Uob_Use> use = project3_.load_uob_use(diagram.parent_use_id());
    Qx_Ref<Qx3_UOB> process = use ? use->uob() : nullptr;
    if (process) {
        out() << "  Parent:" << separator << "Process" << separator << '#' << use->id() << separator
              << '(';
        out().one_line(process->name()) << ')' << end_line();
    }
    // Stands outside the test for the process, so a decomposition whose parent process cannot be
    // found still gets its view type.
    if (const auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        write_key_text("Type", flow_view_word(flow->view()), 2);
    }
}

// word opens and closes the block, so the end line matches the first line. The common keys come
// first, then the lists that depend on the kind of diagram, and last the rightmost element of the
// decomposition.
void Qx3_Dump_Qx3::write_diagram(Qx3_Diagram& diagram, std::string_view word) {
    write_empty_line();
    out() << word << separator << diagram.id() << end_line();
    write_key_text("Name", diagram.name(), 2);
    write_parent_lines(diagram);
    write_key_text("Creator", diagram.creator(), 2);
    out() << "  ID" << separator << diagram.number() << end_line();
    out() << "  Revision Number" << separator << diagram.revision_number() << end_line();
    // A status outside the table keeps its line, with an empty value.
    write_key_text("Review Status", or_empty(review_status_word(diagram.review_status())), 2);
    write_key_stamp("Date Created", diagram.created(), 2);
    write_key_stamp("Last Modified", diagram.modified_stamp(), 2);
    write_diagram_text(diagram.obtain_purpose(), "Purpose");
    write_diagram_text(diagram.obtain_viewpoint(), "Viewpoint");
    write_diagram_text(diagram.obtain_context(), "Context");
    write_free_text(diagram.description(), "Description", 2);
    write_elaboration(diagram.elaboration(), 2);
    write_info_lists(diagram, 2);
    show_counts();
    // A process flow and an OSTN carry different lists; a diagram of neither kind would get only
    // the common lines.
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        write_flow_lists(*flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        write_ostn_lists(*ostn);
    }
    out() << "  Decomp-rightmost:" << separator << '#' << diagram.plug_exit_id() << end_line();
    write_end_line(word, 0);
    write_empty_line();
}

void Qx3_Dump_Qx3::write_diagram_text(Qx_Ref<Qx_Glossary>&& glossary, std::string_view tag) {
    // The description does not come through here: only purpose, viewpoint and context are given an
    // empty block when their text is missing.
    if (glossary != nullptr) {
        write_free_text(std::move(glossary), tag, 2);
        return;
    }
    // A text that could neither be read nor made is written as an empty one: the block is
    // part of every diagram.
    write_tag(tag, 2);
    write_empty_line();
    write_end_line(tag, 2);
}

// --- element lists

void Qx3_Dump_Qx3::write_placement(int column, int row, int indent) {
    write_key_int("User Placement Column", column, indent);
    write_key_int("User Placement Row", row, indent);
}

// The flow's elements and their processes stay loaded while its lists are written: the link
// ends, their texts and the referents' attachments are found in the cache instead of read once
// per mention. Each list is made once and is the one its block is written from.
void Qx3_Dump_Qx3::write_flow_lists(Qx3_Process_Flow& flow) {
    // These lists live to the end of the method, past write_link_list, which finds the link ends
    // among their elements.
    const std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = flow.uob_uses();
    const std::unique_ptr<Qx_TList<Qx3_Junction>> junctions = flow.junctions();
    const std::unique_ptr<Qx_TList<Qx3_Referent>> referents = flow.referents();
    // Not read again below; it exists only to keep references to the processes until the method
    // returns.
    const std::unique_ptr<Qx_List> processes = processes_of(*uses);
    write_process_occurrence_list(*uses);
    show_counts();
    write_junction_list(*junctions);
    show_counts();
    write_referent_list(*referents);
    show_counts();
    write_link_list(flow);
    show_counts();
}

void Qx3_Dump_Qx3::write_ostn_lists(Qx3_OSTN& ostn) {
    const std::unique_ptr<Qx_TList<Qx3_State_Use>> uses = ostn.state_uses();
    const std::unique_ptr<Qx_TList<Qx3_Referent>> referents = ostn.referents();
    // States and referents go before the arcs, whose ends refer to elements by id. Both lists stay
    // alive until the arcs are written.
    write_state_occurrence_list(*uses);
    show_counts();
    write_referent_list(*referents);
    show_counts();
    write_transition_arc_list(ostn);
    show_counts();
}

void Qx3_Dump_Qx3::write_process_occurrence_list(const Qx_TList<Qx3_Uob_Use>& uses) {
    // Occurrences whose process is gone are left out; the rest go by process number. Each
    // process is loaded once here rather than at every comparison.
    struct Entry {
        std::int32_t number;
        // A plain pointer is enough: the occurrences belong to the caller's list, which outlives
        // the entries.
        Qx3_Uob_Use* use;
        Qx_Ref<Qx3_UOB> process;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(uses.count()));
    for (Qx_List_Iterator it(uses); !it.at_end(); it.next_item()) {
        auto* use = element_as<Qx3_Uob_Use>(it.current_item());
        Qx_Ref<Qx3_UOB> process = use ? use->uob() : nullptr;
        if (process) {
            // Taken before the reference is moved into the entry, after which process is empty.
            const std::int32_t number = process->uob_number();
            entries.push_back({number, use, std::move(process)});
        }
    }
    // Stable, so occurrences with the same process number keep the order of the flow: numbers 3,
    // 1, 3 give 1, then the first 3, then the second.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    write_empty_line();
    write_tag("Process Occurrence List", 2);
    for (Entry& entry : entries) {
        write_process_occurrence(*entry.use, *entry.process);
        // The entry's reference is not needed once its block is written. In write_flow_lists the
        // processes list still holds the process.
        entry.process.reset();
    }
    write_end_line("Process Occurrence List", 2);
}

void Qx3_Dump_Qx3::write_process_occurrence(Qx3_Uob_Use& use, const Qx_Component& process) {
    write_empty_line();
    // Two ids: first the process, then after "#" this occurrence. Process 12 used by occurrence 40
    // gives "Process  12  #40", and another occurrence of that process repeats the 12.
    out() << "    Process" << separator << process.id() << separator << '#' << use.id()
          << end_line();
    write_key_text("Name", process.name_text(), 6);
    // This is the occurrence's own number; the number the list was sorted by belongs to the
    // process.
    write_key_int("ID", use.number(), 6);
    write_key_text("IDEF0 Ref", use.idef0_ref(), 6);
    write_placement(use.user_column(), use.user_row(), 6);
    write_elaboration(use.elaboration(), 6);
    write_uses_of(use, 2);
    write_end_line("Process", 4);
}

// Junctions keep the order of the flow's list; unlike the process occurrences they are not sorted.
void Qx3_Dump_Qx3::write_junction_list(const Qx_TList<Qx3_Junction>& junctions) {
    write_empty_line();
    write_tag("Junction List", 2);
    for (Qx_List_Iterator it(junctions); !it.at_end(); it.next_item()) {
        if (auto* junction = element_as<Qx3_Junction>(it.current_item())) {
            write_junction(*junction);
        }
    }
    write_end_line("Junction List", 2);
}

void Qx3_Dump_Qx3::write_junction(Qx3_Junction& junction) {
    write_empty_line();
    out() << "  Junction" << separator << junction.id() << end_line();
    out() << "    ID" << separator << junction.number_label() << end_line();
    // A fan or type outside its table leaves the key with an empty value, so the number of lines
    // in the block stays the same.
    write_key_text("Cardinality", or_empty(fan_word(junction.fan())), 4);
    write_key_text("Type", or_empty(junction_type_word(junction.type())), 4);
    write_key_stamp("Date Created", junction.created(), 4);
    write_key_stamp("Last Modified", junction.modified_stamp(), 4);
    write_placement(junction.user_column(), junction.user_row(), 4);
    write_free_text(junction.description(), "Glossary", 4);
    write_elaboration(junction.elaboration(), 4);
    write_note_list(junction, 4);
    write_uses_of(junction, 2);
    write_end_line("Junction", 2);
}

// Serves both process flows and OSTNs, so nothing in a referent's block may depend on the kind of
// diagram it stands in.
void Qx3_Dump_Qx3::write_referent_list(const Qx_TList<Qx3_Referent>& referents) {
    write_empty_line();
    write_tag("Referent List", 2);
    for (Qx_List_Iterator it(referents); !it.at_end(); it.next_item()) {
        if (auto* referent = element_as<Qx3_Referent>(it.current_item())) {
            write_referent(*referent);
        }
    }
    write_end_line("Referent List", 2);
}

void Qx3_Dump_Qx3::write_referenced_element(Qx3_Referent& referent) {
    // Written before the element is looked up. With id 0 or a failed load the line ends after the
    // key, so the key is present in every referent.
    out() << "    Referenced Element:" << separator;
    Qx_Ref<Qx_Component> element = referent.referenced_element_id() == 0
                                       ? nullptr
                                       : project3_.load_component(referent.referenced_element_id());
    if (!element) {
        out() << end_line();
        return;
    }
    // Pool items and diagrams by their reference line, an OSTN with its parent state; anything
    // else by its kind word.
    class Element_Writer final : public Qx3_Element_Visitor {
    public:
        // Holds the dump by reference and is used only during the accept call below, so it keeps
        // no state between referents.
        explicit Element_Writer(Qx3_Dump_Qx3& dump) : dump_(dump) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx_Component& element) override {
            // An element without a kind word still gets its id and name; only the word is empty.
            dump_.out() << or_empty(kind_word(element)) << separator << '#' << element.id()
                        << separator << '(';
            dump_.out().one_line(element.name_text()) << ')' << dump_.end_line();
        }
        void visit(Qx3_UOB& process) override { dump_.write_reference(process, "Process", 0); }
        void visit(Qx3_Object& object) override { dump_.write_reference(object, "Object", 0); }
        void visit(Qx3_Note& note) override { dump_.write_reference(note, "Note", 0); }
        void visit(Qx3_Diagram& diagram) override { dump_.write_reference(diagram, "Scenario", 0); }
        void visit(Qx3_OSTN& ostn) override {
            // OSTN 9 below state 4, named Door, gives "OSTN  9  [State  4]  (Door)". The bracket
            // is left out when there is no parent or its state cannot be had.
            dump_.out() << "OSTN" << separator << ostn.id();
            Qx_Ref<Qx3_State_Use> use = ostn.parent_use_id() == 0
                                            ? nullptr
                                            : dump_.project3_.load_state_use(ostn.parent_use_id());
            Qx_Ref<Qx3_State> state = use ? use->state() : nullptr;
            if (state) {
                // This is the id of the state itself, whereas write_parent_lines writes the id of
                // the state occurrence.
                dump_.out() << separator << "[State" << separator << state->id() << ']';
            }
            dump_.out() << separator << '(';
            dump_.out().one_line(ostn.name_text()) << ')' << dump_.end_line();
        }

    private:
        Qx3_Dump_Qx3& dump_;
    };
    Element_Writer writer(*this);
    element->accept(writer);
}

void Qx3_Dump_Qx3::write_referent(Qx3_Referent& referent) {
    write_empty_line();
    out() << "  Referent" << separator << referent.id() << end_line();
    write_key_text("Locator", referent.locator(), 4);
    write_key_text("Identifier", referent.name_text(), 4);
    write_key_text("Type", or_empty(referent_type_word(referent.referent_type())), 4);
    write_referenced_element(referent);
    if (referent.attached_element_id() != 0) {
        Qx_Ref<Qx_Component> attached = project3_.load_component(referent.attached_element_id());
        // Unlike the referenced element, an attachment that is missing or cannot be loaded leaves
        // no line at all.
        if (attached) {
            out() << "    Attached To:" << separator << or_empty(kind_word(*attached)) << separator
                  << '#' << attached->id() << end_line();
        }
    }
    write_key_stamp("Date Created", referent.created(), 4);
    write_key_stamp("Last Modified", referent.modified_stamp(), 4);
    write_placement(referent.user_column(), referent.user_row(), 4);
    write_free_text(referent.description(), "Glossary", 4);
    write_note_list(referent, 4);
    write_uses_of(referent, 2);
    write_end_line("Referent", 2);
}

void Qx3_Dump_Qx3::write_link_end(std::string_view key, std::uint32_t id) {
    // The id is written whether or not the element can be loaded. An end that is found adds its
    // kind and name, as in "Origin  #40  (Process-Occurrence, Paint)"; otherwise the line stops
    // after the number.
    out() << "    " << key << separator << '#' << id;
    Qx_Ref<Qx3_Linkable> end = id == 0 ? nullptr : project3_.load_linkable(id);
    if (end) {
        out() << separator << '(' << or_empty(kind_word(*end)) << ", ";
        out().one_line(end->name_text()) << ')';
    }
    out() << end_line();
}

// Writes only the opening line and the two ends. The caller adds its own keys and must close the
// block with the same word.
void Qx3_Dump_Qx3::write_link(Qx3_Link& link, std::string_view word) {
    out() << "  " << word << separator << link.id() << end_line();
    write_link_end("Origin", link.origin_id());
    write_link_end("Destination", link.destination_id());
}

void Qx3_Dump_Qx3::write_link_list(Qx3_Diagram& diagram) {
    write_empty_line();
    write_tag("Link List", 2);
    // Links are loaded one by one from the diagram's ids, so each is released before the next one
    // is read, unless a hold keeps it.
    const Id_Array& ids = diagram.link_ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Link> link = project3_.load_link(ids[i]);
        // The id array may name links of another kind, which this list leaves out; the test comes
        // before the opening line, so no block is left half written.
        if (!is_element<Qx3_PF_Link>(link.get())) {
            continue;
        }
        write_link(*link, "Link");
        write_key_int("ID", link->number(), 4);
        write_key_text("Type", link_type_word(link->link_type()), 4);
        write_free_text(link->get_or_create_glossary(), "Glossary", 4);
        write_elaboration(link->elaboration(), 4);
        write_uses_of(*link, 2);
        write_end_line("Link", 2);
    }
    write_end_line("Link List", 2);
}

void Qx3_Dump_Qx3::write_state_occurrence_list(const Qx_TList<Qx3_State_Use>& uses) {
    write_empty_line();
    write_tag("State Occurrence List", 2);
    for (Qx_List_Iterator it(uses); !it.at_end(); it.next_item()) {
        auto* found = element_as<Qx3_State_Use>(it.current_item());
        Qx_Ref<Qx3_State> state = found ? found->state() : nullptr;
        // An occurrence whose state is gone is left out, as in the process list, but here the
        // diagram's own order is kept.
        if (!state) {
            continue;
        }
        Qx3_State_Use& use = *found;
        write_empty_line();
        // As for processes, the id of the shared state comes first and the id of this occurrence
        // after "#".
        out() << "    State" << separator << state->id() << separator << '#' << use.id()
              << end_line();
        write_key_text("Name", state->name(), 6);
        write_key_int("ID", use.number(), 6);
        write_placement(use.user_column(), use.user_row(), 6);
        write_uses_of(use, 2);
        write_end_line("State", 4);
    }
    write_end_line("State Occurrence List", 2);
}

void Qx3_Dump_Qx3::write_transition_arc_list(Qx3_OSTN& ostn) {
    write_empty_line();
    write_tag("Transition Arc List", 2);
    const Id_Array& ids = ostn.link_ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Link> arc = project3_.load_link(ids[i]);
        // The counterpart of the test in write_link_list: only transition arcs pass here.
        if (!is_element<Qx3_Transition_Arc>(arc.get())) {
            continue;
        }
        // An arc has just its two ends and its uses; the number, type, glossary and elaboration of
        // a process link are not written for it.
        write_link(*arc, "Transition Arc");
        write_uses_of(*arc, 2);
        write_end_line("Transition Arc", 2);
    }
    write_end_line("Transition Arc List", 2);
}
