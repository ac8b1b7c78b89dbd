#include "simulation/witness/Witness_Initialise.h"

#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Variable.h"

#include <string>

namespace {

namespace text_id {
constexpr unsigned bang_line = 28861;
constexpr unsigned initialise_block = 28862;
constexpr unsigned initialising_variables = 28860;
} // namespace text_id

} // namespace

void Witness_Initialise::write_initialise_section() {
    const std::string bangs = load_res_string(text_id::bang_line);
    out() << bangs << load_res_string(text_id::initialise_block) << bangs << end_line();
    write_empty_line_here();
    write_comment(text_id::initialising_variables, 0, 1, 1);
    out() << "INITIALISE" << end_line();
    write_line(2, "Add");
    for (int slot = 1; slot <= ctx_.rand_var_count; ++slot) {
        out() << indent(4) << "rand_var(" << slot << ") = Random(" << ctx_.next_random_stream << ')'
              << end_line();
    }
    // The start values take one stream whether or not a slot exists; the resets of the
    // actions blocks draw from the streams after it.
    ++ctx_.next_random_stream;
    write_line(4, "fct_var = 0");
    write_line(4, "ctr_var = 0");
    for (W_TList_Iterator<Sim_Variable> it(ctx_.location_metric_vars);
         Sim_Variable* v = it.next_item();) {
        write_line(4, v->alias(), " = 0");
    }
    write_line(2, "END Actions");
    out() << "END INITIALISE" << end_line();
    write_empty_line_here();
    write_empty_line_here();
}
