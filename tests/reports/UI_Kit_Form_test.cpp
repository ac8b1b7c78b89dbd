/*
 * Draws the kit form and the cover sheet on a recording device context and reads the drawn texts
 * back from its metafile. A test hands the form its project and diagram first, since title,
 * revision and stamp are taken from them, and calls draw_form last. Some tests look for single
 * texts or form fields, while the golden ones compare the whole display list.
 */
#include "reports/UI_Kit_Form.h"

#include "idef3/Qx3_Elab.h"
#include "model/Qx_Glossary.h"
#include "platform/gdi/Record_Dc.h"
#include "reports/UI_Kit1_Cover.h"
#include "tests/reports/Print_Test_Support.h"
#include "tests/reports/Report_Fixture.h"
#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Letter landscape at 600 dpi with the printable area in millimetres as given.
gdi::Device_Caps device(int width_mm, int height_mm) {
    // The pixel size is fixed at 11 by 8.5 inches, 6600 by 5100 at 600 dpi. Only the millimetres
    // vary, so a test can change the form's scale by itself.
    gdi::Device_Caps caps;
    caps.dpi_x = 600;
    caps.dpi_y = 600;
    caps.width = 6600;
    caps.height = 5100;
    caps.width_mm = width_mm;
    caps.height_mm = height_mm;
    return caps;
}

// Returns the first text that matches in full, or null. The pointer leads into the given vector,
// so that vector must be a named one that outlives the pointer.
const Drawn_Text* find_text(const std::vector<Drawn_Text>& texts, const std::string& text) {
    for (const Drawn_Text& t : texts) {
        if (t.text == text) {
            return &t;
        }
    }
    return nullptr;
}

// A project with one flow and no status or revision set, so a test sets just the values it is
// about.
struct Kit_Fixture {
    Report_Project model;
    Qx3_Process_Flow* flow = nullptr;

    Kit_Fixture() {
        model.project->set_name("Bridge");
        model.project->set_creator("Ann");
        model.project->set_used_at("Assembly hall north, second floor, by the loading bay");
        flow = model.flow("Assemble Frame");
        // The arguments run from seconds up to the year: 09:04:07 on 5 March 2001, as the date and
        // time test below shows.
        flow->set_modified_stamp(Qx_Time_Stamp(7, 4, 9, 5, 3, 2001));
    }
};

TEST(UI_Kit_Form, status_mark_sits_beside_its_label) {
    struct Case {
        int status;
        int mark_y; // -1: no mark
    };
    // Status -1 draws no mark, 0 to 3 have a height of their own, and 7 lands at the same place as
    // 3, so a status past the last label still gets a mark.
    const Case cases[] = {{-1, -1}, {0, 2}, {1, 13}, {2, 23}, {3, 35}, {7, 35}};
    for (const Case& c : cases) {
        Kit_Fixture f;
        f.flow->set_review_status(c.status);
        gdi::Record_Dc dc(device(792, 612)); // a = b = 792 / 279.4 > 1: design is scaled
        UI3_Kit_Form form(dc, f.model.project.get());
        form.add_diagram_details(f.flow);
        form.draw_form(nullptr);
        const auto texts = drawn_texts(dc.metafile());
        const Drawn_Text* mark = find_text(texts, "x");
        if (c.mark_y < 0) {
            EXPECT_EQ(mark, nullptr) << c.status;
            continue;
        }
        ASSERT_NE(mark, nullptr) << c.status;
        // Scale from the design height of 215.9 mm, which is 8.5 inches, to the device: 612 /
        // 215.9 is about 2.835. Status 1 has its mark at 13 * 2.835 = 36.85, and the cast cuts
        // this to 36, so rounding instead would fail.
        const float b = 612.0F / 215.9F;
        EXPECT_EQ(mark->top, static_cast<int>(static_cast<float>(c.mark_y) * b)) << c.status;
    }
}

// A project page has no revision and reports -1; naming a diagram replaces both title and
// revision, and an untouched flow counts as revision 1.
TEST(UI_Kit_Form, page_fields_follow_project_and_diagram) {
    Kit_Fixture f;
    gdi::Record_Dc dc(device(279, 216));
    UI3_Kit_Form form(dc, f.model.project.get());
    form.set_page_project(f.model.project.get());
    EXPECT_EQ(form.title(), "Project:  Bridge");
    EXPECT_EQ(form.revision(), -1);
    form.set_page_diagram(f.flow);
    EXPECT_EQ(form.title(), "Assemble Frame");
    EXPECT_EQ(form.revision(), 1);
    EXPECT_EQ(form.page_stamp(), Qx_Time_Stamp(7, 4, 9, 5, 3, 2001));
    f.flow->set_revision_number(4);
    // The details are added after the number was changed, and the form then has to show 4 and not
    // the 1 it took before.
    form.add_diagram_details(f.flow);
    EXPECT_EQ(form.revision(), 4);
}

