// Ferrowind's forms as laid out by position: every label shows its whole text where the
// form puts it. Each form keeps a picture.
#include "platform/ui/TDialog.h"
#include "resources/bridge/Fw_Forms.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <filesystem>

namespace {

TEST(Fw_Form_Looks, NoLabelIsCutOrCovered) {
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
            auto* label = qobject_cast<QLabel*>(control->widget());
            if (label == nullptr || label->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(label->text().toStdString());
            const QRect place = label->geometry();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(place.width()), place.height()) << "cut below";
            } else {
                EXPECT_GE(place.width(), label->sizeHint().width()) << "cut at the end";
            }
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

} // namespace
