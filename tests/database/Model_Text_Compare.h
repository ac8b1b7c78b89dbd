#pragma once

#include <string>

class Qx3_Project;

// The judge of a database round trip: both projects are written as neutral text by the text
// writer, which neither the database writer nor its reader uses, and the two texts compared
// after normalising only what a database import renumbers or restamps, or does not carry:
// - component ids (each text's ids are renamed by their first appearance, so the two must be
//   the same one-to-one relabelling) and date stamps;
// - the numbers the import draws anew (the "ID" lines outside process occurrences, and
//   junction labels "J<n>");
// - the order of the blocks of the pools and of the element lists of a diagram, which the
//   import makes in the order of the rows;
// - blank space around lines;
// - the hidden records no table holds: "@Simulation Information", "@Simulation Defaults" and
//   "@ABC Data" entries; and display records that are not enabled (the export writes the
//   defaults of every element, which the import keeps as such records);
// - the order of attached files, which the import puts each in front of the ones before.
namespace model_text {

// The project as neutral text, lines ended with CR LF.
std::string of(Qx3_Project& project);

// Empty when the two texts are the same model; otherwise the first difference with its place.
std::string difference(const std::string& before, const std::string& after);

// The same judgement with the numbers and every list's order kept (junction labels, "ID" lines,
// the order of diagrams and of the elements in each diagram); only the blocks of the pools are
// still sorted, since the import makes pool items in the order it meets them.
std::string ordered_difference(const std::string& before, const std::string& after);

} // namespace model_text
