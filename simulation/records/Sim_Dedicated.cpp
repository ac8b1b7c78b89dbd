/*
 * Builds, copies, reads and writes the three simulation records for locations, resources and
 * queues. Constructors take their starting values from the user's simulation options, and
 * read_text then replaces those that the text names. Each record writes itself in two parts, the
 * object part and the use part, both headed by the record's own tag. One read_text serves both
 * parts: it knows the keys of either, and a key that is absent leaves its field alone. A key added
 * to a writer therefore needs a branch in the matching read_text.
 */
#include "simulation/records/Sim_Dedicated.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"

#include <istream>
#include <new>
#include <ostream>

namespace {

constexpr const char* location_tag = "Sim_Dedicated";
constexpr const char* resource_tag = "Sim_Shared";
constexpr const char* queue_tag = "Sim_Queue";
constexpr const char* output_list_tag = "Output-List";

const UI3_Sim_Options& options() {
    return user_options().sim_options();
}

// Any value other than 0 counts as Yes; the readers store just 0 or 1.
const char* yes_no(std::int32_t flag) {
    return flag != 0 ? "Yes" : "No";
}

const char* order_word(std::int32_t order) {
    return order == Sim_Queue::front ? "Front" : "Rear";
}

} // namespace

// The option values are copied in, so a later change of the options does not reach records that
// already exist. The project pointer is kept as given and is used when the output list is written,
// so the project has to outlive such a write.
Sim_Dedicated::Sim_Dedicated(Qx_Project* project_in)
    : quantity(options().location_quantity), batch_size(options().location_batch_size),
      capacity(options().location_buffer_size), allow_setup(options().location_needs_setup),
      allow_breakdown(options().location_allow_breakdowns), cost(options().location_cost),
      project(project_in) {
    set_icon(sim_symbols_on() ? 24 : 1);
}

// The fields are listed by hand: one added to the class but not here would silently keep its
// default in every copy. The output list starts empty and is filled with copies, while the project
// pointer is shared with the original.
Sim_Dedicated::Sim_Dedicated(const Sim_Dedicated& other)
    : Sim_Object(other), machine_kind(other.machine_kind), buffer_kind(other.buffer_kind),
      quantity(other.quantity), batch_size(other.batch_size), capacity(other.capacity),
      allow_setup(other.allow_setup), allow_breakdown(other.allow_breakdown),
      detail_cost(other.detail_cost), performance_metrics(other.performance_metrics),
      cost(other.cost), setup(other.setup), breakdown(other.breakdown), project(other.project),
      exit_rule(other.exit_rule) {
    append_copies(output_list, other.output_list);
}

// Gives null when there is no memory for the record itself, so callers have to test the result.
// Copying the strings and lists inside can still throw.
std::unique_ptr<Sim_Object> Sim_Dedicated::copy_record() const {
    return std::unique_ptr<Sim_Object>(new (std::nothrow) Sim_Dedicated(*this));
}

// Sim_Shared declares no copy constructor, so the implicit one copies its fields, and a new field
// is covered without a change here.
std::unique_ptr<Sim_Object> Sim_Shared::copy_record() const {
    return std::unique_ptr<Sim_Object>(new (std::nothrow) Sim_Shared(*this));
}

std::unique_ptr<Sim_Object> Sim_Queue::copy_record() const {
    return std::unique_ptr<Sim_Object>(new (std::nothrow) Sim_Queue(*this));
}

