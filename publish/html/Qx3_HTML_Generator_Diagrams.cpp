// The diagram side of the site: the diagram entries of the index trees, the JavaScript tree,
// the diagram and element pages and the HTML Help project. A site without them is complete
// in itself (summary, pool lists and pool-item pages); these operations write nothing yet.
#include "publish/html/Qx3_HTML_Generator.h"

void Qx3_HTML_Generator::write_tree_entries() {}

void Qx3_HTML_Generator::write_javascript_tree() {}

void Qx3_HTML_Generator::write_help_project() {}

void Qx3_HTML_Generator::write_uob_page(std::uint32_t /*id*/) {}

void Qx3_HTML_Generator::write_state_page(std::uint32_t /*id*/) {}

void Qx3_HTML_Generator::write_object_page(std::uint32_t /*id*/) {}

void Qx3_HTML_Generator::write_object_use_page(std::uint32_t /*id*/) {}
