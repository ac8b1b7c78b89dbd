// Ferrowind's forms as laid out by position: every label shows its whole text where the
// form puts it. Each form keeps a picture.
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "resources/bridge/Fw_Forms.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace {

// Each form is built from its template and shown, and its controls are walked for labels with
// text. Each label is measured against its own place first and then against its sibling widgets.
// The traces name the form id and the label's text, so a failure deep in the loops can be placed.
TEST(Fw_Form_Looks, NoLabelIsCutOrCovered) {
    // Saving a picture does not create its folder, so without this step the save check below would
    // fail.
    std::filesystem::create_directories("screenshots");
    for (const int id :
         {fw_form::idef3_to_project, fw_form::project_to_idef3, fw_form::options, fw_form::splash,
          fw_form::about, fw_form::chooser, fw_form::db_file_append, fw_form::db_merge}) {
        SCOPED_TRACE(id);
        const Res_Dialog* form_template = find_fw_form(id);
        ASSERT_NE(form_template, nullptr);
        TDialog form(nullptr, *form_template);
        ASSERT_TRUE(form.Create());
        form.widget()->show();
        for (const auto& control : form.controls()) {
            // The cast gives null for a control that is no label. An empty label has no text to
            // cut and is skipped as well.
            auto* label = qobject_cast<QLabel*>(control->widget());
            if (label == nullptr || label->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(label->text().toStdString());
            const QRect place = label->geometry();
            // A wrapping label grows downwards, so the height its text needs at the given width is
            // what counts. A label on one line grows sideways, so its wanted width is compared
            // instead.
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(place.width()), place.height()) << "cut below";
            } else {
                EXPECT_GE(place.width(), label->sizeHint().width()) << "cut at the end";
            }
            // Only siblings are compared, because geometry is relative to the parent. A label
            // spanning x 10 to 59 passes with a neighbour starting at 59, an overlap one pixel
            // wide, and fails with one starting at 58. Rectangles that do not meet give a width of
            // 0.
            for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly)) {
                // Places rounded from twips may touch by a pixel.
                if (other != label && !other->isHidden() &&
                    other->geometry().intersected(place).width() > 1) {
                    ADD_FAILURE() << "covered by control " << other->objectName().toStdString();
                }
            }
        }
        EXPECT_TRUE(form.widget()->grab().save(QString("screenshots/form-%1.png").arg(id)));
        form.widget()->hide();
    }
}

// A label names the field beside it: its text stands on the field's line, the two centres
// at most a pixel apart.
TEST(Fw_Form_Looks, LabelsStandOnTheLineOfTheirFields) {
    for (const int id : {fw_form::idef3_to_project, fw_form::project_to_idef3}) {
        SCOPED_TRACE(id);
        TDialog form(nullptr, *find_fw_form(id));
        ASSERT_TRUE(form.Create());
        form.widget()->show();
        int pairs = 0;
        for (const auto& control : form.controls()) {
            auto* label = qobject_cast<QLabel*>(control->widget());
            if (label == nullptr || label->text().isEmpty() || label->wordWrap()) {
                continue;
            }
            const QRect place = label->geometry();
            const QWidget* field = nullptr;
            for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly)) {
                const QRect g = other->geometry();
                const bool is_field = other->inherits("QLineEdit") || other->inherits("QComboBox");
                // The field is the leftmost line edit or combo box starting right of the label's
                // left edge, within 8 pixels above or below it. That band is wider than the
                // tolerance checked later, so a field set too low is still paired and reported
                // instead of being passed over.
                if (is_field && g.left() > place.left() && g.top() < place.bottom() + 8 &&
                    g.bottom() > place.top() - 8 &&
                    (field == nullptr || g.left() < field->geometry().left())) {
                    field = other;
                }
            }
            if (field == nullptr) {
                continue;
            }
            ++pairs;
            // With a label from 100 to 115 the centre is 107, and a field from 98 to 118 has 108,
            // which still passes.
            const int label_centre = (place.top() + place.bottom()) / 2;
            const int field_centre = (field->geometry().top() + field->geometry().bottom()) / 2;
            EXPECT_LE(std::abs(label_centre - field_centre), 1) << label->text().toStdString();
        }
        // Without this count a form whose labels found no fields would pass with nothing compared.
        EXPECT_GE(pairs, 2);
        EXPECT_TRUE(form.widget()->grab().save(QString("screenshots/form-aligned-%1.png").arg(id)));
        form.widget()->hide();
    }
}

// The chooser's separating line is a line: it runs where the form draws it, above the
// buttons, covering none of them and staying inside the window.
TEST(Fw_Form_Looks, ChooserSeparatorIsALineAboveTheButtons) {
    TDialog form(nullptr, *find_fw_form(fw_form::chooser));
    ASSERT_TRUE(form.Create());
    form.widget()->show();
    const QRect line = form.control(fw_form::choice::Line1)->widget()->geometry();
    EXPECT_LE(line.height(), 2);
    EXPECT_LE(line.bottom(), form.widget()->height());
    for (const int id : {fw_form::choice::Command1, fw_form::choice::Command2}) {
        const QRect button = form.control(id)->widget()->geometry();
        EXPECT_FALSE(line.intersects(button)) << id;
        // The intersection check alone would accept a line drawn below or beside the buttons.
        EXPECT_LT(line.bottom(), button.top()) << id;
    }
    form.widget()->hide();
}

} // namespace
