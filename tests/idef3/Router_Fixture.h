#pragma once

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Builds diagrams by element names: "A" a use of process A, "J1>" a fan-out and "J1<" a
// fan-in junction, and joins them by name. Every element stays held until destruction.
class Flow_Builder {
public:
    Flow_Builder(Qx3_Project& project, const char* name) : project_(project) {
        flow_ = project.create_process_flow(name);
        flow_->set_parent_uob_use(nullptr);
    }

    Qx3_Process_Flow& flow() { return *flow_; }

    Qx3_Linkable& use(const std::string& name) {
        auto found = elements_.find(name);
        if (found != elements_.end()) {
            return *found->second;
        }
        Qx_Ref<Qx3_UOB> uob = project_.create_uob(name.c_str());
        Qx_Ref<Qx3_Linkable> use = project_.create_uob_use(*uob, *flow_, false);
        uobs_.push_back(uob);
        return keep(name, std::move(use));
    }

    Qx3_Linkable& junction(const std::string& name, Qx3_Junction_Fan fan) {
        Qx_Ref<Qx3_Linkable> made =
            project_.create_junction(*flow_, fan, Qx3_Junction_Type::sync_and);
        return keep(name, std::move(made));
    }

    Qx3_Linkable& at(const std::string& name) { return *elements_.at(name); }

    // Joins names in a chain: "A B J1" links A to B and B to J1 (made on first mention:
    // names starting with "F" fan-out junctions, with "I" fan-in junctions, else uses).
    void chain(const std::string& names) {
        std::istringstream in(names);
        std::string previous;
        std::string name;
        while (in >> name) {
            element(name);
            if (!previous.empty()) {
                link(previous, name);
            }
            previous = name;
        }
    }

    Qx3_Linkable& element(const std::string& name) {
        if (elements_.count(name) != 0) {
            return at(name);
        }
        if (name[0] == 'F') {
            return junction(name, Qx3_Junction::fan_out);
        }
        if (name[0] == 'I') {
            return junction(name, Qx3_Junction::fan_in);
        }
        return use(name);
    }

    Qx3_PF_Link& link(const std::string& from, const std::string& to) {
        links_.push_back(project_.create_pf_link(*flow_, at(from), at(to)));
        return *links_.back();
    }

    // A referent to the element named target, attached to the element named holder.
    Qx3_Referent& attach(const std::string& name, Qx_Component& holder) {
        Qx_Ref<Qx3_Linkable> referent = project_.create_referent(*flow_, uobs_.front().get(), 0);
        auto* made = static_cast<Qx3_Referent*>(referent.get());
        EXPECT_EQ(made->attach_to(holder), Qx_Status::no_error);
        keep(name, std::move(referent));
        return *made;
    }

    // A Goto referent to the process of the first use made (make a use first).
    Qx3_Linkable& goto_referent(const std::string& name) {
        Qx_Ref<Qx3_Linkable> referent =
            project_.create_referent(*flow_, uobs_.front().get(), Qx3_Referent::goto_type);
        return keep(name, std::move(referent));
    }

    std::map<std::string, Qx_Ref<Qx3_Linkable>>& elements() { return elements_; }

private:
    Qx3_Linkable& keep(const std::string& name, Qx_Ref<Qx3_Linkable> element) {
        Qx3_Linkable& held = *element;
        labels()[held.id()] = name;
        elements_[name] = std::move(element);
        return held;
    }

public:
    // Names by component id, shared by every builder of the test (ids are project-wide).
    static std::map<std::uint32_t, std::string>& labels() {
        static std::map<std::uint32_t, std::string> names;
        return names;
    }

private:
    Qx3_Project& project_;
    Qx_Ref<Qx3_Process_Flow> flow_;
    std::vector<Qx_Ref<Qx3_UOB>> uobs_;
    std::map<std::string, Qx_Ref<Qx3_Linkable>> elements_;
    std::vector<Qx_Ref<Qx3_PF_Link>> links_;
};

inline std::string routed_label(const Qx3_Routable& item) {
    if (item.component() == nullptr) {
        return "*";
    }
    auto found = Flow_Builder::labels().find(item.component_id());
    if (found != Flow_Builder::labels().end()) {
        return found->second;
    }
    return "#" + std::to_string(item.component_id());
}

// The layout as text: its size, then each row's items by column, then the start elements.
inline std::string dump_layout(const Qx3_Router& router) {
    std::ostringstream out;
    out << "rows " << router.row_count() << " columns " << router.column_count() << "\n";
    for (int r = 0; r < router.row_count(); ++r) {
        std::vector<std::pair<int, std::string>> cells;
        for (auto* node = router.rows().row(r)->head(); node != nullptr; node = node->next) {
            const bool referent = dynamic_cast<const Qx3_Routed_Ref*>(node->item) != nullptr;
            cells.emplace_back(node->item->column,
                               (referent ? "^" : "") + routed_label(*node->item));
        }
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        out << r << ":";
        for (const auto& [column, label] : cells) {
            out << " " << column << "=" << label;
        }
        out << "\n";
    }
    out << "starts:";
    for (auto* node = router.start_elements().head(); node != nullptr; node = node->next) {
        out << " " << routed_label(*node->item);
    }
    out << "\n";
    return out.str();
}

