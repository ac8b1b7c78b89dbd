#pragma once

#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Ref.h"

#include <string>
#include <string_view>

// A referent: a box in a diagram that points at another component. Record, after the
// linkable's 214 bytes: locator 214/51, u32 type 265, attached element 269, referenced
// element 273 (fixed part 277); tail: the linkable's.
class Qx3_Referent : public Qx3_Linkable {
public:
    static constexpr std::string_view type_name = "Qx3_Referent";
    static constexpr std::size_t referent_fixed_size = 277;
    static constexpr std::int32_t goto_type = 1;

    Qx3_Referent(Qx_Project* project, std::uint32_t id);
    ~Qx3_Referent() override;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;
    Qx_Ref<Qx3_Diagram> diagram() const override;

    void place(Qx3_Diagram& diagram, Qx_Component* referenced, std::int32_t type);
    std::string type_name_text() const;
    // "Goto" or the element's kind, " / " and its name; for a process use also " / ", the
    // process number, "." and the use number.
    std::string label_for(const Qx_Component& element) const;
    // Attaches to a process use, junction or link (moving into its diagram); kind_not_handled
    // when the referent has links or is attached already; a Goto referent attaches nowhere
    // (no_error).
    Qx_Status attach_to(Qx_Component& element);
    bool has_links() const;
    // Not attached, without links and not a Goto referent.
    bool can_attach() const {
        return attached_element_id_ == 0 && !has_links() && referent_type_ != goto_type;
    }
    // Lets go of the element it is attached to (both sides marked).
    void detach();

    std::int32_t referent_type() const { return referent_type_; }
    std::uint32_t attached_element_id() const { return attached_element_id_; }
    void set_attached_element_id(std::uint32_t id) { attached_element_id_ = id; }
    // Forgets the element it is attached to, which is going away, and is marked modified;
    // that element's list is left as it is.
    void forget_attached_element();
    std::uint32_t referenced_element_id() const { return referenced_element_id_; }
    void set_referenced_element_id(std::uint32_t id) { referenced_element_id_ = id; }
    const std::string& locator() const { return locator_; }
    // The record keeps 50 characters of it.
    void set_locator(std::string_view text) { locator_ = std::string(text.substr(0, 50)); }

private:
    struct Fixed_Fields;

    std::string locator_;
    std::int32_t referent_type_ = 1;
    std::uint32_t attached_element_id_ = 0;
    std::uint32_t referenced_element_id_ = 0;
};

class Qx_Message;
template <class T> class W_TList;

// One usage line per referent: "Destination of a referent in " and its diagram's text.
void referent_usage_messages(const Qx_TList<Qx3_Referent>& referents,
                             W_TList<Qx_Message>& messages);

namespace qx3 {

// Every referent of ids that loads forgets the element it was attached to and is marked
// modified; the referents stay in their diagram.
void release_attached_referents(Qx3_Project& project, const Id_Array& ids);

// Moves the last id to the front; answers the id now last, or 0 (nothing moved) with fewer
// than two ids.
std::uint32_t rotate_ids(Id_Array& ids);

} // namespace qx3
