#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Ref.h"

#include <memory>

class Qx_List;
class Qx3_Link;
class Qx3_Referent;

// What process flows and OSTNs share. Record, after the named component's 284 bytes: u32
// review status 284, purpose 288, viewpoint 292, context 296, elaboration 300, parent use 304,
// plug exit 308, number 312, revision 316, counts of referents, links, referring referents
// 320, 324, 328 (fixed part 332). Tail: the information tail, referent ids, link ids,
// referring referent ids, then the subclass's arrays.
class Qx3_Diagram : public Qx_Named_Component,
                    public Qx3_Comp_Mixin,
                    public Qx3_Refed_By_Mixin,
                    public Qx3_Elab_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Diagram";
    static constexpr std::size_t diagram_fixed_size = 332;

    Qx3_Diagram(Qx_Project* project, std::uint32_t id);
    ~Qx3_Diagram() override;

    using Qx3_Comp_Mixin::project;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    void* as_class(std::string_view name) override;
    std::string kind_and_name() const override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;

    // The use this diagram decomposes, with one reference, or null.
    virtual Qx_Ref<Qx3_Linkable> parent_use() const = 0;
    // A new owning list of every element placed in the diagram.
    virtual std::unique_ptr<Qx_List> linkables(bool sorted) const = 0;
    virtual std::unique_ptr<Qx_TList<Qx3_Link>> links() const = 0;
    virtual int element_count() const { return referent_count(); }

    void init_names(const char* name);
    void set_revision_number(std::uint32_t value);
    void set_review_status(std::int32_t value);
    // "Working", "Draft", "Recommended" or "Publication" for status 0 to 3; null otherwise.
    const char* review_status_text() const;
    Qx_Ref<Qx3_Elab> elaboration();
    std::unique_ptr<Qx_TList<Qx3_Referent>> referents() const;
    int referent_count() const { return referent_ids_.used(); }
    void move_referents_to(Qx3_Diagram& other);
    // Hands this diagram's elaboration contents and Purpose, Context and Viewpoint texts to
    // other where it has none, then its notes, sources, description and property uses.
    void pass_extras_to(Qx3_Diagram& other);
    // Deletes every linkable of ids through the project, then empties ids.
    void delete_placed_elements(Id_Array& ids);

    // The Purpose, Viewpoint and Context texts with one reference, made when missing.
    Qx_Ref<Qx_Glossary> obtain_purpose() { return obtain_glossary(purpose_id_); }
    Qx_Ref<Qx_Glossary> obtain_viewpoint() { return obtain_glossary(viewpoint_id_); }
    Qx_Ref<Qx_Glossary> obtain_context() { return obtain_glossary(context_id_); }
    std::uint32_t purpose_id() const { return purpose_id_; }
    std::uint32_t viewpoint_id() const { return viewpoint_id_; }
    std::uint32_t context_id() const { return context_id_; }
    std::uint32_t parent_use_id() const { return parent_use_id_; }
    void set_parent_use_id(std::uint32_t id) { parent_use_id_ = id; }
    std::uint32_t plug_exit_id() const { return plug_exit_id_; }
    void set_plug_exit_id(std::uint32_t id) { plug_exit_id_ = id; }
    // Plugs the exit into the element of id, the diagram marked modified.
    void replug_exit(std::uint32_t id);
    std::int32_t number() const { return number_; }
    void set_number(std::int32_t number) { number_ = number; }
    std::uint32_t revision_number() const { return revision_number_; }
    std::int32_t review_status() const { return review_status_; }
    Id_Array& referent_ids() { return referent_ids_; }
    const Id_Array& referent_ids() const { return referent_ids_; }
    Id_Array& link_ids() { return link_ids_; }
    const Id_Array& link_ids() const { return link_ids_; }

private:
    struct Fixed_Fields;

    std::uint32_t purpose_id_ = 0;
    std::uint32_t viewpoint_id_ = 0;
    std::uint32_t context_id_ = 0;
    std::uint32_t parent_use_id_ = 0;
    std::uint32_t plug_exit_id_ = 0;
    std::int32_t number_ = 0;
    std::uint32_t revision_number_ = 1;
    std::int32_t review_status_ = 0;
    Id_Array referent_ids_{20, 20, 0};
    Id_Array link_ids_{100, 100, 0};
};
