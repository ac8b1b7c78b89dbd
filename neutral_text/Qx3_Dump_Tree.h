#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Qx3_Diagram;
template <class T> class Qx_TList;

// The diagram hierarchy as the writers walk it. A diagram's decompositions hang on its
// occurrences (process occurrences of a flow, state occurrences of an OSTN); the walk takes
// the occurrences in the order the diagram stores them and each occurrence's decompositions in
// its own order (a flow's objective view first). A diagram met twice (a damaged file) is
// written once: the walk never enters a diagram it has already listed.
namespace qx3_dump {

// A new owning list of every diagram below diagram, depth first, each diagram followed by
// those below it; process flows below a flow, OSTNs below an OSTN. With parent_use_ids (the
// ascending ids of every occurrence that some diagram decomposes) only those occurrences are
// loaded to find their decompositions.
std::unique_ptr<Qx_TList<Qx3_Diagram>>
diagrams_below(Qx3_Diagram& diagram, const std::vector<std::uint32_t>* parent_use_ids = nullptr);

} // namespace qx3_dump
