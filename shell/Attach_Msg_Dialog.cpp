/*
 * Collects the attachment lines of a project and its components, turns them into messages, and
 * lets the user edit or run the attachment behind a message. Verification and summary share one
 * walk over the owners and differ in which lines they report and how they word them. Each message
 * carries the id of the property use that holds its line, and the dialog goes back from that id to
 * the owner when a command needs it. The owner's lines are then read anew from the model, so a
 * command works on their present state and gives up quietly if the line is gone.
 */
#include "shell/Attach_Msg_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "platform/ui/TControl.h"
#include "shell/Edit_Attachment_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <cassert>
#include <functional>
#include <new>
#include <unistd.h>

namespace {

constexpr unsigned kProjectText = 1000;
constexpr unsigned kNoAttachments = 841;
constexpr unsigned kAttachedTo = 1458;
constexpr unsigned kUnreachable = 1459;
constexpr unsigned kFileKind = 1460;
constexpr unsigned kAllReachable = 1461;
constexpr unsigned kUrlKind = 1467;
constexpr const char* kIs = " is";

std::unique_ptr<Qx_Message> make_attach_message(std::uint32_t use_id, std::string text,
                                                const std::string& line) {
    // component_id receives the id of the property use, not of the component that owns it;
    // find_selected depends on this to find the owner again.
    auto message = std::make_unique<Attach_Message>();
    message->component_id = use_id;
    message->number = 0;
    message->kind = 0;
    message->text = std::move(text);
    message->line = line;
    return message;
}

// One owner of attachments while the results are built: its lines, label and the id of the
// property use that holds them.
struct Owner_Lines {
    std::unique_ptr<W_TList<std::string>> lines;
    std::string label;
    std::uint32_t use_id = 0;
};

// Takes a temporary reference, which is released at the end of the caller's statement, so just the
// number is kept. An empty reference gives 0.
std::uint32_t use_id_of(Qx_Ref<Qx_Property_Use>&& held) {
    return held ? held->id() : 0;
}

Owner_Lines project_owner(Qx_Project& project) {
    Owner_Lines owner;
    owner.lines = project.attachment_lines(true);
    // find_selected builds its label in the same way, so a message rewritten after an edit names
    // its owner as before.
    owner.label = res_std_string(kProjectText) + " " + project.name();
    owner.use_id = use_id_of(project.find_or_add_project_use(attachment_property_name()));
    return owner;
}

// Null lines for a component without a property part.
Owner_Lines component_owner(Qx_Component& component) {
    Owner_Lines owner;
    auto* part = element_as<Qx_Property_Mixin>(&component);
    if (part == nullptr) {
        return owner;
    }
    owner.lines = part->attachment_lines(true);
    owner.label = component.kind_text() + " " + component.name_text();
    owner.use_id = use_id_of(part->find_or_add_use(attachment_property_name()));
    return owner;
}

// Calls visit(owner) for the project and then for each component of the list, which is
// emptied and each of its components released after its visit.
template <class Visit>
void visit_owners(std::unique_ptr<Qx_List> components, Qx_Project& project, Visit visit) {
    // The flag passed with each owner is false for the project and true for a component;
    // verification_text needs it for its spacing.
    visit(project_owner(project), false);
    if (components == nullptr) {
        return;
    }
    assert(components->owns_items());
    while (components->count() > 0) {
        // Adopting the removed item hands its reference to this pass of the loop, so each
        // component is released before the next one is visited.
        const Qx_Ref<Qx_Component> component =
            Qx_Ref<Qx_Component>::adopt(components->remove_at(0));
        if (component) {
            visit(component_owner(*component), true);
        }
    }
}

void for_each_line(const Owner_Lines& owner, const std::function<void(const std::string&)>& f) {
    if (owner.lines == nullptr) {
        return;
    }
    for (W_TNode<std::string>* node = owner.lines->head(); node != nullptr; node = node->next) {
        // A null item is passed on as an empty line, so the verification still counts it although
        // neither caller reports it.
        f(node->item == nullptr ? std::string() : *node->item);
    }
}

// F_OK asks only whether the path exists, so a folder or an unreadable file passes, while a
// symbolic link with a missing target does not.
bool reachable(const std::string& line) {
    return ::access(line.c_str(), F_OK) == 0;
}

void show_results(std::unique_ptr<W_TList<Qx_Message>> messages, Qx_Project& project,
                  TWindow* main_window, unsigned title_id) {
    const std::string title = res_std_string(title_id);
    run_and_delete_dialog(std::make_unique<Attach_Msg_Dialog>(std::move(messages), &project,
                                                              main_window, title.c_str()));
}

std::string kind_prefix(const std::string& line) {
    return res_std_string(has_url_scheme(line) ? kUrlKind : kFileKind);
}

} // namespace

