#pragma once

#include "model/Qx_Ref.h"
#include "views/UI3_Box.h"

#include <cstdint>
#include <vector>

class Qx3_Junction;
class Qx3_Referent;
class Qx3_Routed_Ref;
class Qx3_State_Use;

// The boxes that change the shape, text or size rules of UI3_Box: junctions, state uses,
// referents and referents drawn beside the element or link they are attached to.

// A junction: the type glyph above its number, a bar at the left (and the right when
// synchronous) and a marker on the fan side. Without a display record it is two thirds of
// the standard box, centred in its whole cell.
class UI3_Junction : public UI3_Box {
public:
    UI3_Junction(Qx3_Routable& routed, Diagram3_Display& display);
    ~UI3_Junction() override;

    void compute_frame() override;
    void paint_body() override;
    void label_rect() override;
    bool outline_segments(std::vector<Outline_Segment>& segments) const override;
    void preferred_size(int& width, int& height) override;
    void draw_outline() override;
    void fit_to_cell() override;
    gdi::Rect text_area() const override;

    Qx3_Junction* junction() const { return junction_.get(); }

private:
    Qx_Ref<Qx3_Junction> junction_;
};

// A state use of an OSTN: an ellipse, with a black crescent when it is decomposed.
class UI3_State : public UI3_Box {
public:
    UI3_State(Qx3_Routable& routed, Diagram3_Display& display);
    ~UI3_State() override;

    void paint_body() override;
    void label_rect() override;
    bool outline_segments(std::vector<Outline_Segment>& segments) const override;
    void preferred_size(int& width, int& height) override;
    std::uint32_t decomposition_id() const override;
    void draw_outline() override;
    gdi::Rect text_area() const override;

private:
    Qx_Ref<Qx3_State_Use> state_use_;
};

// A referent: a box with its locator in a bottom band and the bars of a call.
class UI3_Referent : public UI3_Box {
public:
    UI3_Referent(Qx3_Routable& routed, Diagram3_Display& display);
    ~UI3_Referent() override;

    void text_lines(std::vector<Text_Info_Type>& lines) override;
    void paint_body() override;
    void label_rect() override;
    bool outline_segments(std::vector<Outline_Segment>& segments) const override;
    void preferred_size(int& width, int& height) override;
    gdi::Rect text_area() const override;

    Qx3_Referent* referent() const { return referent_.get(); }

private:
    Qx_Ref<Qx3_Referent> referent_;
    // The element the referent names, held while the drawable lives: the name is read from it
    // at every layout, and a release to no reference would read it from the store each time.
    Qx_Ref<Qx_Component> referenced_;
};

// A referent attached to a box or a link, drawn beside it: a connector from its middle to the
// target's top (not in presentation mode), and a second outline behind it when several
// referents share the target.
class UI3_Attached_Ref : public UI3_Referent {
public:
    // target is a drawable of the same display and outlives this one.
    UI3_Attached_Ref(Qx3_Routed_Ref& routed, UI3_Named_Drawable& target, Diagram3_Display& display);
    ~UI3_Attached_Ref() override;

    void paint() override;
    void erase() override;
    void compute_frame() override;

    // How many referents the attached element carries; 0 when it cannot be loaded, and for a
    // transition arc unless OSTN referents are stacked.
    int stack_count() const;
    UI3_Named_Drawable& target() const { return target_; }
    bool below_target() const { return below_target_ != 0; }

private:
    void stack_marker_path(std::vector<gdi::Point>& points) const;

    UI3_Named_Drawable& target_;
    std::uint8_t below_target_ = 0;
};
