#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Qx3.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Qx_Job_Status;
class Qx_Op_Toolkit;
class Qx_Pool_Item;
class Qx3_Elab;
class Qx3_Import_Info;
class Qx3_Object;
class Qx3_Project;
class Qx3_Uob_Use;

// Reads the clipboard text of a copied process occurrence's simulation objects (an "Object
// Pool" and an "Object Occurrence List") onto another process occurrence, of this project or
// of another one. The pasted objects are found by number, then by exact name, else made; the
// target's elaboration is emptied and filled with the pasted occurrences.
//
// An object's own "@Simulation Information" is replaced only by the text of the entry of that
// name, and only when its simulation kind already equals the pasted kind or the user allowed
// the change: the first Yes to the question lets every later object of the paste change
// without asking again; after a No the question comes again for the next object whose kind
// differs. Objects left as they were keep their text untouched.
//
// Ids inside pasted simulation texts become the ids of the components the paste tied them to.
// When every pasted object is the project's own object of that id (a paste within the
// project), an element id that names a component of this project stays; otherwise an id the
// paste cannot resolve becomes 0.
class Qx3_Paste_Sim_Info : public Qx3_Import_Qx3 {
public:
    // target and toolkit stay the caller's and must outlive the reader.
    Qx3_Paste_Sim_Info(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                       Qx3_Import_Info& session, Qx3_Uob_Use& target, Qx_Op_Toolkit& toolkit);
    ~Qx3_Paste_Sim_Info() override;

    int read() override;

    // String-table ids of the overwrite question's text and caption.
    static constexpr unsigned question_text = 30924;
    static constexpr unsigned question_caption = 30925;

protected:
    void read_section() override;

private:
    // One "Property" entry of a property list: its name and, when it has one, its value text.
    struct Property_Entry {
        bool numbered = false;
        std::string name;
        std::optional<std::string> text;
    };

    void read_paste_object_pool();
    void read_paste_object_keys(Qx_Pool_Item& item, std::string_view keyword);
    // Whether the object's simulation information may be replaced, at a line whose value is
    // a kind word (asking the user when the kinds differ); nothing for any other value.
    std::optional<bool> paste_object_kind(Qx3_Object& object);
    // The text of the list's "@Simulation Information" entry, when it has one.
    std::optional<std::string> read_sim_property_list();
    Property_Entry read_property_entry();
    // Takes over the reference on elaboration (may be null: nothing is read).
    void read_paste_elaboration(Qx_Ref<Qx3_Elab>&& held);
    void read_target_occurrences();
    void remap_pasted_references();
    std::uint32_t remap_pasted_id(std::uint32_t old_id);

    Qx3_Uob_Use& target_;
    Qx_Op_Toolkit& toolkit_;
    // The simulation text of the object being read, until it is applied or the object ends.
    std::optional<std::string> pasted_text_;
    std::int32_t asked_ = 0;
    std::int32_t overwrite_ = 0;
    // Objects whose simulation information the paste replaced.
    std::vector<std::uint32_t> overwritten_;
    // The project's last id before the paste, and whether every pasted object so far was the
    // project's own object of the number the text gave it.
    std::uint32_t last_id_before_ = 0;
    bool within_project_ = true;
    bool met_object_ = false;
};