std::string verification_text(const std::string& line, const std::string& owner_text,
                              bool component) {
    // The file wording is fixed because verify_attachments skips URLs before it builds a text. The
    // parts are joined without separators, apart from the blank that follows a component's label.
    std::string text = res_std_string(kFileKind) + line + res_std_string(kAttachedTo) + owner_text;
    if (component) {
        text += ' ';
    }
    return text + res_std_string(kUnreachable);
}

std::string summary_text(const std::string& line, const std::string& owner_text) {
    return kind_prefix(line) + line + kIs + res_std_string(kAttachedTo) + owner_text;
}

void verify_attachments(std::unique_ptr<Qx_List> components, Qx_Project& project,
                        TWindow* main_window) {
    // If this allocation fails, messages stays null and the walk still runs to its end; the dialog
    // then reports the lack of memory.
    std::unique_ptr<W_TList<Qx_Message>> messages(new (std::nothrow) W_TList<Qx_Message>(true));
    int line_count = 0;
    visit_owners(std::move(components), project, [&](const Owner_Lines& owner, bool component) {
        for_each_line(owner, [&](const std::string& line) {
            // Counted before the filter, so that "no attachments" can be told from "nothing
            // unreachable". Three lines with no message lead to kAllReachable, three lines with
            // one message to the results dialog, and no line at all to kNoAttachments.
            ++line_count;
            if (line.empty() || has_url_scheme(line) || reachable(line) || messages == nullptr) {
                return;
            }
            messages->append(make_attach_message(owner.use_id,
                                                 verification_text(line, owner.label, component),
                                                 line)
                                 .release());
        });
    });
    // Tested only after the walk, so without a window the components are still released and the
    // attachment records still created.
    if (main_window == nullptr) {
        return;
    }
    if (line_count == 0) {
        message_box_ids(main_window, kNoAttachments, res_caption::info, MB_OK | MB_ICONINFORMATION);
    } else if (messages != nullptr && messages->count() == 0) {
        message_box_ids(main_window, kAllReachable, res_caption::info, MB_OK | MB_ICONINFORMATION);
    } else {
        // Also reached with a null message list, which the dialog turns into an error message.
        show_results(std::move(messages), project, main_window, Attach_Msg_Dialog::kVerifyTitle);
    }
}