// The base class reads its own lines first; the stream then goes back to the start so that this
// loop scans the same text for the location's keys. Lines that match no branch are passed over.
// The loop stops at the end line of the Sim_Dedicated block or when the text runs out.
void Sim_Dedicated::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Widget::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, location_tag)) {
            break;
        }
        const char* value = value_of(line);
        if (key_matches(line, "Batch-Size:") || key_matches(line, "Quantity:")) {
            const std::int32_t number = number_value(value);
            // Zero and negative counts are ignored and the earlier value stands: "Quantity: 0" on
            // a record holding 3 leaves 3. Sim_Shared and Sim_Queue differ here, as they accept 0.
            if (number > 0) {
                (key_matches(line, "Quantity:") ? quantity : batch_size) = number;
            }
        } else if (key_matches(line, "Buffer:")) {
            // A word that is none of the three leaves the buffer kind unchanged; the exit rule
            // below works the same way.
            if (key_matches(value, "Non-Dedicated")) {
                buffer_kind = non_dedicated_buffer;
            } else if (key_matches(value, "Dedicated")) {
                buffer_kind = dedicated_buffer;
            } else if (key_matches(value, "Shared")) {
                buffer_kind = shared_buffer;
            }
        } else if (key_matches(line, "Capacity:")) {
            // Read as unsigned to match write_object_part, which casts the signed field before
            // printing it.
            capacity = static_cast<std::int32_t>(unsigned_value(value));
        } else if (key_matches(line, "Performance-Metrics:")) {
            performance_metrics = unsigned_value(value);
        } else if (key_matches(line, "Allow Setup:")) {
            allow_setup = truth_value(value) ? 1 : 0;
        } else if (key_matches(line, "Allow Breakdown:")) {
            allow_breakdown = truth_value(value) ? 1 : 0;
        } else if (key_matches(line, Sim_Setup_Struct::class_name())) {
            // The rule blocks are nested in the location's text and are read from the same stream
            // by their own struct, which is given the heading that was met. Both the class name
            // and the short word are accepted as heading; write_object_part puts out the class
            // name.
            setup.read_text(in, Sim_Setup_Struct::class_name());
        } else if (key_matches(line, "Setup")) {
            setup.read_text(in, "Setup");
        } else if (key_matches(line, Sim_Breakdown_Struct::class_name())) {
            breakdown.read_text(in, Sim_Breakdown_Struct::class_name());
        } else if (key_matches(line, "Breakdown")) {
            breakdown.read_text(in, "Breakdown");
        } else if (key_matches(line, "Cost:")) {
            cost = value;
        } else if (key_matches(line, "Detail-Cost?:")) {
            detail_cost = truth_value(value) ? 1 : 0;
        } else if (key_matches(line, output_list_tag)) {
            read_output_list(output_list, in, output_list_tag);
        } else if (key_matches(line, "Exit-Rule:")) {
            if (key_matches(value, "Ship")) {
                exit_rule = Sim_Machine::exit_ship;
            } else if (key_matches(value, "Scrap")) {
                exit_rule = Sim_Machine::exit_scrap;
            } else if (key_matches(value, "Waste")) {
                exit_rule = Sim_Machine::exit_waste;
            }
        }
    }
    // The base class may have taken an icon from the text, so the choice is brought into line with
    // the symbol setting here. With symbols on, icons 23, 24, 12 and 1 become 24; with symbols
    // off, 23, 24 and 12 become 1. Another icon, 40 say, is kept in both cases.
    const std::int32_t old_icon = icon();
    if (sim_symbols_on()) {
        if (old_icon == 23 || old_icon == 24 || old_icon == 12 || old_icon == 1) {
            set_icon(24);
        }
    } else if (old_icon == 23 || old_icon == 24 || old_icon == 12) {
        set_icon(1);
    }
}

// write_object_part spells the same three words itself and read_text compares against them, so a
// changed word has to change in all three places.
std::string_view Sim_Dedicated::buffer_word(std::int32_t kind) {
    switch (kind) {
    case dedicated_buffer:
        return "Dedicated";
    case shared_buffer:
        return "Shared";
    default:
        return "Non-Dedicated";
    }
}

// The list format belongs to Sim_Machine; going through it keeps the destination lines of
// locations and machines alike.
void Sim_Dedicated::read_output_list(W_TList<Hex_Pair>& list, std::istream& in,
                                     const char* keyword) {
    Sim_Machine::read_destination_list(list, in, keyword);
}

void Sim_Dedicated::write_output_list(const W_TList<Hex_Pair>& list, std::ostream& out,
                                      Qx_Project* project) {
    Sim_Machine::write_destination_list(list, out, project);
}

void Sim_Dedicated::write_object_part(std::ostream& out, Qx_Project* /*project*/) const {
    Sim_Widget::write_text(out);
    out << location_tag << '\n';
    out << "Batch-Size:  " << batch_size << '\n';
    out << "Quantity:  " << quantity << '\n';
    out << "Performance-Metrics:  " << performance_metrics << '\n';
    out << "Buffer:  "
        << (buffer_kind == dedicated_buffer ? "Dedicated"
            : buffer_kind == shared_buffer  ? "Shared"
                                            : "Non-Dedicated")
        << '\n';
    out << "Capacity:  " << static_cast<std::uint32_t>(capacity) << '\n';
    out << "Allow Setup:  " << yes_no(allow_setup) << '\n';
    // The rules are written only while their flag is on. A location with set-up switched off has
    // no set-up block in its text, so reading that text leaves the reader's own set-up values in
    // place. The breakdown rules follow the same pattern.
    if (allow_setup != 0) {
        setup.write_text(out, Sim_Setup_Struct::class_name());
    }
    out << "Allow Breakdown:  " << yes_no(allow_breakdown) << '\n';
    if (allow_breakdown != 0) {
        breakdown.write_text(out, Sim_Breakdown_Struct::class_name());
    }
    out << "End " << location_tag << '\n';
}

void Sim_Dedicated::write_use_part(std::ostream& out) const {
    out << location_tag << '\n';
    out << "Cost:  " << cost << '\n';
    out << "Detail-Cost?:  " << yes_no(detail_cost) << '\n';
    out << output_list_tag << '\n';
    // The project comes from the member here, as this part is given none by its caller.
    write_output_list(output_list, out, project);
    out << "End  " << output_list_tag << '\n';
    out << "Exit-Rule:  "
        << (exit_rule == Sim_Machine::exit_scrap   ? "Scrap"
            : exit_rule == Sim_Machine::exit_waste ? "Waste"
                                                   : "Ship")
        << '\n';
    out << "End " << location_tag << '\n';
}

