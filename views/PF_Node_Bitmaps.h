#pragma once

#include "platform/gdi/Bitmap.h"
#include "views/UI_Node_Drawer.h"

// The pictures of the process-flow outline: a flow, a process use with decompositions below
// it and one without. Read from the program's resources once, at construction; a picture
// that cannot be read is simply not drawn.
class PF_Node_Bitmaps : public UI_Node_Bitmaps {
public:
    static constexpr int flow_bitmap = 1059;
    static constexpr int parent_use_bitmap = 1060;
    static constexpr int leaf_use_bitmap = 1071;

    PF_Node_Bitmaps();

    const gdi::Bitmap* bitmap_for(Qx_Indented_Node& node) override;

private:
    gdi::Bitmap flow_;
    gdi::Bitmap leaf_use_;
    gdi::Bitmap parent_use_;
};
