#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstdint>
#include <string_view>

class Qx_Component;
class Qx_Text_Source;
class Qx3_Diagram;
class Qx3_Import_Context;
class Qx3_Linkable;
class Qx3_Referent;
class Qx3_Text_Element_Numbers;
class Qx3_Text_Pool_Reader;
class Qx3_UOB;
class Qx3_Uob_Use;

// The "Referent List" of a diagram: each referent with its type, the element or diagram it
// refers to (a diagram named ahead of its own block is made at once) and the element it is
// attached to, which may come later in the same block and is then attached when the block ends.
class Qx3_Text_Referent_Reader {
public:
    Qx3_Text_Referent_Reader(const Qx3_Text_Section& section, Qx3_Text_Pool_Reader& pools,
                             Qx3_Text_Element_Numbers& numbers)
        : text_(section.text), cx_(section.cx), pools_(pools), numbers_(numbers) {}

    void read_referent_list(Qx3_Diagram& diagram);
    // Attaches the referents of the block just read to the elements they name.
    void attach_pending_referents();
    // A new diagram block starts with no referent waiting for its element.
    void forget_pending_attachments() { pending_attachments_.clear(); }

private:
    std::int32_t referent_type_value();
    void read_referent(Qx3_Diagram& diagram, std::int32_t number);
    // The process's first occurrence in diagram, made when there is none; null for an OSTN.
    Qx_Ref<Qx3_Uob_Use> goto_target_use(Qx3_Diagram& diagram, Qx3_UOB& process);
    void read_referent_keys(Qx3_Referent& referent);
    // Each answers a handle, empty for none.
    Qx_Ref<Qx_Component> find_referenced_element();
    Qx_Ref<Qx3_Linkable> load_numbered_element(std::int32_t number, std::string_view class_name);
    Qx_Ref<Qx3_Diagram> find_or_make_diagram(std::int32_t number, bool ostn);

    Qx_Text_Source& text_;
    Qx3_Import_Context& cx_;
    Qx3_Text_Pool_Reader& pools_;
    Qx3_Text_Element_Numbers& numbers_;
    // (referent id, number of the element it is attached to) of the diagram being read.
    W_TList<Qx_Import_XRef> pending_attachments_{true};
};
