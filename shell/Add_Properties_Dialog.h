#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Add_Properties_Dialog_Ids.h"

#include <string>
#include <vector>

class Qx_Project;
class Qx_Property;
class Qx_Property_Mixin;
class Qx_Property_Use;

// The property-occurrence editor of a component (262): one line per occurrence that is not
// hidden, named after its pool property (or after itself when it has none), sorted by that
// name. Add attaches properties picked from the pool (one occurrence each; properties already
// listed are skipped), Remove deletes the selected occurrence (the property stays in its
// pool), Edit opens the occurrence in the property editor.
//
// Each line is one row holding its property and its occurrence together, so Remove and Edit
// always reach the occurrence shown on the line.
class Add_Properties_Dialog : public TDialog {
public:
    static constexpr int kResourceId = add_properties_ids::kResourceId;
    static constexpr int kLabelId = add_properties_ids::kLabelId;
    static constexpr int kListId = add_properties_ids::kListId;
    static constexpr int kAddId = add_properties_ids::kAddId;
    static constexpr int kEditId = add_properties_ids::kEditId;
    static constexpr int kRemoveId = add_properties_ids::kRemoveId;
    static constexpr int kDoneId = add_properties_ids::kDoneId;
    static constexpr int kHelpId = add_properties_ids::kHelpId;
    static constexpr unsigned kHelpContext = 413;

    struct Row {
        Qx_Ref<Qx_Property> property; // empty for an occurrence without a pool property
        Qx_Ref<Qx_Property_Use> use;
        std::string line_text() const;
    };

    Add_Properties_Dialog(Qx_Property_Mixin& mixin, TWindow* parent);
    ~Add_Properties_Dialog() override;

    bool EvInitDialog() override;
    void CmAdd();
    void CmEdit();
    void CmRemove();
    void update_buttons();

    const std::vector<Row>& rows() const { return rows_; }

private:
    // The place after the rows whose text orders before text.
    std::size_t sorted_place(const std::string& text) const;

    Qx_Property_Mixin& mixin_;
    Qx_Project& project_;
    std::vector<Row> rows_;
};
