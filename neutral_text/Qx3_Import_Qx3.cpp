#include "neutral_text/Qx3_Import_Qx3.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Text_Diagram_Reader.h"
#include "neutral_text/Qx3_Text_Element_Numbers.h"
#include "neutral_text/Qx3_Text_Link_Reader.h"
#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx3_Text_Referent_Reader.h"
#include "neutral_text/Qx3_Text_Sim_Reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <new>
#include <optional>

namespace {

constexpr std::string_view dump_header = "Qx3 Dump Text";
constexpr std::string_view neutral_header = "Tellum Neutral Text";

// Versions whose process occurrences carried no IDEF0 reference of their own.
constexpr std::int32_t current_major = 2;
constexpr std::int32_t first_use_ref_minor = 10;
constexpr std::int32_t odd_minor = 820;

// A part of the header's version: the number at the start of the text after the first
// occurrence of mark, as atol reads it (leading white space, an optional sign, digits, its
// ends kept past the 32-bit range); 0 without mark. Unlike the numbers of the text's items a
// version may carry a sign, so it takes no message.
std::int32_t number_after(std::string_view text, char mark) {
    std::size_t at = text.find(mark);
    if (at == std::string_view::npos) {
        return 0;
    }
    ++at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    constexpr std::int64_t cap = 0x7fffffff;
    std::int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        value = std::min(cap, value * 10 + (text[at] - '0'));
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

void take_sorted_names(Qx_Pool& pool, Qx_Import_Name_List& names) {
    const std::unique_ptr<W_TList<Qx_Name_XRef>> sorted = pool.make_name_xref_list(true);
    if (sorted == nullptr) {
        return;
    }
    while (Qx_Name_XRef* entry = sorted->remove_at(0)) {
        names.append(entry);
    }
}

constexpr std::string_view description_separator = "\r\n";

} // namespace

Qx3_Import_Qx3::Qx3_Import_Qx3(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                               Qx3_Import_Info& session)
    : Qx_Import_Text(project, in, status, session),
      context_(project, session), section_{source(), context_, status, version_},
      simulation_(std::make_unique<Qx3_Text_Sim_Reader>(section_)),
      pools_(std::make_unique<Qx3_Text_Pool_Reader>(section_, *simulation_)),
      numbers_(std::make_unique<Qx3_Text_Element_Numbers>(section_)),
      links_(std::make_unique<Qx3_Text_Link_Reader>(section_, *pools_, *numbers_)),
      referents_(std::make_unique<Qx3_Text_Referent_Reader>(section_, *pools_, *numbers_)),
      diagrams_(std::make_unique<Qx3_Text_Diagram_Reader>(section_, *simulation_, *pools_,
                                                          *numbers_, *links_, *referents_)) {}

Qx3_Import_Qx3::~Qx3_Import_Qx3() = default;

// ---------------------------------------------------------------------------------------
// The read

int Qx3_Import_Qx3::read() {
    // A project that holds nothing yet is built in memory and each record written once, when
    // the read ends or stops; into a project with a model of its own the read writes as it
    // goes, so that its lookups keep to the usual cache.
    std::optional<Qx_Build_Hold> build;
    if (holds_no_model(context_.project)) {
        build.emplace(context_.project);
    }
    {
        // Objects shared by many elaborations align their uses once, after the sections.
        const Qx3_Object_Sync_Deferral deferral(context_.project);
        read_text({dump_header, neutral_header});
    }

    // The finishing steps run over whatever was read, however the loop ended.
    simulation_->remap_simulation_references();
    if (version_.major < current_major ||
        (version_.major == current_major &&
         (version_.minor < first_use_ref_minor || version_.minor == odd_minor))) {
        simulation_->copy_idef0_refs_to_uses();
    }
    simulation_->remap_simulation_defaults();
    if (build) {
        // What the read built is written as the hold closes, and committed to the working copy
        // at once, so that the first save or export after the open has none of it to commit.
        // A refused commit leaves it pending for the next one.
        build.reset();
        Qx_Project& base = project();
        (void)base.store().keep_changes(base.file_handle());
    }
    return 0;
}

bool Qx3_Import_Qx3::check_version() {
    version_.major = number_after(source().current_line(), ':');
    version_.minor = number_after(source().current_line(), '.');
    return !(version_.major == 1 && version_.minor == 0);
}

void Qx3_Import_Qx3::after_name_lists() {
    Qx3_Project& project3 = context_.project;
    take_sorted_names(project3.uob_pool(), context_.process_names);
    pools_->note_counter_was_zero(Qx3_Text_Pool_Reader::Counter_Kind::process);
    take_sorted_names(project3.object_pool(), context_.object_names);
    take_sorted_names(project3.state_pool(), context_.state_names);
    take_sorted_names(project3.fact_pool(), context_.fact_names);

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

void Qx3_Import_Qx3::read_section() {
    Qx_Text_Source& text = source();
    if (text.current_line().empty()) {
        return;
    }
    Qx_Project& base = project();
    Qx3_Project& project3 = context_.project;
    Qx3_Import_Context& cx = context_;
    if (text.starts_with("Process Pool")) {
        text.read_pool(project3.uob_pool(), cx.process_pairs, "Process", "Process Pool",
                       cx.process_names, "Process Pool");
    } else if (text.starts_with("Object Pool")) {
        text.read_pool(project3.object_pool(), cx.object_pairs, "Object", "Object Pool",
                       cx.object_names, "Object Pool");
    } else if (text.starts_with("State Pool")) {
        text.read_pool(project3.state_pool(), cx.state_pairs, "State", "State Pool", cx.state_names,
                       "State Pool");
    } else if (text.starts_with("Fact Pool")) {
        text.read_pool(project3.fact_pool(), cx.fact_pairs, "Fact", "Fact Pool", cx.fact_names,
                       "Fact Pool");
    } else if (text.starts_with("Constraint Pool")) {
        text.read_pool(base.constraint_pool(), text.pairs(Qx_Pool_Kind::constraint), "Constraint",
                       "Constraint Pool", text.names(Qx_Pool_Kind::constraint), "Constraint Pool");
    } else if (text.starts_with("Property Pool")) {
        text.read_pool(base.property_pool(), text.pairs(Qx_Pool_Kind::property), "Property",
                       "Property Pool", text.names(Qx_Pool_Kind::property), "Property Pool");
    } else if (text.starts_with("Source Pool")) {
        text.read_pool(base.source_pool(), text.pairs(Qx_Pool_Kind::source), "Source",
                       "Source Pool", text.names(Qx_Pool_Kind::source), "Source Pool");
    } else if (text.starts_with("Note Pool")) {
        text.read_pool(base.note_pool(), text.pairs(Qx_Pool_Kind::note), "Note", "Note Pool",
                       text.names(Qx_Pool_Kind::note), "Note Pool");
    } else if (text.starts_with("Unknown Pool")) {
        text.read_unknown_pool("Unknown", "Unknown Pool", "Unknown Pool");
    } else if (text.starts_with("Scenario List")) {
        status().set_operation("Scenario List");
        diagrams_->read_diagram_list("Scenario List");
    } else if (text.starts_with("OSTN List")) {
        status().set_operation("OSTN List");
        diagrams_->read_diagram_list("OSTN List");
    } else if (text.starts_with("Decomp List")) {
        status().set_operation("Decomp List");
        diagrams_->read_diagram_list("Decomp List");
    } else if (text.starts_with("Project Summary")) {
        text.read_project_summary();
    } else if (text.starts_with("Project Properties")) {
        simulation_->read_project_properties_section();
    } else if (text.starts_with("Hex To Refnum Mapping")) {
        simulation_->read_hex_mapping();
    }
    // An item block may have renamed its item.
    context_.pool_names.forget();
}

// ---------------------------------------------------------------------------------------
// Descriptions

void Qx3_Import_Qx3::apply_description(Qx_Named_Component& component, const std::string& text) {
    if (text.empty()) {
        return;
    }
    const std::int32_t mode = context_.session.merge_mode;
    if (mode == Qx_Import_Info::merge_ignore) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    if (!glossary) {
        return;
    }
    const bool joins = mode == Qx_Import_Info::merge_combine ||
                       (mode == Qx_Import_Info::merge_use_incoming &&
                        (is_element<Qx_Note>(&component) || is_element<Qx_Source>(&component)));
    // No separator before a first text: an item the read made, or one without a description,
    // takes the incoming text as it stands, so repeated reads do not grow blank lines.
    if (joins && !glossary->text().empty()) {
        glossary->replace_text(glossary->text() + std::string(description_separator) + text);
    } else {
        glossary->replace_text(text);
    }
}

// ---------------------------------------------------------------------------------------
// Pool items, by the pool section

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::find_or_make_pool_item(Qx_Pool& pool,
                                                            Qx_Import_Pair_List& pairs,
                                                            Qx_Import_Name_List& names) {
    return pools_->find_or_make_pool_item(pool, pairs, names);
}

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::find_or_make_listed_item(Qx_Pool& pool,
                                                              Qx_Import_Pair_List& pairs,
                                                              Qx_Import_Name_List& names) {
    return pools_->match_listed_item(pool, pairs, names);
}

void Qx3_Import_Qx3::read_item_key(Qx_Named_Component& component) {
    pools_->read_item_key(component);
}
