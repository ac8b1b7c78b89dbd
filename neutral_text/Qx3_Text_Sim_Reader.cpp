#include "neutral_text/Qx3_Text_Sim_Reader.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Simulation_Defaults.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx_Text_Source.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

// Versions whose simulation texts name components by their old ids, translated through the
// "Hex To Refnum Mapping" section.
constexpr std::int32_t mapped_major = 2;
constexpr std::int32_t mapped_minor = 10;
constexpr std::int32_t mapped_odd_minor = 820;

constexpr std::string_view defaults_start = "Process Defaults";
constexpr std::string_view defaults_end = "End Process Defaults";
constexpr std::string_view default_process_time = "8.0";
constexpr std::string_view no_default_object = "0";

// The valued lines of the defaults text, by key, in the order they are written back.
constexpr std::array<std::string_view, 4> default_keys{
    "Default Process Time",
    "Default Loc/Queue",
    "Default Entity",
    "Default Resource",
};
constexpr std::size_t process_time_slot = 0;

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    return text;
}

// The decimal number at the start of text (leading white space skipped), capped at the
// largest id; 0 without digits.
std::uint32_t leading_id(std::string_view text) {
    constexpr std::uint64_t cap = std::numeric_limits<std::uint32_t>::max();
    text = skip_blanks(text);
    std::uint64_t value = 0;
    for (std::size_t at = 0; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
         ++at) {
        value = std::min(cap, value * 10 + static_cast<std::uint64_t>(text[at] - '0'));
    }
    return static_cast<std::uint32_t>(value);
}

// The text after the n-th colon of line (n >= 1); empty when the line has fewer.
std::string_view after_colon(std::string_view line, int n) {
    for (int i = 0; i < n; ++i) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return {};
        }
        line.remove_prefix(colon + 1);
    }
    return line;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Numbers inside simulation texts

void Qx3_Text_Sim_Reader::add_simulation_owner(std::uint32_t id) {
    if (id != 0 && simulation_owner_set_.get(id) == 0) {
        simulation_owner_set_.set(id, 1);
        simulation_owners_.push_back(id);
    }
}

bool Qx3_Text_Sim_Reader::names_through_mapping() const {
    return version_.major == mapped_major &&
           (version_.minor == mapped_minor || version_.minor == mapped_odd_minor);
}

std::uint32_t Qx3_Text_Sim_Reader::remap_sim_id(std::uint32_t old_id) const {
    if (old_id == 0) {
        return 0;
    }
    if (names_through_mapping()) {
        const auto found = id_mapping_.find(old_id);
        return found == id_mapping_.end() ? 0 : found->second;
    }
    if (version_.major < mapped_major ||
        old_id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    // The writer numbers elements and objects by their component ids.
    const auto number = static_cast<std::int32_t>(old_id);
    const std::uint32_t element = cx_.element_pairs.new_id_for(number);
    return element != 0 ? element : cx_.object_pairs.new_id_for(number);
}

void Qx3_Text_Sim_Reader::remap_id_pairs(W_TList<Hex_Pair>& pairs) {
    for (W_TNode<Hex_Pair>* node = pairs.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr) {
            node->item->first_id = settle_id(node->item->first_id);
            node->item->second_id = settle_id(node->item->second_id);
        }
    }
}

bool Qx3_Text_Sim_Reader::remap_owner(std::uint32_t id, Remap_When when) {
    // Objects carry entity records, object uses dedicated ones, junctions machines.
    class Owner_Remapper final : public Qx3_Element_Visitor {
    public:
        Owner_Remapper(Qx3_Text_Sim_Reader& importer, Remap_When when)
            : importer_(importer), when_(when) {}

        using Qx3_Element_Visitor::visit;

        // Only a junction's machine is whole at the end of its diagram: the records of an
        // object and of an object use may still come, so they wait for the end.
        void visit(Qx3_Object& object) override {
            done = when_ == Remap_When::always;
            if (done) {
                importer_.remap_entity_info(object);
            }
        }
        void visit(Qx3_Object_Use& use) override {
            done = when_ == Remap_When::always;
            if (done) {
                importer_.remap_dedicated_info(use);
            }
        }
        void visit(Qx3_Junction& junction) override {
            done = importer_.remap_junction_info(junction, when_);
        }

        bool done = true;

    private:
        Qx3_Text_Sim_Reader& importer_;
        Remap_When when_;
    };
    // Loaded by kind: a typed load of the wrong class would leave the project's status set.
    const Qx_Ref<Qx_Component> component = cx_.project.load_component(id);
    if (!component) {
        return true;
    }
    Owner_Remapper remapper(*this, when);
    component->accept(remapper);
    return remapper.done;
}

