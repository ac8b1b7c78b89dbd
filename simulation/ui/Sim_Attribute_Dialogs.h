#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Attribute_Dialogs_Ids.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Process_Flow;
class Qx3_Project;
class Sim_Attribute;
class Sim_Entity;

// "Entity Attributes" (dialog 558): the attribute list of one entity, kept in alias order
// (case ignored). Every change acts on the entity at once; Done only closes. The entity is the
// caller's, which stores it.
class Set_Attributes_Dialog : public TDialog {
public:
    static constexpr int kResourceId = set_attributes_ids::kResourceId;
    static constexpr int kFixedId = set_attributes_ids::kFixedId;
    static constexpr int kVariableId = set_attributes_ids::kVariableId;
    static constexpr int kListId = set_attributes_ids::kListId;
    static constexpr int kNameId = set_attributes_ids::kNameId;
    static constexpr int kTypeId = set_attributes_ids::kTypeId;
    static constexpr int kValueId = set_attributes_ids::kValueId;
    static constexpr int kNewId = set_attributes_ids::kNewId;
    static constexpr int kUpdateId = set_attributes_ids::kUpdateId;
    static constexpr int kDeleteId = set_attributes_ids::kDeleteId;
    static constexpr int value_limit = 80;
    static constexpr unsigned kHelpContext = 2239;

    Set_Attributes_Dialog(Sim_Entity& entity, Qx3_Project& project, TWindow* parent);

    bool EvInitDialog() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }
    // The list line of an attribute.
    std::string line_text(const Sim_Attribute& attribute) const;

private:
    enum class Build_Error { none, empty_field, conflict, invalid_value };

    void fill_list();
    void show_attribute(const Sim_Attribute& attribute);
    void selection_changed();
    // A new attribute from the fields, or null after its message.
    std::unique_ptr<Sim_Attribute> build_attribute();
    // Inserts an attribute of the entity's list before the first whose alias does not sort
    // lower; answers its position.
    int insert_in_order(std::unique_ptr<Sim_Attribute> attribute);
    // False, after the message, when no value type is chosen (a String attribute shown for a
    // WITNESS 6.1 target has no entry).
    bool value_type_chosen();
    void new_attribute();
    void update_attribute();
    void delete_attribute();
    void kind_clicked(std::int32_t kind);
    bool checked(int id) const;
    void set_checked(int id, bool on);

    Sim_Entity& entity_;
    Qx3_Project& project_;
    Dialog_Char_Widths widths_;
};

// "Set Entity Attribute Value" (dialog 559): the values the Variable attributes of the
// entities used by a process take there, at its beginning or end. Set changes the caller's
// entities at once; OK writes every one listed into the project, Cancel writes nothing.
class Set_Attribute_Values_Dialog : public TDialog {
public:
    static constexpr int kResourceId = set_attribute_values_ids::kResourceId;
    static constexpr int kEntitiesId = set_attribute_values_ids::kEntitiesId;
    static constexpr int kAttributesId = set_attribute_values_ids::kAttributesId;
    static constexpr int kSettingsId = set_attribute_values_ids::kSettingsId;
    static constexpr int kBeginningId = set_attribute_values_ids::kBeginningId;
    static constexpr int kEndId = set_attribute_values_ids::kEndId;
    static constexpr int kValueId = set_attribute_values_ids::kValueId;
    static constexpr int kSetId = set_attribute_values_ids::kSetId;
    static constexpr int value_limit = 256;
    static constexpr std::size_t value_read_limit = 255;
    static constexpr unsigned kHelpContext = 2240;

    // entities: the caller's; only those whose first attribute is Variable are listed. flow:
    // the process's flow for the Name check; may be null.
    Set_Attribute_Values_Dialog(W_TList<Sim_Entity>& entities, Qx3_Process_Flow* flow,
                                Qx3_Project& project, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }
    int listed_count() const { return entities_.count(); }
    // The settings line of an attribute of an entity.
    std::string settings_line(const Sim_Entity& entity, const Sim_Attribute& attribute) const;

private:
    Sim_Entity* selected_entity() const;
    Sim_Attribute* selected_attribute() const;
    void show_entity(Sim_Entity& entity);
    void fill_settings(const Sim_Entity& entity);
    void attribute_changed();
    void set_value();

    W_TList<Sim_Entity> entities_{false};
    Qx3_Process_Flow* flow_;
    Qx3_Project& project_;
    Dialog_Char_Widths widths_;
};