// Every element of the layout has a cell, and none shares it with another.
inline void expect_own_cells(const Qx3_Router& router) {
    std::set<std::pair<int, int>> cells;
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        const Qx3_Routed_Elmt& element = *node->item;
        EXPECT_TRUE(element.row >= 0 && element.column >= 0)
            << routed_label(element) << " has no cell";
        EXPECT_TRUE(cells.emplace(element.row, element.column).second)
            << "two elements in " << element.row << "," << element.column;
    }
}

// The first element of the layout with that label, or null.
inline const Qx3_Routed_Elmt* layout_element(const Qx3_Router& router, const std::string& label) {
    return router.layout_elements().find_first_if(
        [&label](const Qx3_Routed_Elmt* item) { return routed_label(*item) == label; });
}

// The routed lanes as the router keeps them (newest first): label, height and running ends.
inline std::string dump_lanes(const Qx3_Router& router) {
    std::ostringstream out;
    for (auto* node = router.lanes().head(); node != nullptr; node = node->next) {
        const Qx3_Routed_Lane& lane = *node->item;
        out << "lane " << lane.lane->label << (lane.lane->is_vertical ? " down" : " across")
            << " height " << lane.lane->lane_height << " ends " << lane.horizontal_end << "/"
            << lane.vertical_end << "\n";
    }
    return out.str();
}

inline std::string golden_text(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    const std::string base = root != nullptr ? root : "tests/fixtures";
    return read_file_bytes(base + "/idef3/" + name);
}

// Compares text with the reviewed golden file; prints the text when they differ so that a
// reviewer can read the change.
inline void expect_golden(const std::string& name, const std::string& text) {
    const std::string expected = golden_text(name);
    EXPECT_EQ(expected, text) << "golden " << name << " differs; actual:\n" << text;
}

#include "idef3/Qx3_Link_Router.h"

// Every line of the last link routing, newest first as the router keeps them: its ends, kind,
// attachment flags, and each channel use as number@row,column+span, covered squares and track.
inline std::string dump_lines(const Qx3_Link_Router& links) {
    std::ostringstream out;
    for (auto* node = links.lines().head(); node != nullptr; node = node->next) {
        const Qx3_Channelled_Line* line = node->item;
        if (const auto* link = dynamic_cast<const Qx3_Channelled_Link*>(line)) {
            out << "link " << routed_label(*link->routed_link->from) << ">"
                << routed_label(*link->routed_link->to);
        } else {
            const auto* att = static_cast<const Qx3_Channelled_Attachment*>(line);
            out << "att " << routed_label(*att->routed_referent) << ">"
                << (att->attached_element != nullptr ? routed_label(*att->attached_element)
                                                     : "link")
                << " x" << att->exits_top << " e" << att->enters_top;
        }
        out << " (" << line->from_row() << "," << line->from_column() << ")-(" << line->to_row()
            << "," << line->to_column() << ") k" << static_cast<int>(line->kind) << ":";
        for (auto* use = line->channel_uses.head(); use != nullptr; use = use->next) {
            const Qx3_Channelled_Line_Info* info = use->item;
            out << " " << static_cast<unsigned>(info->channel->number) << "@"
                << info->channel->row() << "," << info->channel->column()
                << (info->span < 0 ? "" : "+") << info->span << "/" << info->run.count() << " t"
                << info->track;
        }
        out << "\n";
    }
    return out.str();
}

// An OSTN of state uses by name, joined by arcs.
class Ostn_Builder {
public:
    Ostn_Builder(Qx3_Project& project, const char* name) : project_(project) {
        ostn_ = project.create_ostn(name);
    }
    Qx3_OSTN& ostn() { return *ostn_; }
    Qx3_Linkable& state(const std::string& name) {
        if (uses_.count(name) != 0) {
            return *uses_[name];
        }
        Qx_Ref<Qx3_State> state = project_.create_state(name.c_str());
        Qx_Ref<Qx3_Linkable> use = project_.create_state_use(*state, *ostn_, false);
        states_.push_back(state);
        Flow_Builder::labels()[use->id()] = name;
        uses_[name] = use;
        return *use;
    }
    Qx3_Transition_Arc& arc(const std::string& from, const std::string& to) {
        // The ends are made in the order named: a call's arguments are evaluated in no set order.
        Qx3_Linkable& from_state = state(from);
        Qx3_Linkable& to_state = state(to);
        arcs_.push_back(project_.create_transition_arc(*ostn_, from_state, to_state));
        return *arcs_.back();
    }
    void attach(const std::string& name, Qx_Component& holder) {
        Qx_Ref<Qx3_Linkable> referent = project_.create_referent(*ostn_, states_.front().get(), 0);
        EXPECT_EQ(static_cast<Qx3_Referent*>(referent.get())->attach_to(holder),
                  Qx_Status::no_error);
        Flow_Builder::labels()[referent->id()] = name;
        uses_[name] = referent;
    }

private:
    Qx3_Project& project_;
    Qx_Ref<Qx3_OSTN> ostn_;
    std::vector<Qx_Ref<Qx3_State>> states_;
    std::map<std::string, Qx_Ref<Qx3_Linkable>> uses_;
    std::vector<Qx_Ref<Qx3_Transition_Arc>> arcs_;
};
