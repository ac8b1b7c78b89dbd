#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "shell/Quick_PItem_Dialog.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Diagram3_Win.h"

#include <memory>

// The Add Process command of a flow window and the Add State command of an OSTN window, one
// command over a kind that says what they differ in:
//   Kind::Item, Kind::Diagram           the pool item and the diagram its use goes into
//   Kind::create_use(project, item, diagram)   the item's new use in the diagram
//   Kind::add_many(diagram, window)     the dialog that adds many at once; true when it did
//   Kind::pool(project)                 the pool the quick dialog picks or makes the item in
//   Kind::create(project)               a new item (one reference), named by default_name
//   Kind::default_name(item)
//   Kind::name_prompt                   the quick dialog's title
// Without quick detailing the many-at-once dialog runs; with it one item, asked for when the
// options ask for names and else made with its default name, gets its use, linked from the
// selection; select then chooses what is selected afterwards, and the window lays out again.
// Nothing happens without a diagram.
// The pool item a quick add is for when the user options ask for its name: the quick dialog
// over the pool picks or makes it; null when cancelled or when it is no T.
template <class T>
Qx_Ref<T> prompt_for_pool_item(Qx_Pool& pool, const char* title, TWindow* parent) {
    Qx_Ref<Qx_Pool_Item> item;
    if (run_and_delete_dialog(std::make_unique<Quick_PItem_Dialog>(item, pool, title, parent)) !=
        IDOK) {
        return {};
    }
    return ref_cast_if<T>(std::move(item));
}

template <class Kind, class Select>
void quick_add_use(Diagram3_Win& window, typename Kind::Diagram* diagram, Select&& select) {
    if (diagram == nullptr) {
        return;
    }
    if (!window.quick_detailing_applies()) {
        if (Kind::add_many(*diagram, &window)) {
            window.request_relayout();
        }
        return;
    }
    Qx_Ref<typename Kind::Item> item;
    if (window.main_window().user_options().prompt_for_name) {
        item = prompt_for_pool_item<typename Kind::Item>(Kind::pool(window.project()),
                                                         Kind::name_prompt, &window);
    } else {
        item = Kind::create(window.project());
        if (item) {
            Kind::default_name(*item);
        }
    }
    if (!item) {
        return;
    }
    auto use = Kind::create_use(window.project(), *item, *diagram);
    if (!use) {
        show_error_code(status_code(window.project().status()));
        return;
    }
    window.linking().link_selected_to_new(*use);
    select(*use);
    window.request_relayout();
}
