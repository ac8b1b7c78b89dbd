/*
 * Turns the report switches and three graphs of a model record into a text block of keyed lines
 * and back. The model reads line by line and, at a graph line, hands the same stream to that
 * graph, which consumes lines up to its own end line before the model goes on. Both readers pass
 * over lines whose key they do not know, and both stop without complaint when the stream runs out.
 * Writing follows one fixed order, while reading accepts the keys in any order.
 */
#include "simulation/records/Sim_Model.h"

#include "model/Qx_Text_Utils.h"

#include <istream>
#include <ostream>

namespace {

constexpr const char* model_tag = "Sim_Model";
constexpr const char* graph_key = "Graph:";

void write_truth(std::ostream& out, const char* key, bool value) {
    out << key << "  " << Sim_Widget::truth_text(value) << '\n';
}

} // namespace

void Sim_Graph::read_text(std::istream& in, const char* keyword) {
    std::string line;
    while (Sim_Widget::next_line(in, line, false)) {
        if (Sim_Widget::ends_block(line, keyword)) {
            return;
        }
        if (Sim_Widget::key_matches(line, "Mode:")) {
            mode = Sim_Widget::number_value(Sim_Widget::value_of(line));
        } else if (Sim_Widget::key_matches(line, "Min:")) {
            min_value = Sim_Widget::float_value(Sim_Widget::value_of(line));
        } else if (Sim_Widget::key_matches(line, "Max:")) {
            max_value = Sim_Widget::float_value(Sim_Widget::value_of(line));
        } else if (Sim_Widget::key_matches(line, "Dest:")) {
            const std::uint32_t id = Sim_Widget::unsigned_value(Sim_Widget::value_of(line));
            // Id 0 stands for no object, so it never becomes a destination.
            if (id != 0) {
                (void)destinations.add(id);
            }
        }
    }
}

void Sim_Graph::write_text(std::ostream& out, const std::string& keyword) const {
    out << keyword << '\n';
    out << "Mode:  " << mode << '\n';
    out << "Min:  " << min_value << '\n';
    out << "Max:  " << max_value << '\n';
    for (int i = 0; i < destinations.used(); ++i) {
        out << "Dest:  " << destinations.item_at(i) << '\n';
    }
    out << "End  " << keyword << '\n';
}

Sim_Graph& Sim_Model::graph_at(int number) {
    // Graph numbers count from 1 and the array from 0: 2 gives index 1, 3 gives index 2. A number
    // from a text, such as 7 or -1, falls to index 0, so the index cannot leave the array.
    return graphs_[number == 2 || number == 3 ? static_cast<std::size_t>(number - 1) : 0];
}

const Sim_Graph& Sim_Model::graph_at(int number) const {
    return graphs_[number == 2 || number == 3 ? static_cast<std::size_t>(number - 1) : 0];
}

void Sim_Model::read_text(std::istream& in) {
    // The lines below can only set bits, so without this reset a flag held from before would
    // survive a text that switches it off. The other fields are not reset and keep their values
    // when their line is absent.
    report_flags = 0;
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, model_tag)) {
            return;
        }
        if (key_matches(line, "Cost:")) {
            if (truth_value(value_of(line))) {
                report_flags |= cost_report;
            }
        } else if (key_matches(line, "Utilization:")) {
            if (truth_value(value_of(line))) {
                report_flags |= utilization_report;
            }
        } else if (key_matches(line, "Capacity:")) {
            if (truth_value(value_of(line))) {
                report_flags |= capacity_report;
            }
        } else if (key_matches(line, graph_key)) {
            const std::int32_t number = number_value(value_of(line));
            // After a graph line numbered 0 no graph takes the stream, so the lines of that graph
            // come through this loop, where keys such as Min: match nothing.
            if (number != 0) {
                graph_at(number).read_text(in, graph_key);
            }
        } else if (key_matches(line, "Performance-Metrics:")) {
            report_file_name = value_of(line);
        } else if (key_matches(line, "Add-Notes:")) {
            add_notes = truth_value(value_of(line)) ? 1 : 0;
        }
    }
}

void Sim_Model::write_text(std::ostream& out) const {
    out << model_tag << '\n';
    // Each flag is tested by its own bit: report_flags 5 is 1 + 4, which writes utilization and
    // capacity as true and cost as false.
    write_truth(out, "Cost:", (report_flags & cost_report) != 0);
    write_truth(out, "Utilization:", (report_flags & utilization_report) != 0);
    write_truth(out, "Capacity:", (report_flags & capacity_report) != 0);
    out << "Performance-Metrics:  " << report_file_name << '\n';
    write_truth(out, "Add-Notes:", add_notes != 0);
    for (int n = 1; n <= 3; ++n) {
        // The number is part of the keyword here, so graph 2 opens with "Graph:  2" and closes
        // with "End  Graph:  2", while the reader is given the bare key.
        graph_at(n).write_text(out, std::string(graph_key) + "  " + std::to_string(n));
    }
    out << "End " << model_tag << '\n';
}