// The icon comes from the options, not from a fixed number, and read_text accordingly makes no
// icon correction at its end.
Sim_Shared::Sim_Shared() : quantity(options().resource_quantity), cost(options().resource_cost) {
    set_icon(options().resource_icon);
}

// Works as Sim_Dedicated::read_text does: base class first, then back to the start for the
// resource's own keys.
void Sim_Shared::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Widget::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, resource_tag)) {
            break;
        }
        const char* value = value_of(line);
        if (key_matches(line, "Quantity:")) {
            const std::int32_t number = number_value(value);
            if (number >= 0) {
                quantity = number;
            }
        } else if (key_matches(line, "Cost:")) {
            cost = value;
        } else if (key_matches(line, "Detail-Cost?:")) {
            detail_cost = truth_value(value) ? 1 : 0;
        }
    }
}

// The Detail-Cost? flag of a resource belongs to this part, whereas locations and queues write
// theirs in the use part.
void Sim_Shared::write_object_part(std::ostream& out, Qx_Project* /*project*/) const {
    Sim_Widget::write_text(out);
    out << resource_tag << '\n';
    out << "Quantity:  " << quantity << '\n';
    out << "Detail-Cost?:  " << yes_no(detail_cost) << '\n';
    out << "End " << resource_tag << '\n';
}

void Sim_Shared::write_use_part(std::ostream& out) const {
    out << resource_tag << '\n';
    out << "Cost:  " << cost << '\n';
    out << "End " << resource_tag << '\n';
}

// Cost and the two orders do not come from the options; they keep the defaults given in the class.
Sim_Queue::Sim_Queue()
    : quantity(options().queue_count), capacity(options().queue_capacity),
      min_delay_time(options().queue_min_delay), max_delay_time(options().queue_max_delay),
      delay_mode(options().queue_delay_mode) {
    set_icon(12);
}

void Sim_Queue::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Widget::read_text(in);
    rewind(in, start);
    std::string line;
    // The object part has no end line, so for that text the loop runs until the lines are used up.
    // The use part does end with one and stops it there.
    while (next_line(in, line, true)) {
        if (ends_block(line, queue_tag)) {
            break;
        }
        const char* value = value_of(line);
        if (key_matches(line, "Quantity:")) {
            const std::int32_t number = number_value(value);
            if (number >= 0) {
                quantity = number;
            }
        } else if (key_matches(line, "Capacity:")) {
            capacity = static_cast<std::int32_t>(unsigned_value(value));
        } else if (key_matches(line, "Input-Order:")) {
            // Any word but Front means rear, for the output order too. A mode word that is not
            // known, in contrast, leaves the mode as it was.
            input_order = key_matches(value, "Front") ? front : rear;
        } else if (key_matches(line, "Output-Order:")) {
            output_order = key_matches(value, "Front") ? front : rear;
        } else if (key_matches(line, "Mode:")) {
            if (key_matches(value, "None")) {
                delay_mode = no_delay;
            } else if (key_matches(value, "Min:")) {
                delay_mode = min_delay;
            } else if (key_matches(value, "Max:")) {
                delay_mode = max_delay;
            } else if (key_matches(value, "Both")) {
                delay_mode = both_delays;
            }
        } else if (key_matches(line, "Delay-Time:")) {
            min_delay_time = value;
        } else if (key_matches(line, "Max-Delay-Time:")) {
            max_delay_time = value;
        } else if (key_matches(line, "Cost:")) {
            cost = value;
        } else if (key_matches(line, "Detail-Cost?:")) {
            detail_cost = truth_value(value) ? 1 : 0;
        }
    }
    // With symbols on, 23 and 24 turn into 12. With symbols off the icon stays as read, unlike
    // that of a location.
    if (sim_symbols_on() && (icon() == 23 || icon() == 24 || icon() == 12)) {
        set_icon(12);
    }
}

void Sim_Queue::write_object_part(std::ostream& out, Qx_Project* /*project*/) const {
    Sim_Widget::write_text(out);
    out << queue_tag << '\n';
    // A mode outside the four is written as Min:. Both times follow whatever the mode, so a time
    // the mode does not use is still kept in the text.
    out << "Mode:  "
        << (delay_mode == no_delay      ? "None"
            : delay_mode == max_delay   ? "Max:"
            : delay_mode == both_delays ? "Both"
                                        : "Min:")
        << '\n';
    out << "Delay-Time:  " << min_delay_time << '\n';
    out << "Max-Delay-Time:  " << max_delay_time << '\n';
}

// Quantity and capacity stand in this part for a queue, while a location has them in its object
// part. A capacity of -1 is printed as 4294967295.
void Sim_Queue::write_use_part(std::ostream& out) const {
    out << queue_tag << '\n';
    out << "Quantity:  " << quantity << '\n';
    out << "Capacity:  " << static_cast<std::uint32_t>(capacity) << '\n';
    out << "Cost:  " << cost << '\n';
    out << "Input-Order:  " << order_word(input_order) << '\n';
    out << "Output-Order:  " << order_word(output_order) << '\n';
    out << "Detail-Cost?:  " << yes_no(detail_cost) << '\n';
    out << "End " << queue_tag << '\n';
}
