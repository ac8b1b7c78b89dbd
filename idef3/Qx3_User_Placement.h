#pragma once

class Qx3_Router;

// Completing the user placements (user row and column, -1 when automatic) of a diagram's
// elements from a routed layout, before a diagram is drawn from user placements.

// True when a routed element or referent has a component without a user row or column.
bool router_has_unplaced_elements(const Qx3_Router& router);
// Every routed element, then every routed referent, with a component takes its routed cell
// as its user placement (existing placements are overwritten); each is marked modified.
void router_store_placements(const Qx3_Router& router);
// Every component without both a user row and a user column goes into one new row below all
// placed ones (row 1 when none is below row 0), side by side from column 0 in routing order;
// a component with only one of the two values set loses it.
void router_place_unplaced_in_new_row(const Qx3_Router& router);
// True when a routed element stands for no component: a decomposition shown in place.
bool router_has_inplace_decompositions(const Qx3_Router& router);
