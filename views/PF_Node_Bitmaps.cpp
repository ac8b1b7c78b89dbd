/*
 * Loads the outline's three pictures by number and picks one for each node, or null when there is
 * nothing to draw.
 */
#include "views/PF_Node_Bitmaps.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Indented_Node.h"
#include "resources/Res_Paths.h"

#include <string>

namespace {

gdi::Bitmap load_bitmap(int id) {
    return gdi::Bitmap::load(res_folder() + "/bitmaps/" + std::to_string(id) + ".bmp");
}

const gdi::Bitmap* unless_null(const gdi::Bitmap& bitmap) {
    // The pointer leads into a member of PF_Node_Bitmaps, so it is valid only as long as that
    // object.
    return bitmap.is_null() ? nullptr : &bitmap;
}

} // namespace

PF_Node_Bitmaps::PF_Node_Bitmaps()
    : flow_(load_bitmap(flow_bitmap)), leaf_use_(load_bitmap(leaf_use_bitmap)),
      parent_use_(load_bitmap(parent_use_bitmap)) {}

const gdi::Bitmap* PF_Node_Bitmaps::bitmap_for(Qx_Indented_Node& node) {
    const Qx_Component* component = node.component();
    if (component == nullptr) {
        return nullptr;
    }
    // Tested before the children, so a flow keeps its own picture whether or not it has any.
    if (is_element<Qx3_Process_Flow>(component)) {
        return unless_null(flow_);
    }
    return unless_null(node.has_children() ? parent_use_ : leaf_use_);
}
