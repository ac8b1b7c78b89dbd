#include "idef3/Id_Conflict_Status.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

Id_Conflict_Status::Id_Conflict_Status(Qx3_Project& project) : project_(&project) {
    conflict_ids_.clear();
    scan(*project.uob_pool().make_item_list(false, nullptr));
    scan(*project.list_junctions());
    scan(*project.list_pf_links());
    choose_representatives();
}

Id_Conflict_Status::~Id_Conflict_Status() = default;

std::int32_t Id_Conflict_Status::reference_number(const Qx_Component& component) {
    // Processes, junctions and links (arcs too) carry reference numbers; nothing else does.
    class Number_Reader final : public Qx3_Element_Visitor {
    public:
        using Qx3_Element_Visitor::visit;

        void visit(Qx3_UOB& process) override { number = process.uob_number(); }
        void visit(Qx3_Junction& junction) override { number = junction.number(); }
        void visit(Qx3_Link& link) override { number = link.number(); }

        std::int32_t number = 0;
    };
    Number_Reader reader;
    // accept changes nothing; the reader only reads the component.
    const_cast<Qx_Component&>(component).accept(reader);
    return reader.number;
}

// Groups the items by number in one pass. The answer is the one of comparing every item
// with every later one: each repeated number, in the order its first holder appears, gives
// its later holders in order and then its first holder.
template <class List> void Id_Conflict_Status::scan(const List& items) {
    scratch_ids_.clear();
    // Room for the whole kind at once: growing ten slots at a time is quadratic.
    scratch_ids_.resize(std::max(scratch_ids_.capacity(), items.count()));
    conflict_ids_.resize(std::max(conflict_ids_.capacity(), conflict_ids_.used() + items.count()));
    std::unordered_map<std::int32_t, std::size_t> group_of;
    std::vector<std::vector<std::uint32_t>> groups;
    // The list is linked: walk it, never index it.
    Qx_List_Iterator walk(items);
    while (!walk.at_end()) {
        const Qx_Component& item = *walk.next_item();
        scratch_ids_.add(item.id());
        const auto [at, added] = group_of.try_emplace(reference_number(item), groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[at->second].push_back(item.id());
    }
    for (const std::vector<std::uint32_t>& group : groups) {
        if (group.size() < 2) {
            continue;
        }
        for (std::size_t k = 1; k < group.size(); ++k) {
            conflict_ids_.add(group[k]);
        }
        conflict_ids_.add(group.front());
    }
    scratch_ids_.clear();
}

// An id stands for its number unless a representative already chosen has that number and
// the candidate is a component of that representative's class.
void Id_Conflict_Status::choose_representatives() {
    representative_ids_.clear();
    scratch_ids_.clear();
    representative_ids_.resize(std::max(representative_ids_.capacity(), conflict_ids_.used()));
    std::map<std::string, std::set<std::int32_t>> taken;
    for (int i = 0; i < conflict_ids_.used(); ++i) {
        const std::uint32_t id = conflict_ids_[i];
        if (id == 0) {
            continue;
        }
        Qx_Ref<Qx_Component> candidate = project_->load_component(id);
        if (!candidate) {
            continue;
        }
        const std::int32_t number = reference_number(*candidate);
        bool repeated = false;
        for (const auto& [class_name, numbers] : taken) {
            if (numbers.count(number) > 0 && candidate->is_a(class_name)) {
                repeated = true;
                break;
            }
        }
        if (!repeated) {
            representative_ids_.add(id);
            taken[std::string(candidate->class_name())].insert(number);
        }
    }
}