void Qx3_Text_Sim_Reader::remap_settled_owners() {
    if (names_through_mapping()) {
        return;
    }
    std::size_t waiting = settled_from_;
    for (std::size_t i = settled_from_; i < simulation_owners_.size(); ++i) {
        const std::uint32_t id = simulation_owners_[i];
        if (!remap_owner(id, Remap_When::resolved)) {
            simulation_owners_[waiting++] = id;
        }
    }
    simulation_owners_.resize(waiting);
    settled_from_ = waiting;
}

void Qx3_Text_Sim_Reader::remap_simulation_references() {
    for (const std::uint32_t id : simulation_owners_) {
        remap_owner(id, Remap_When::always);
        // A model built in memory is written an owner at a time (as a diagram at a time).
        Qx_Build_Hold::let_go(cx_.project);
    }
}

std::uint32_t Qx3_Text_Sim_Reader::settle_id(std::uint32_t old_id) {
    const std::uint32_t id = remap_sim_id(old_id);
    if (old_id != 0 && id == 0) {
        ++unresolved_;
    }
    return id;
}

void Qx3_Text_Sim_Reader::remap_entity_info(Qx3_Object& object) {
    const std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
    auto* entity = widget_as<Sim_Entity>(record.get());
    if (entity == nullptr) {
        return;
    }
    entity->arrival_point_id = settle_id(entity->arrival_point_id);
    entity->save(cx_.project);
}

void Qx3_Text_Sim_Reader::remap_dedicated_info(Qx3_Object_Use& use) {
    const std::unique_ptr<Sim_Object> record = read_object_use_sim_info(use);
    auto* found = widget_as<Sim_Dedicated>(record.get());
    if (found == nullptr) {
        return;
    }
    Sim_Dedicated& dedicated = *found;
    remap_id_pairs(dedicated.output_list);
    dedicated.save(cx_.project);
}

bool Qx3_Text_Sim_Reader::remap_junction_info(Qx3_Junction& junction, Remap_When when) {
    // A junction without a simulation record gets one here, its machine's defaults, which name
    // nothing: its diagram's end makes it while the junction is still in memory.
    const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction);
    if (!machine) {
        return true;
    }
    // Each machine kind keeps its own references to other elements.
    class Reference_Remapper final : public Sim_Kind_Visitor {
    public:
        explicit Reference_Remapper(Qx3_Text_Sim_Reader& importer) : importer_(importer) {}

        using Sim_Kind_Visitor::visit;

        void visit(Sim_Single_Mach& single) override {
            switch (single.routing_rule) {
            case Sim_Single_Mach::rule_probabilities:
                for (W_TNode<Probability_Pair>* node = single.probabilities.head(); node != nullptr;
                     node = node->next) {
                    if (node->item != nullptr) {
                        node->item->element_id = importer_.settle_id(node->item->element_id);
                    }
                }
                break;
            case Sim_Single_Mach::rule_entity_condition:
                importer_.remap_id_pairs(single.entity_conditions);
                break;
            case Sim_Single_Mach::rule_sequence: {
                // The array cannot hold 0, so a step that resolves to nothing leaves the sequence.
                std::vector<std::uint32_t> steps;
                for (int i = 0; i < single.sequence.capacity(); ++i) {
                    if (const std::uint32_t id = single.sequence.item_at(i); id != 0) {
                        steps.push_back(importer_.settle_id(id));
                    }
                }
                single.sequence.clear();
                for (const std::uint32_t id : steps) {
                    if (id != 0) {
                        (void)single.sequence.add(id);
                    }
                }
                break;
            }
            default:
                break;
            }
        }
        void visit(Sim_Assembly_Mach& assembly) override {
            assembly.output_entity = importer_.settle_id(assembly.output_entity);
        }
        void visit(Sim_Production_Mach& production) override {
            importer_.remap_id_pairs(production.output_list);
        }

    private:
        Qx3_Text_Sim_Reader& importer_;
    };
    unresolved_ = 0;
    Reference_Remapper remapper(*this);
    machine->accept(remapper);
    if (when == Remap_When::resolved && unresolved_ > 0) {
        return false;
    }
    machine->save(cx_.project);
    return true;
}