void attachment_summary(std::unique_ptr<Qx_List> components, Qx_Project& project,
                        TWindow* main_window) {
    std::unique_ptr<W_TList<Qx_Message>> messages(new (std::nothrow) W_TList<Qx_Message>(true));
    visit_owners(std::move(components), project, [&](const Owner_Lines& owner, bool) {
        for_each_line(owner, [&](const std::string& line) {
            if (line.empty() || messages == nullptr) {
                return;
            }
            messages->append(
                make_attach_message(owner.use_id, summary_text(line, owner.label), line).release());
        });
    });
    if (main_window == nullptr) {
        return;
    }
    // No line count is needed here: every line that is not empty gives a message, so an empty list
    // means there is nothing to show. A null list passes this test and goes on to the dialog.
    if (messages != nullptr && messages->count() == 0) {
        message_box_ids(main_window, kNoAttachments, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    show_results(std::move(messages), project, main_window, Attach_Msg_Dialog::kSummaryTitle);
}

// --- Attach_Msg_Dialog

// What Edit and Run work on: the owner (the project, or a component's property part), its
// lines and label, and the attachment line of the selected message.
struct Attach_Msg_Dialog::Found {
    // Keeps the component alive while owner.part points into it; it stays empty when the owner is
    // the project.
    Qx_Ref<Qx_Component> component;
    Attachment_Owner owner;
    std::string label;
    std::unique_ptr<W_TList<std::string>> lines;
    std::string attachment;
};

Attach_Msg_Dialog::Attach_Msg_Dialog(std::unique_ptr<W_TList<Qx_Message>> messages,
                                     Qx_Project* project, TWindow* parent, const char* title)
    : Messages_Dialog(project, parent, kResourceId, title), messages_(std::move(messages)) {
    on_command(kRunId, [this] { run(); });
    on_command(kEditId, [this] { edit(); });
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

bool Attach_Msg_Dialog::EvInitDialog() {
    Messages_Dialog::EvInitDialog();
    // Edit here changes the attachment itself, which needs no component editor.
    EnableCtl(kEditId, message_count() > 0);
    // The kind of results is recognised by the title alone, so the verification must be opened
    // with exactly the text of kVerifyTitle for Run to be greyed.
    if (title_ == res_std_string(kVerifyTitle)) {
        EnableCtl(kRunId, false);
    }
    if (messages_ == nullptr) {
        show_error_code(status_code(Qx_Status::out_of_memory));
        // Posted rather than closed on the spot, so the window goes away only after its
        // initialisation has returned.
        PostMessage(WM_CLOSE);
    }
    return true;
}

void Attach_Msg_Dialog::delete_message(int index) {
    if (messages_ != nullptr) {
        // remove_at hands the message over to the caller, so it has to be deleted here.
        delete messages_->remove_at(index);
    }
}

int Attach_Msg_Dialog::message_count() const {
    return messages_ == nullptr ? 0 : messages_->count();
}

Qx_Message* Attach_Msg_Dialog::message_at(int index) const {
    return messages_ == nullptr ? nullptr : messages_->item_at(index);
}

bool Attach_Msg_Dialog::find_selected(Found& found) {
    const TListBox* list = list_box(kListId);
    // LB_ERR is negative, so a missing list box and a missing selection both end as a null message
    // below.
    const int selected = list == nullptr ? LB_ERR : list->GetSelIndex();
    const Qx_Message* message = selected < 0 ? nullptr : message_at(selected);
    if (message == nullptr || project_ == nullptr) {
        return false;
    }
    const std::string name = attachment_property_name();
    // The project's own property use is compared first; any other id is loaded as a property use,
    // from which the owning component is reached.
    if (message->component_id == use_id_of(project_->find_or_add_project_use(name))) {
        found.owner.project = project_;
        found.label = res_std_string(kProjectText) + " " + project_->name();
    } else {
        const Qx_Ref<Qx_Component> use = project_->load_component(message->component_id);
        const auto* property_use = element_as<Qx_Property_Use>(use.get());
        // The id must still lead to a property use with the attachment name; otherwise the message
        // no longer has an owner to work on.
        if (property_use == nullptr || use->name_text() != name) {
            return false;
        }
        found.component = property_use->owner_component();
        if (!found.component) {
            return false;
        }
        found.owner.part = element_as<Qx_Property_Mixin>(found.component.get());
        if (found.owner.part == nullptr) {
            return false;
        }
        found.label = found.component->kind_text() + " " + found.component->name_text();
    }
    found.lines = found.owner.read_lines();
    if (found.lines == nullptr) {
        return false;
    }
    // The message's own line when it is still among the owner's lines; a message that did not
    // come with its line takes the first line its text contains.
    // The list holds the messages of every producer; only this dialog's carry their line.
    const auto* tagged = dynamic_cast<const Attach_Message*>(message);
    const std::string* match = found.lines->find_first_if([&](const std::string* line) {
        if (line == nullptr || line->empty()) {
            // An empty line has to be refused here, since find of an empty string succeeds at
            // position 0 and would match every message.
            return false;
        }
        // Equality keeps similar names apart: for a message about "floorplan.doc", a text search
        // would stop at an earlier line "plan.doc", whereas the kept line matches only itself.
        return tagged != nullptr ? *line == tagged->line
                                 : message->text.find(*line) != std::string::npos;
    });
    if (match == nullptr) {
        return false;
    }
    // Copied, because match points into found.lines and edit deletes that very string.
    found.attachment = *match;
    return true;
}

void Attach_Msg_Dialog::edit() {
    Found found;
    if (!find_selected(found)) {
        return;
    }
    const std::optional<std::string> result =
        modify_attachment(found.owner, found.attachment, this);
    // Without a result neither the owner's lines nor the message are touched.
    if (!result) {
        return;
    }
    // Only the first equal line is removed, and the changed one goes to the front: from a, b, c,
    // changing b to d gives d, a, c. The whole list is then written back to the owner.
    delete found.lines->remove_first_if(
        [&found](const std::string* line) { return line != nullptr && *line == found.attachment; });
    found.lines->insert_at(new std::string(*result), 0);
    found.owner.write_lines(*found.lines);

    TListBox* list = list_box(kListId);
    // find_selected succeeded with this selection, so the index is valid and message_at is used
    // without a null test.
    const int index = list->GetSelIndex();
    // Read before delete_message frees the message it comes from.
    const std::uint32_t use_id = message_at(index)->component_id;
    delete_message(index);
    // The replacement takes the same index and the summary wording, in the verification results
    // too.
    messages_->insert_at(
        make_attach_message(use_id, summary_text(*result, found.label), *result).release(), index);
    // The box is refilled from the messages, which loses the selection; their number has not
    // changed, so the old index still fits.
    list->ClearList();
    fill_list();
    list->SetSelIndex(index);
}

void Attach_Msg_Dialog::run() {
    Found found;
    if (!find_selected(found)) {
        return;
    }
    // Runs the line found among the owner's present lines, not the message text, and reports a
    // failure by its status code.
    const Qx_Status status = run_attachment(found.attachment, true);
    if (!succeeded(status)) {
        show_error_code(status_code(status));
    }
}
