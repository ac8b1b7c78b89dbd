#pragma once

struct Qx3_Vs_Diagram;
struct Qx3_Vs_Doc;
struct Vs_Page_Work;

namespace visio {
class Shapes;
} // namespace visio

// The resolution passes of the drawing reader, matched by element numbers (0 is an unresolved
// end or target). Per page, after the record passes and in this order: connector ends, junction
// kinds, referent targets, implicit fan junctions; after the last page, the two document-wide
// passes over process-flow referents. Only the connector and junction passes ask the drawing
// program anything; a failed call ends that pass for the page and the others still run.
// Records appended here grow the arrays; nothing is written past an end.

// Each link's to and from end: the element record whose shape the connect glues to. A
// connector glued at fewer or more than two ends keeps both ends 0. A connector that starts at
// a referent other than a GoTo referent is an attachment line, and the referent is attached
// to the element at its other end. Answers the automation status.
[[nodiscard]] int resolve_connector_ends(visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                                         const Vs_Page_Work& work);
// Each junction's kind from the work list, and fan_out 1 when more than one link (attachment
// lines included) leaves it.
[[nodiscard]] int set_junction_kinds(visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                                     const Vs_Page_Work& work);
// Each referent's target among the page's process uses, then junctions (the later match wins),
// by a case-sensitive substring test of the target name (without the use number of a use's
// label) in the element's non-empty text; an unresolved process referent takes a new number;
// attached_to from the last link leaving it. Only referents whose label names a use, or names
// no kind of target, are resolved so: a label of a process, object, note or diagram names that
// item, whatever element text holds its name.
void resolve_referent_targets(Qx3_Vs_Diagram& page);
// A process use with more than one outgoing (or incoming) link, attachment lines not counted,
// gets a fan-out (fan-in) junction: the links, attachment lines included, move to it and a new
// link joins it to the use. The fan-out junction comes first.
void add_fan_junctions(Qx3_Vs_Diagram& page);
// The referents that name a diagram ("Process Flow" and "OSTN" labels, GoTo labels naming no
// use) resolve to the first page of the document whose name is their target name; else, still
// unresolved, to their own page when their non-empty target name contains its name.
void match_process_flow_referents(Qx3_Vs_Doc& doc);
// Process-flow referents still unresolved take the next number of the last page, which no
// page's element or page number reaches.
void number_process_flow_referents(Qx3_Vs_Doc& doc);

// The shape-index searches: the position in the page's work list of that category whose shape
// index equals shape_index, among the category's first count records; -1 when none.
int find_uob_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index);
int find_state_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index);
int find_junction_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index);
int find_referent_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index);
int find_link_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index);