// ---------------------------------------------------------------------------------------
// Old id mapping

void Qx3_Text_Sim_Reader::read_hex_mapping() {
    while (text_.next_line() && !text_.is_end_of("Hex To Refnum Mapping")) {
        if (!text_.starts_with("Hex")) {
            continue;
        }
        const std::string_view line = text_.current_line();
        const std::uint32_t old_id = leading_id(after_colon(line, 1));
        const std::uint32_t reference = leading_id(after_colon(line, 2));
        const std::string_view kind = skip_blanks(after_colon(line, 3));
        if (old_id == 0 || reference == 0 ||
            reference > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            continue;
        }
        const Qx_Import_Pair_List& pairs =
            text_.starts_with("Linkable", kind) ? cx_.element_pairs : cx_.object_pairs;
        const std::uint32_t new_id = pairs.new_id_for(static_cast<std::int32_t>(reference));
        if (new_id == 0) {
            continue;
        }
        (void)id_mapping_.try_emplace(old_id, new_id);
    }
}

// ---------------------------------------------------------------------------------------
// IDEF0 references of old texts

void Qx3_Text_Sim_Reader::copy_idef0_refs_to_uses() {
    for (W_TNode<Qx_Name_XRef>* node = cx_.idef0_refs.head(); node != nullptr; node = node->next) {
        if (node->item == nullptr) {
            continue;
        }
        const Qx_Ref<Qx3_UOB> process = cx_.project.load_uob(node->item->id);
        if (!process) {
            continue;
        }
        const auto uses = process->uob_uses();
        if (!uses) {
            continue;
        }
        for (Qx3_Uob_Use* use : list_entries(*uses)) {
            use->set_idef0_ref(node->item->name);
        }
        Qx_Build_Hold::let_go(cx_.project);
    }
}

// ---------------------------------------------------------------------------------------
// Simulation defaults

void Qx3_Text_Sim_Reader::read_project_properties_section() {
    // Defaults the text brings name components by the text's numbers: they are held back until
    // the end of the read, so that the processes made meanwhile take no default objects by
    // those numbers and no deletion empties a slot that merely shares a number with it. The
    // project's own defaults stay in force until then.
    const std::string own = simulation_defaults(cx_.project);
    if (!own.empty()) {
        set_simulation_defaults(cx_.project, "");
    }
    text_.read_project_properties();
    const std::string brought = simulation_defaults(cx_.project);
    if (!brought.empty()) {
        text_defaults_ = brought;
    }
    if (!brought.empty() || !own.empty()) {
        set_simulation_defaults(cx_.project, own);
    }
}

void Qx3_Text_Sim_Reader::remap_simulation_defaults() {
    // Defaults the text brought name the text's numbers and are remapped; when it brought none,
    // the project's own are rebuilt in the same form but keep their numbers, which are already
    // this project's ids and would name other objects if looked up as numbers of the text.
    const bool from_text = !text_defaults_.empty();
    const std::string text = from_text ? text_defaults_ : simulation_defaults(cx_.project);
    if (text.empty()) {
        return;
    }
    // Values are taken by key: an empty value leaves its slot empty instead of taking the
    // next line's value.
    std::array<std::string, default_keys.size()> slots;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        line = line.substr(0, line.find('\r'));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view key = skip_blanks(line.substr(0, colon));
        for (std::size_t k = 0; k < default_keys.size(); ++k) {
            if (text_.starts_with(default_keys[k], key)) {
                slots[k] = std::string(skip_blanks(line.substr(colon + 1)));
                break;
            }
        }
    }
    if (slots[process_time_slot].empty()) {
        slots[process_time_slot] = std::string(default_process_time);
    }
    for (std::size_t k = process_time_slot + 1; k < slots.size(); ++k) {
        if (slots[k].empty()) {
            slots[k] = std::string(no_default_object);
            continue;
        }
        if (!from_text) {
            continue;
        }
        const std::uint32_t number = leading_id(slots[k]);
        if (number == 0 ||
            number > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> object =
            text_.find_by_old_id(cx_.object_pairs, static_cast<std::int32_t>(number));
        if (object) {
            slots[k] = std::to_string(object->id());
        }
    }
    std::string rebuilt(defaults_start);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        rebuilt.append("\n").append(default_keys[k]).append(": ").append(slots[k]);
    }
    rebuilt.append("\n").append(defaults_end);
    set_simulation_defaults(cx_.project, rebuilt);
}
