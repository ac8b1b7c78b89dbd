/*
 * Turns the element records of a read drawing into pool items of a project and reports progress to
 * the job status. prepare_name_xrefs gathers the names the project already holds; build_pool_items
 * walks the pages for one kind of pool and passes each element's number and text on through
 * make_items. The pair lists tie element numbers to component ids, which is how
 * find_component_by_key gets from a number to its component. place_ names the page and shape at
 * work and is copied into each message, so it has to be set before a step that may report.
 */
#include "visio/Qx_VISIO_Import.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "visio/Qx3_Vs_Doc.h"

#include <cstring>
#include <new>

namespace {

// Values of Qx3_Vs_Referent::target_kind; build_pool_items makes nothing for process flow (2) and
// OSTN (4) targets.
constexpr std::int32_t kTargetProcess = 1;
constexpr std::int32_t kTargetObject = 3;
constexpr std::int32_t kTargetNote = 5;

std::string text_of(const Qx3_Vs_Name& name) {
    // The bound keeps the read inside the field even when no terminator is found.
    return {name.data(), strnlen(name.data(), name.size())};
}

// A shape's text on one line: a junction shows its type and label on two.
std::string one_line(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Each character is replaced singly, so the length stays and a CR LF pair becomes two
        // blanks.
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

} // namespace

// Qx_VISIO_Input

Qx_VISIO_Input::Qx_VISIO_Input(Qx_Project& project, std::string file_name, Qx3_Vs_Doc* drawing,
                               Qx_Job_Status& job_status, Qx3_Import_Info& import_info)
    : project_(project), file_name_(std::move(file_name)), drawing_(drawing),
      job_status_(job_status), import_info_(import_info) {}

Qx_VISIO_Input::~Qx_VISIO_Input() = default;

// The label and operation are set before read_drawing, whose result is passed on unchanged.
int Qx_VISIO_Input::import_drawing() {
    job_status_.set_counter_label("Visio Item Loaded:");
    job_status_.set_operation("Searching");
    return read_drawing();
}

void Qx_VISIO_Input::show_counts() {
    job_status_.set_counts(progress_count_, message_count_);
}

void Qx_VISIO_Input::count() {
    ++progress_count_;
    show_counts();
}

// Only the progress count restarts at 0; message_count_ runs on over the steps.
void Qx_VISIO_Input::start_step(const char* operation, const char* counter_label) {
    job_status_.set_operation(operation);
    job_status_.set_counter_label(counter_label);
    progress_count_ = 0;
    show_counts();
}

bool Qx_VISIO_Input::aborted() const {
    return job_status_.abort != 0;
}

// Qx_VISIO_Import

Qx_VISIO_Import::Qx_VISIO_Import(Qx_Project& project, std::string file_name, Qx3_Vs_Doc* drawing,
                                 Qx_Job_Status& job_status, Qx3_Import_Info& import_info)
    : Qx_VISIO_Input(project, std::move(file_name), drawing, job_status, import_info) {}

Qx_VISIO_Import::~Qx_VISIO_Import() = default;

// The message is counted before it is allocated, so one that finds no memory still counts though
// it is missing from the list. The display shows the new count at the next show_counts.
void Qx_VISIO_Import::add_message(std::int32_t code, const char* text, std::int32_t severity) {
    ++message_count_;
    auto* message = new (std::nothrow) Qx_Import_Msg(code, text, severity, line_number_);
    if (message != nullptr) {
        message->place = place_;
        import_info_.messages.append(message);
    }
}

std::string Qx_VISIO_Import::place_of(const Qx3_Vs_Diagram& page) {
    return "page \"" + one_line(text_of(page.page_name)) + "\"";
}

std::string Qx_VISIO_Import::place_of(const Qx3_Vs_Diagram& page, std::int32_t number,
                                      const Qx3_Vs_Name& text) {
    // Shape 12 with the text "Check order" on page "Main" gives: page "Main", shape 12 "Check
    // order". Without text the place ends after the number.
    std::string place = place_of(page) + ", shape " + std::to_string(number);
    if (text[0] != '\0') {
        place += " \"" + one_line(text_of(text)) + "\"";
    }
    return place;
}

void Qx_VISIO_Import::set_place(const Qx3_Vs_Diagram& page) {
    place_ = place_of(page);
}

void Qx_VISIO_Import::set_place(const Qx3_Vs_Diagram& page, std::int32_t number,
                                const Qx3_Vs_Name& text) {
    place_ = place_of(page, number, text);
}

// Null when the key has no pair (id 0) or when what is loaded is no pool item, so callers must
// test the result.
Qx_Ref<Qx_Pool_Item> Qx_VISIO_Import::find_component_by_key(const Qx_Import_Pair_List& pairs,
                                                            std::int32_t key) {
    const std::uint32_t id = pairs.new_id_for(key);
    if (id == 0) {
        return nullptr;
    }
    return ref_cast_if<Qx_Pool_Item>(project_.load_component(id));
}

Qx_Ref<Qx_Pool_Item> Qx_VISIO_Import::link_named_item(const Qx_Import_Name_List& names,
                                                      std::string_view name,
                                                      Qx_Import_Pair_List& pairs,
                                                      std::int32_t key) {
    const Qx_Name_XRef* entry = names.find(name);
    if (entry == nullptr) {
        return nullptr;
    }
    Qx_Ref<Qx_Pool_Item> item = ref_cast_if<Qx_Pool_Item>(project_.load_component(entry->id));
    // The pair is added only once the item is at hand, so a name whose component does not load
    // leaves the key unpaired.
    if (item) {
        pairs.add(entry->id, key);
    }
    return item;
}

// match_keyword takes C strings, and a view need not end in a terminator, hence the two copies.
bool Qx_VISIO_Import::starts_with_keyword(std::string_view keyword, std::string_view text) {
    return match_keyword(std::string(keyword).c_str(), std::string(text).c_str(), 0);
}

void Qx_VISIO_Import::fill_name_list(Qx_Pool& pool, Qx_Import_Name_List& names) {
    const auto list = pool.make_name_xref_list(true);
    if (!list) {
        return;
    }
    for (W_TNode<Qx_Name_XRef>* node = list->head(); node != nullptr; node = node->next) {
        if (node->item != nullptr) {
            // A name that fills the whole field may have no terminator, so its length is bounded
            // by name_width.
            names.append(std::string_view(node->item->name,
                                          strnlen(node->item->name, Qx_Name_XRef::name_width)),
                         node->item->id);
        }
    }
}

void Qx_VISIO_Import::prepare_name_xrefs() {
    fill_name_list(project_.source_pool(), source_names_);
    fill_name_list(project_.note_pool(), note_names_);
    fill_name_list(project_.property_pool(), property_names_);
    fill_name_list(project_.constraint_pool(), constraint_names_);
    // Runs last, when the four lists above are already filled.
    build_name_xrefs();
}

// The result is dropped and the count goes up either way, so the counter shows elements handled,
// not items made.
void Qx_VISIO_Import::make_items(std::int32_t key, std::string name, Qx_Pool& pool,
                                 Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) {
    (void)find_or_make_pool_item(key, std::move(name), pool, pairs, names);
    count();
}

// kind_word picks the branch and must match exactly, case included; with another word, only the
// operation title is set.
void Qx_VISIO_Import::build_pool_items(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                       const Qx_Import_Name_List& names, std::string_view kind_word,
                                       const char* title) {
    job_status_.set_operation(title);
    if (drawing_ == nullptr) {
        return;
    }
    const auto target_items = [&](const Qx3_Vs_Diagram& page, std::int32_t target_kind,
                                  bool unresolved_only) {
        for (const Qx3_Vs_Referent& referent : page.referents) {
            // With unresolved_only, a referent whose target is an element of the page or the page
            // itself is passed over. For example, a referent to process use 7 with resolved 1 is
            // skipped, since the loop over uobs already handles 7, while one with resolved 0 and
            // target_number 12 gets an item under key 12.
            if (referent.target_kind == target_kind &&
                (!unresolved_only || referent.resolved == 0)) {
                // The place names the referent itself, whereas the item's key is the number of its
                // target.
                set_place(page, referent.number, referent.text);
                make_items(referent.target_number, text_of(referent.target_name), pool, pairs,
                           names);
            }
        }
    };
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (kind_word == "Process") {
            // Runs for each page, so the counter starts again there: two pages with 5 and 3
            // process uses and no process targets count 1 to 5, then 1 to 3.
            start_step(title, "Process Pool #: ");
            for (const Qx3_Vs_Uob& uob : page.uobs) {
                set_place(page, uob.number, uob.text);
                make_items(uob.number, text_of(uob.text), pool, pairs, names);
            }
            target_items(page, kTargetProcess, true);
        } else if (kind_word == "Object") {
            start_step(title, "Object Pool #: ");
            // Objects have no element records of their own, so their referents are taken whether
            // resolved or not; notes are handled alike.
            target_items(page, kTargetObject, false);
        } else if (kind_word == "Note") {
            start_step(title, "Note Pool #: ");
            target_items(page, kTargetNote, false);
        } else if (kind_word == "State") {
            start_step(title, "State Pool #: ");
            // States come from the page's own records alone, as no target kind stands for a state.
            for (const Qx3_Vs_State& state : page.states) {
                set_place(page, state.number, state.text);
                make_items(state.number, text_of(state.text), pool, pairs, names);
            }
        }
    }
}
