#pragma once

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Generated process flows: a chain of uses with nested fan-out and fan-in junction pairs
// (two or three branches, nested up to three deep), a few unconnected uses and, when asked,
// links back from later uses to earlier ones (anywhere before them, or within a reach of uses,
// like a rework loop). The same seed gives the same flow.
class Flow_Generator {
public:
    Flow_Generator(Qx3_Project& project, std::uint32_t seed) : project_(project), random_(seed) {}

    // Builds a new scenario of about element_count elements; holds every element it made.
    Qx3_Process_Flow* build(int element_count, int back_links, int unconnected,
                            std::size_t back_reach = 0) {
        flow_ = project_.create_process_flow("Generated");
        flow_->set_parent_uob_use(nullptr);
        uob_ = project_.create_uob("Step");
        made_ = 0;
        uses_.clear();
        first_link_ = links_.size();
        Qx3_Linkable* last = grow(new_use(), element_count - unconnected - 1, 0);
        (void)last;
        for (int i = 0; i < unconnected; ++i) {
            new_use();
        }
        for (int i = 0; i < back_links && uses_.size() > 2; ++i) {
            const std::size_t to = pick(uses_.size() - 1);
            std::size_t reach = uses_.size() - to - 1;
            if (back_reach != 0) {
                reach = std::min(reach, back_reach);
            }
            const std::size_t from = to + 1 + pick(reach);
            link(*uses_[from], *uses_[to]);
        }
        return flow_.get();
    }

    int made() const { return made_; }

    // Attaches a new referent to every `every`th use of the last flow, and another to every
    // `every`th link; answers how many were attached.
    int attach_referents(int every) {
        if (every < 1 || !flow_) {
            return 0;
        }
        const Qx_Ref<Qx3_UOB> uob = project_.create_uob("Referenced");
        int attached = 0;
        auto attach = [&](Qx_Component& holder) {
            Qx_Ref<Qx3_Linkable> referent = project_.create_referent(*flow_, uob.get(), 0);
            if (referent &&
                succeeded(static_cast<Qx3_Referent*>(referent.get())->attach_to(holder))) {
                ++attached;
            }
            held_.push_back(std::move(referent));
        };
        for (std::size_t i = 0; i < uses_.size(); i += static_cast<std::size_t>(every)) {
            attach(*uses_[i]);
        }
        for (std::size_t i = first_link_; i < links_.size(); i += static_cast<std::size_t>(every)) {
            if (links_[i]) {
                attach(*links_[i]);
            }
        }
        return attached;
    }

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }

    Qx3_Linkable* new_use() {
        Qx_Ref<Qx3_Linkable> use = project_.create_uob_use(*uob_, *flow_, false);
        Qx3_Linkable* made = use.get();
        uses_.push_back(made);
        held_.push_back(std::move(use));
        ++made_;
        return made;
    }

    Qx3_Linkable* new_junction(Qx3_Junction_Fan fan) {
        Qx_Ref<Qx3_Linkable> junction =
            project_.create_junction(*flow_, fan, Qx3_Junction_Type::sync_and);
        Qx3_Linkable* made = junction.get();
        held_.push_back(std::move(junction));
        ++made_;
        return made;
    }

    void link(Qx3_Linkable& from, Qx3_Linkable& to) {
        links_.push_back(project_.create_pf_link(*flow_, from, to));
    }

    // Extends the chain from `from` by about budget elements; answers its last element.
    Qx3_Linkable* grow(Qx3_Linkable* from, int budget, int depth) {
        while (budget > 0) {
            if (depth < 3 && budget >= 6 && random_() % 10 < 3) {
                const int branches = 2 + static_cast<int>(random_() % 2);
                const int share = std::max(1, (budget - 2) / (branches * 2));
                Qx3_Linkable* fan_out = new_junction(Qx3_Junction::fan_out);
                link(*from, *fan_out);
                std::vector<Qx3_Linkable*> ends;
                int used = 2;
                for (int b = 0; b < branches; ++b) {
                    const int length = 1 + static_cast<int>(pick(static_cast<std::size_t>(share)));
                    Qx3_Linkable* first = new_use();
                    link(*fan_out, *first);
                    const int before = made_;
                    ends.push_back(grow(first, length - 1, depth + 1));
                    used += 1 + made_ - before;
                }
                Qx3_Linkable* fan_in = new_junction(Qx3_Junction::fan_in);
                for (Qx3_Linkable* end : ends) {
                    link(*end, *fan_in);
                }
                from = fan_in;
                budget -= used;
                continue;
            }
            Qx3_Linkable* next = new_use();
            link(*from, *next);
            from = next;
            --budget;
        }
        return from;
    }

    Qx3_Project& project_;
    std::mt19937 random_;
    Qx_Ref<Qx3_Process_Flow> flow_;
    Qx_Ref<Qx3_UOB> uob_;
    std::vector<Qx_Ref<Qx3_Linkable>> held_;
    std::vector<Qx_Ref<Qx3_PF_Link>> links_;
    std::vector<Qx3_Linkable*> uses_;
    // Where the last flow's links start in links_.
    std::size_t first_link_ = 0;
    int made_ = 0;
};
