#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/XML_Generation_Dialog_Ids.h"

class UI3_XML_Options;

// "Generate XML Options" (642) over the XML options record: the target folder and the
// document's name, shown with ".xml". OK checks both fields, showing one "Warning" box for
// each empty one, and stays open when one was empty; otherwise it stores the folder and the
// name (a trailing ".xml", exact case, taken off) and ends with OK. Cancel leaves the record as
// it was; a folder chooser closed without a choice leaves the field as it was.
class XML_Generation_Dialog : public TDialog {
public:
    static constexpr int kResourceId = xml_generation_ids::kResourceId;
    static constexpr int kTargetPathId = xml_generation_ids::kTargetPathId;
    static constexpr int kBrowseFolderId = xml_generation_ids::kBrowseFolderId;
    static constexpr int kFileNameId = xml_generation_ids::kFileNameId;
    static constexpr unsigned kHelpContext = 2262;
    static constexpr int kPathLimit = 255;
    static constexpr int kNameLimit = 50;

    XML_Generation_Dialog(TWindow* parent, UI3_XML_Options& options);

    bool EvInitDialog() override;
    void CmOk() override;
    void browse_target_folder();

    // The document's base name of what the file field holds: the text before a last ".xml"
    // that ends it, else the whole text.
    static std::string base_name_of(const std::string& field);

private:
    UI3_XML_Options& options_;
};
