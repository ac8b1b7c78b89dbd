/*
 * Writes attachment lines as database rows, first for the project and then for the components that
 * can hold attachments. The owner list is built before either pass and stays alive in the entry
 * method while the component pass walks it. Both passes put an owner's lines back into text order,
 * number them and send one row per line through the shared context. The context's failure state is
 * tested before each row, so nothing more is written once it reports a failure.
 */
#include "database/Qx3_ODBC_Attachment_Writer.h"

#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned kAttachedFileRow = 29061;
constexpr unsigned kProjectAttachedFileRow = 29062;

// The non-empty lines in the order the attachment text holds them (the list keeps the text's
// last line at its head).
std::vector<std::string> lines_in_text_order(const W_TList<std::string>* lines) {
    std::vector<std::string> ordered;
    if (lines == nullptr) {
        return ordered;
    }
    for (const W_TNode<std::string>* node = lines->head(); node != nullptr; node = node->next) {
        if (node->item != nullptr && !node->item->empty()) {
            // Inserting at the front reverses the list: nodes "c", "" and "a" from the head give
            // "a", "c". Empty lines are gone before the callers count, so these become 1 and 2
            // without a gap.
            ordered.insert(ordered.begin(), *node->item);
        }
    }
    return ordered;
}

} // namespace

void Qx3_ODBC_Attachment_Writer::write_attached_files() {
    ctx_.begin_operation("Attached File Paths");
    ctx_.show_counts();
    const std::unique_ptr<Qx_List> owners = attachment_owner_list();
    write_project_attached_files();
    write_component_attached_files(*owners);
}

std::unique_ptr<Qx_List> Qx3_ODBC_Attachment_Writer::attachment_owner_list() {
    return attachable_components(ctx_.project());
}

// Only the project's own attachment text counts; nothing is made when it has none.
void Qx3_ODBC_Attachment_Writer::write_project_attached_files() {
    const Qx_Ref<Qx_Property_Use> use = ctx_.project().find_project_use(attachment_property_name());
    if (!use) {
        return;
    }
    const auto lines = ctx_.project().attachment_lines(false);
    std::int64_t number = 0;
    for (const std::string& line : lines_in_text_order(lines.get())) {
        if (ctx_.failed()) {
            return;
        }
        Sql_Row row = ctx_.begin_row(kProjectAttachedFileRow);
        row.text(line).number(++number).text(ctx_.project_name()).number(ctx_.version());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Attachment_Writer::write_component_attached_files(const Qx_List& owners) {
    const std::string property = attachment_property_name();
    // A failure during the project's rows also stops this loop before its first owner.
    for (Qx_List_Iterator it(owners); !it.at_end() && !ctx_.failed(); it.next_item()) {
        Qx_Component* owner = it.current_item();
        auto* mixin = element_as<Qx_Property_Mixin>(owner);
        if (mixin == nullptr) {
            continue;
        }
        const Qx_Ref<Qx_Property_Use> use = mixin->find_use(property);
        if (!use) {
            continue;
        }
        const auto lines = mixin->attachment_lines(false);
        // Declared inside the owner loop so that numbering restarts; outside it, an owner
        // following one with two lines would start at 3.
        std::int64_t number = 0;
        for (const std::string& line : lines_in_text_order(lines.get())) {
            if (ctx_.failed()) {
                return;
            }
            Sql_Row row = ctx_.begin_row(kAttachedFileRow);
            row.text(line).number(++number);
            ctx_.key(row, owner->id());
            ctx_.execute_row(row);
        }
    }
}