// Both spellings, "diagram id" and "diagram_id", are recognised. The words are removed and the
// rest is appended to the title after a run of blanks, while the unrelated fact between them
// leaves no trace.
TEST(UI_Kit_Form, diagram_id_facts_extend_the_title_in_fact_order) {
    Kit_Fixture f;
    {
        Qx_Ref<Qx3_Elab> elab = f.flow->elaboration();
        elab->add_fact(*f.model.keep(f.model.project->create_fact("diagram id A-12")));
        elab->add_fact(*f.model.keep(f.model.project->create_fact("unrelated fact")));
        elab->add_fact(*f.model.keep(f.model.project->create_fact("diagram_id 7")));
    }
    gdi::Record_Dc dc(device(279, 216));
    UI3_Kit_Form form(dc, f.model.project.get());
    form.add_diagram_details(f.flow);
    EXPECT_EQ(form.title(), "Assemble Frame      A-12      7");
}

// An id of 0 after the call shows that looking for diagram id facts did not create an elaboration
// as a side effect, which would change the project merely by printing it.
TEST(UI_Kit_Form, diagram_without_elaboration_keeps_its_title_and_gets_none) {
    Kit_Fixture f;
    gdi::Record_Dc dc(device(279, 216));
    UI3_Kit_Form form(dc, f.model.project.get());
    form.add_diagram_details(f.flow);
    EXPECT_EQ(form.title(), "Assemble Frame");
    EXPECT_EQ(f.flow->elaboration_id(), 0u);
}

TEST(UI_Kit_Form, draws_date_time_and_restores_the_context) {
    Kit_Fixture f;
    gdi::Record_Dc dc(device(279, 216));
    // Taken before the form exists, so that a font selected by the constructor and left in place
    // would be noticed as well.
    const gdi::Font before = dc.font();
    UI3_Kit_Form form(dc, f.model.project.get());
    form.add_diagram_details(f.flow);
    form.draw_form(nullptr);
    EXPECT_EQ(dc.font(), before);
    EXPECT_EQ(dc.map_mode(), gdi::MM_TEXT);
    EXPECT_EQ(dc.save_level(), 0);
    const auto texts = drawn_texts(dc.metafile());
    // The date is written without leading zeros, month first, but the time is padded to two
    // digits.
    ASSERT_NE(find_text(texts, "3/5/2001"), nullptr);
    ASSERT_NE(find_text(texts, "09:04:07"), nullptr);
}

// Golden display lists, reviewed: the form on a smaller printable area (200 x 150 mm) with a
// status mark, a revision, a context text and a used-at text that wraps; and the cover sheet.
TEST(UI_Kit_Form, golden_form_on_a_small_device) {
    // Both sides are smaller than the design: 200 / 279.4 is about 0.72 and 150 / 215.9 about
    // 0.69, so width and height do not shrink by quite the same factor.
    Kit_Fixture f;
    f.flow->set_review_status(1);
    f.flow->set_revision_number(3);
    // Kept in the model because the bare pointer is used again by draw_form at the end.
    Qx_Glossary* context = f.model.keep(f.flow->obtain_context());
    context->replace_text("Frames arrive welded; this flow fits the fork and the bars.");
    gdi::Record_Dc dc(device(200, 150));
    UI3_Kit_Form form(dc, f.model.project.get());
    form.add_diagram_details(f.flow);
    form.set_page_number(12);
    form.draw_form(context);
    EXPECT_EQ(describe_page(dc.metafile()), golden("kit_form_small.txt"));
}

TEST(UI_Kit1_Cover, golden_cover_sheet) {
    gdi::Record_Dc dc(device(279, 216));
    UI_Kit1_Cover cover(dc);
    cover.draw();
    EXPECT_EQ(describe_page(dc.metafile()), golden("kit_cover.txt"));
    // Level 0 means that each saved state of the context was restored, so drawing the cover leaves
    // nothing behind for the next page.
    EXPECT_EQ(dc.save_level(), 0);
}

} // namespace
