/*
 * Places pictures between the text pages of a printed report. insert_graphics ends the running
 * page, adds the contents entry and picks a print method by kind. That method sets up the kit form
 * and the page's subject, lets the drawers draw, and leaves it to finish_graphics to go back to
 * the settings for text pages. Kinds not drawn here go to the base formatter.
 */
#include "reports/UI3_Print_Formatter.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "options/UI_Diagram_Options.h"
#include "options/UI_Matrix_Options.h"
#include "options/UI_Nodelist_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "options/UI_User_Options.h"
#include "reports/UI3_Print_Drawers.h"
#include "reports/UI_Kit_Form.h"

namespace {

// draws() tests a range, so these two must stay the lowest and highest of the kinds the drawers
// handle, with no foreign kind numbered between them.
constexpr int first_drawn_kind = Qx_Text_Formatter::graphics_diagram;
constexpr int last_drawn_kind = Qx_Text_Formatter::graphics_matrix;

} // namespace

UI3_Print_Formatter::UI3_Print_Formatter(gdi::Print_Job& job, UI_User_Options& options,
                                         Qx_Project* project, W_Printer* printer,
                                         UI3_Print_Drawers* drawers)
    : UI_Print_Formatter(job, options, project, printer), drawers_(drawers) {
    replace_kit_form(std::make_unique<UI3_Kit_Form>(dc(), project));
    set_page_project(project);
}

bool UI3_Print_Formatter::draws(int kind) const {
    return drawers_ != nullptr && kind >= first_drawn_kind && kind <= last_drawn_kind;
}

bool UI3_Print_Formatter::supports_graphics(int kind, Qx_Component* component) {
    // The cover sheet is offered even without drawers, because insert_graphics passes it to the
    // base class.
    return kind == graphics_cover_sheet || draws(kind) ||
           UI_Print_Formatter::supports_graphics(kind, component);
}

void UI3_Print_Formatter::set_page_diagram(Qx3_Diagram* diagram) {
    UI_Print_Formatter::set_page_diagram(diagram);
    if (diagram != nullptr) {
        // The cast is unchecked. It holds because the constructor installs a UI3_Kit_Form;
        // replacing that with another form type would break it.
        static_cast<UI3_Kit_Form&>(kit_form()).add_diagram_details(diagram);
    }
}

void UI3_Print_Formatter::insert_graphics(int kind, Qx_Component* component,
                                          std::string_view toc_text, int toc_level) {
    if (kind == graphics_cover_sheet || !draws(kind)) {
        UI_Print_Formatter::insert_graphics(kind, component, toc_text, toc_level);
        return;
    }
    // The text page ends before the contents entry is added, so the entry is not made while that
    // page is still open. The print methods end the page themselves as well, because they can be
    // called directly.
    end_page();
    add_toc_entry(toc_text, toc_level, false);
    if (kind == graphics_diagram) {
        if (auto* diagram = dynamic_cast<Qx3_Diagram*>(component)) {
            print_diagram(*diagram);
        }
    } else if (kind == graphics_matrix) {
        if (auto* flow = dynamic_cast<Qx3_Process_Flow*>(component)) {
            print_matrix(*flow);
        }
    } else {
        print_node_list(kind);
    }
}

void UI3_Print_Formatter::finish_graphics() {
    set_kit_form_on(options().print_text_options().inside_kit_form);
    // The subject was set as a plain pointer from the print method's local context reference. It
    // is cleared here, while that reference still lives, so the formatter does not keep the
    // pointer after the method returns.
    set_page_subject(nullptr);
    restore_orientation();
}

void UI3_Print_Formatter::print_diagram(Qx3_Diagram& diagram) {
    end_page();
    set_page_diagram(&diagram);
    set_kit_form_on(options().diagram_options().print_inside_kit_form);
    Qx_Ref<Qx_Glossary> context;
    // Asked after the option is applied, since the answer depends on it. The context is fetched
    // only when a form is there to show it.
    if (uses_kit_form()) {
        context = diagram.obtain_context();
        set_page_subject(context.get());
    }
    if (drawers_ != nullptr) {
        drawers_->print_diagram(*this, diagram);
    }
    finish_graphics();
}

void UI3_Print_Formatter::print_node_list(int kind) {
    end_page();
    set_kit_form_on(options().nodelist_options().print_inside_kit_form);
    set_page_project(project());
    if (drawers_ != nullptr) {
        drawers_->print_node_list(*this, kind);
    }
    finish_graphics();
}

void UI3_Print_Formatter::print_matrix(Qx3_Process_Flow& flow) {
    end_page();
    set_kit_form_on(options().matrix_options().print_inside_kit_form);
    set_page_diagram(&flow);
    Qx_Ref<Qx_Glossary> context;
    if (uses_kit_form()) {
        context = flow.obtain_context();
        set_page_subject(context.get());
    }
    if (drawers_ != nullptr) {
        drawers_->print_matrix(*this, flow);
    }
    finish_graphics();
}
