#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Stored_Code.h"

#include "tests/idef3/Flow_Generator.h"
#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr int flow_count = 500;
constexpr double cell = 10.0;
constexpr double box = 2.0;
constexpr double track_step = 0.01;

struct Point {
    double x;
    double y;
};

Point centre(int row, int column) {
    return {column * cell, row * cell};
}

// Where the display bends a line for a channel use: the channel's place beside its square's
// box plus the track; channels 7 and 8 have no place.
bool bend(const Qx3_Channelled_Line_Info& use, Point& at, bool& vertical) {
    constexpr double offsets[] = {0, -4.5, -3.5, 3.5, 4.5, -3.5, 3.5};
    const int number = static_cast<int>(use.channel->number);
    if (number > 6) {
        return false;
    }
    const Point square = centre(use.channel->row(), use.channel->column());
    const double shift = offsets[number] + use.track * track_step;
    vertical = number <= 4;
    if (vertical) {
        at.x = square.x + shift;
    } else {
        at.y = square.y + shift;
    }
    return true;
}

std::vector<Point> path_of(const Qx3_Channelled_Line& line) {
    std::vector<Point> points{centre(line.from_row(), line.from_column())};
    const Point target = centre(line.to_row(), line.to_column());
    bool vertical = false;
    bool bent = false;
    for (auto* node = line.channel_uses.head(); node != nullptr; node = node->next) {
        Point next = points.back();
        if (bend(*node->item, next, vertical)) {
            points.push_back(next);
            bent = true;
        }
    }
    if (bent && vertical) {
        points.push_back({points.back().x, target.y});
    } else if (bent) {
        points.push_back({target.x, points.back().y});
    }
    points.push_back(target);
    return points;
}

bool crosses_box(Point a, Point b, Point centre_of_box) {
    const double left = std::min(a.x, b.x);
    const double right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double bottom = std::max(a.y, b.y);
    return right > centre_of_box.x - box && left < centre_of_box.x + box &&
           bottom > centre_of_box.y - box && top < centre_of_box.y + box;
}

std::string routed_text(Qx3_Process_Flow& flow) {
    Qx3_PF_Router router(&flow);
    router.route();
    Qx3_Link_Router links(&router);
    links.set_user_placement(false);
    links.route_links();
    return dump_layout(router) + dump_lines(links);
}

// Where an element stands: its routed cell, or the cell the user gave it.
Point cell_of(const Qx3_Routed_Elmt& element, bool user_placement) {
    if (!user_placement) {
        return centre(element.row, element.column);
    }
    const Qx3_Linkable* component = element.component();
    return component == nullptr ? centre(0, 0)
                                : centre(component->user_row(), component->user_column());
}

// The first fault of a link's line, empty when none. The path runs from the centre of the
// source element's cell to the centre of the target's (taken from the elements, not from the
// line), through the bends of its channel uses: its segments are horizontal or vertical, cross
// no other box, leave the source box through its right side and enter the target box through
// its left side, where the links' ports are.
std::string line_fault(const Qx3_Channelled_Line& line, Point start, Point end,
                       const std::vector<Point>& boxes) {
    std::vector<Point> points = path_of(line);
    points.front() = start;
    points.back() = end;
    if (points.size() >= 3) {
        // The last bend is extended to the target's row or column, as the display does.
        Point& before_end = points[points.size() - 2];
        const Point& bend_point = points[points.size() - 3];
        before_end =
            before_end.x == bend_point.x ? Point{bend_point.x, end.y} : Point{end.x, bend_point.y};
    }
    if (points.size() >= 2) {
        const Point first = points[1];
        if (first.y != start.y || first.x < start.x + box) {
            return "leaves its source other than through the right side";
        }
        const Point last = points[points.size() - 2];
        if (last.y != end.y || last.x > end.x - box) {
            return "enters its target other than through the left side";
        }
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1];
        const Point b = points[i];
        if (a.x != b.x && a.y != b.y) {
            return "slanted segment";
        }
        for (const Point& other : boxes) {
            const bool own = (other.x == start.x && other.y == start.y) ||
                             (other.x == end.x && other.y == end.y);
            if (!own && crosses_box(a, b, other)) {
                return "segment through the box at " + std::to_string(other.y / cell) + "," +
                       std::to_string(other.x / cell);
            }
        }
    }
    return "";
}

// Whether the use's run holds a channel at the square's cell.
bool run_reaches(const Qx3_Channelled_Line_Info& use, const Qx3_Channelled_Grid_Square& square) {
    for (auto* node = use.run.head(); node != nullptr; node = node->next) {
        if (node->item->row() == square.row && node->item->column() == square.column) {
            return true;
        }
    }
    return false;
}

// The tracks that the order of the lines in the channels calls for, worked out afresh: a use's
// track is first the largest position of its line among the lines of any channel of its run;
// then, channel by channel in grid order (rows, columns, numbers), each line of the channel
// whose use covers it takes a track above the previous such line's when it has none above.
std::string track_fault(const Qx3_Link_Router& links) {
    std::map<const Qx3_Channelled_Line_Info*, int> tracks;
    for (auto* line = links.lines().head(); line != nullptr; line = line->next) {
        for (auto* use = line->item->channel_uses.head(); use != nullptr; use = use->next) {
            const Qx3_Channelled_Line* own = line->item;
            if (use->item->channel->lines.find_first_if(
                    [own](const Qx3_Channelled_Line* in) { return in == own; }) == nullptr) {
                return "a use whose channel does not hold its line";
            }
            int track = 0;
            for (auto* channel = use->item->run.head(); channel != nullptr;
                 channel = channel->next) {
                int position = 0;
                for (auto* in = channel->item->lines.head(); in != nullptr;
                     in = in->next, ++position) {
                    if (in->item == line->item) {
                        track = std::max(track, position);
                        break;
                    }
                }
            }
            tracks[use->item] = track;
        }
    }
    for (Qx3_Channelled_Grid_Square* square : links.grid().used_squares()) {
        for (int number = 1; number <= Qx3_Channel::count; ++number) {
            int previous = -1;
            const Qx3_Channel* channel = square->channel(static_cast<Qx3_Channel_Number>(number));
            for (auto* in = channel->lines.head(); in != nullptr; in = in->next) {
                for (auto* use = in->item->channel_uses.head(); use != nullptr; use = use->next) {
                    if (static_cast<int>(use->item->channel->number) != number ||
                        !run_reaches(*use->item, *square)) {
                        continue;
                    }
                    int& track = tracks[use->item];
                    track = std::max(track, previous + 1);
                    previous = track;
                    break;
                }
            }
        }
    }
    for (const auto& [use, track] : tracks) {
        if (use->track != track) {
            return "a use on track " + std::to_string(use->track) + " where the channel order " +
                   "calls for " + std::to_string(track);
        }
    }
    return "";
}

// The first fault among the lines of every routed link, empty when none.
std::string path_fault(const Qx3_Router& router, const Qx3_Link_Router& links,
                       const std::vector<Point>& boxes, bool user_placement) {
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        for (auto* out = node->item->outgoing_links.head(); out != nullptr; out = out->next) {
            const Qx3_Channelled_Link* line = links.find_channelled_link(*out->item);
            if (line == nullptr) {
                return "a link without line";
            }
            const std::string fault = line_fault(*line, cell_of(*out->item->from, user_placement),
                                                 cell_of(*out->item->to, user_placement), boxes);
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    return track_fault(links);
}

void expect_clear_paths(const Qx3_Router& router, const Qx3_Link_Router& links,
                        const std::vector<Point>& boxes, bool user_placement) {
    ASSERT_EQ(path_fault(router, links, boxes, user_placement), "");
}

TEST(Qx3_Router_Property, GeneratedFlowsLayOutWithoutOverlapsAndWithOrthogonalPaths) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    for (int seed = 0; seed < flow_count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Flow_Generator generator(*project, static_cast<std::uint32_t>(seed));
        // Some flows have several links back, anywhere before or within a few uses: joins fed
        // from behind themselves are placed by the inputs they already have.
        const int back_links = seed % 5 == 0 ? 1 : (seed % 5 == 3 ? 1 + seed % 4 : 0);
        Qx3_Process_Flow* flow =
            generator.build(5 + seed % 60, back_links, seed % 3, seed % 2 == 0 ? 8 : 0);
        Qx3_PF_Router router(flow);
        router.route();
        Qx3_Link_Router links(&router);
        links.set_user_placement(false);
        links.route_links();

        // Every element is laid out, links back included, each in a cell of its own.
        std::set<std::pair<int, int>> cells;
        std::vector<Point> boxes;
        ASSERT_EQ(router.layout_elements().count(), generator.made());
        for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
            const Qx3_Routed_Elmt* element = node->item;
            ASSERT_GE(element->row, 0);
            ASSERT_GE(element->column, 0);
            ASSERT_TRUE(cells.emplace(element->row, element->column).second)
                << "two elements in " << element->row << "," << element->column;
            boxes.push_back(centre(element->row, element->column));
        }
        expect_clear_paths(router, links, boxes, false);
        if (HasFatalFailure()) {
            return;
        }

        // The same lines over cells given by hand, every element in a cell of its own.
        std::set<std::pair<int, int>> given;
        std::vector<Point> given_boxes;
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        const int side = 4 + static_cast<int>(std::sqrt(static_cast<double>(cells.size() * 2)));
        for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
            Qx3_Linkable* component = node->item->component();
            std::pair<int, int> at;
            do {
                at = {static_cast<int>(random() % side), static_cast<int>(random() % side)};
            } while (!given.insert(at).second);
            component->set_user_row(at.first);
            component->set_user_column(at.second);
            given_boxes.push_back(centre(at.first, at.second));
        }
        links.set_user_placement(true);
        links.route_links();
        expect_clear_paths(router, links, given_boxes, true);
        if (HasFatalFailure()) {
            return;
        }
        if (seed % 25 == 0) {
            EXPECT_EQ(routed_text(*flow), routed_text(*flow));
        }
    }
}

// The checker itself: a routing it passes fails it once one channel use of one line is moved
// to the neighbouring channel (out of its side, or merely out of the channel that lists it), or
// one track is raised or lowered by one.
TEST(Qx3_Router_Property, CheckerFailsOnOneShiftedChannelOrTrack) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    Flow_Generator generator(*project, 4);
    Qx3_Process_Flow* flow = generator.build(30, 2, 1);
    Qx3_PF_Router router(flow);
    router.route();
    Qx3_Link_Router links(&router);
    links.set_user_placement(false);
    links.route_links();
    std::vector<Point> boxes;
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        boxes.push_back(centre(node->item->row, node->item->column));
    }
    ASSERT_EQ(path_fault(router, links, boxes, false), "");

    // The first and the last use of every link line that has uses, and every use of all.
    std::vector<Qx3_Channelled_Line_Info*> firsts;
    std::vector<Qx3_Channelled_Line_Info*> lasts;
    std::vector<Qx3_Channelled_Line_Info*> uses;
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        for (auto* out = node->item->outgoing_links.head(); out != nullptr; out = out->next) {
            Qx3_Channelled_Link* line = links.find_channelled_link(*out->item);
            ASSERT_NE(line, nullptr);
            if (line->channel_uses.count() == 0) {
                continue;
            }
            firsts.push_back(line->channel_uses.head()->item);
            lasts.push_back(line->channel_uses.item_at(line->channel_uses.count() - 1));
            for (auto* use = line->channel_uses.head(); use != nullptr; use = use->next) {
                uses.push_back(use->item);
            }
        }
    }
    ASSERT_FALSE(firsts.empty());
    struct Row {
        const char* title;
        std::vector<Qx3_Channelled_Line_Info*>* shifted;
        int channel_step;
        int track_step;
    };
    const Row rows[] = {
        {"leaving channel one to the left", &firsts, -1, 0},
        {"entering channel one to the right", &lasts, 1, 0},
        {"a track one up", &uses, 0, 1},
        {"a track one down", &uses, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        int checked = 0;
        for (Qx3_Channelled_Line_Info* use : *row.shifted) {
            const int number = static_cast<int>(use->channel->number) + row.channel_step;
            if (number < 1 || number > 4 || use->track + row.track_step < 0) {
                continue;
            }
            Qx3_Channel* const kept_channel = use->channel;
            const int kept_track = use->track;
            use->channel = use->channel->square->channel(static_cast<Qx3_Channel_Number>(number));
            use->track += row.track_step;
            EXPECT_NE(path_fault(router, links, boxes, false), "");
            use->channel = kept_channel;
            use->track = kept_track;
            ++checked;
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(path_fault(router, links, boxes, false), "");
    }
}

// One router and one link router used for flow after flow, of growing and shrinking size,
// answer what a fresh pair answers for each: nothing of an earlier routing is left behind.
TEST(Qx3_Router_Property, ReusedRoutersAnswerLikeFreshOnes) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    std::vector<std::unique_ptr<Flow_Generator>> generators;
    std::unique_ptr<Qx3_PF_Router> reused;
    std::unique_ptr<Qx3_Link_Router> reused_links;
    for (int seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        generators.push_back(
            std::make_unique<Flow_Generator>(*project, static_cast<std::uint32_t>(seed)));
        const int size = seed % 2 == 0 ? 40 + seed * 40 : 6 + seed;
        Qx3_Process_Flow* flow = generators.back()->build(size, seed % 3, seed % 4);
        if (!reused) {
            reused = std::make_unique<Qx3_PF_Router>(flow);
            reused_links = std::make_unique<Qx3_Link_Router>(reused.get());
            reused_links->set_user_placement(false);
        }
        reused->set_diagram(flow);
        reused->route();
        reused_links->route_links();
        ASSERT_EQ(dump_layout(*reused) + dump_lines(*reused_links), routed_text(*flow));
    }
}

// The lines the display asks for are the ones a walk over the router's lists finds first: by
// id for a link that has one (or by its ends where the line's link has none), by serial for a
// referent. Asked for every link and referent of generated flows, and again after a second
// routing of the same router.
TEST(Qx3_Router_Property, LinesAreFoundAsAWalkOverTheListsFindsThem) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    const auto walk_link = [](const Qx3_Link_Router& links, const Qx3_Routed_Link& link) {
        for (auto* node = links.links().head(); node != nullptr; node = node->next) {
            const Qx3_Routed_Link& mine = *node->item->routed_link;
            const bool both_have_ids = link.component_id() != 0 && mine.component_id() != 0;
            if (both_have_ids ? mine.component_id() == link.component_id()
                              : mine.from->serial() == link.from->serial() &&
                                    mine.to->serial() == link.to->serial()) {
                return node->item;
            }
        }
        return static_cast<Qx3_Channelled_Link*>(nullptr);
    };
    const auto walk_referent = [](const Qx3_Link_Router& links, const Qx3_Routed_Ref& referent) {
        for (auto* node = links.attachments().head(); node != nullptr; node = node->next) {
            if (node->item->routed_referent->serial() == referent.serial()) {
                return node->item;
            }
        }
        return static_cast<Qx3_Channelled_Attachment*>(nullptr);
    };
    for (int seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Flow_Generator generator(*project, static_cast<std::uint32_t>(seed));
        Qx3_Process_Flow* flow = generator.build(6 + seed * 3, seed % 3, seed % 4);
        Qx3_PF_Router router(flow);
        router.route();
        Qx3_Link_Router links(&router);
        links.set_user_placement(seed % 2 == 1);
        int asked = 0;
        for (int routing = 0; routing < 2; ++routing) {
            links.route_links();
            for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
                for (auto* ref = node->item->referents.head(); ref != nullptr; ref = ref->next) {
                    ASSERT_EQ(links.find_channelled_attachment(*ref->item),
                              walk_referent(links, *ref->item));
                    ++asked;
                }
                for (auto* out = node->item->outgoing_links.head(); out != nullptr;
                     out = out->next) {
                    const Qx3_Channelled_Link* line = links.find_channelled_link(*out->item);
                    ASSERT_NE(line, nullptr);
                    ASSERT_EQ(line, walk_link(links, *out->item));
                    ++asked;
                    for (auto* ref = out->item->referents.head(); ref != nullptr; ref = ref->next) {
                        ASSERT_EQ(links.find_channelled_attachment(*ref->item),
                                  walk_referent(links, *ref->item));
                        ++asked;
                    }
                }
            }
        }
        EXPECT_GT(asked, 0);
    }
}

// Generated flows with links back, unconnected uses and referents on uses and links, made one
// after the other in one project (so the ids in the dump stay put), laid out and routed as
// reviewed: a few of them are compared with their golden dump.
TEST(Qx3_Router_Property, GeneratedFlowsLayOutAsReviewed) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    const std::set<int> kept{75, 78, 150, 159, 237};
    std::string dumps;
    for (int seed = 0; seed <= *kept.rbegin(); ++seed) {
        Flow_Generator generator(*project, static_cast<std::uint32_t>(seed));
        const int size = 5 + seed % 80;
        Qx3_Process_Flow* flow = generator.build(size, seed % 3 == 0 ? 1 + seed % 7 : 0, seed % 4);
        std::vector<Qx_Ref<Qx3_Linkable>> referents;
        if (seed % 2 == 1) {
            const Qx_Ref<Qx3_UOB> uob = project->create_uob("Ref");
            std::mt19937 random(static_cast<std::uint32_t>(seed));
            const auto uses = flow->uob_uses();
            const auto links = flow->links();
            for (int i = 0; i < size / 6; ++i) {
                Qx_Ref<Qx3_Linkable> referent = project->create_referent(*flow, uob.get(), 0);
                Qx_Component* holder =
                    random() % 2 == 0 || links->count() == 0
                        ? static_cast<Qx_Component*>(
                              uses->item_at(static_cast<int>(random() % uses->count())))
                        : static_cast<Qx_Component*>(
                              links->item_at(static_cast<int>(random() % links->count())));
                (void)static_cast<Qx3_Referent*>(referent.get())->attach_to(*holder);
                referents.push_back(std::move(referent));
            }
        }
        if (kept.count(seed) != 0) {
            dumps += "seed " + std::to_string(seed) + "\n" + routed_text(*flow);
        }
    }
    expect_golden("generated_flows.txt", dumps);
}

// A routing holds the flow's elements and links while its layout lasts, and its routed items
// borrow them or hold their own: every count is back where it was once the router is gone.
TEST(Qx3_Router_Property, RoutingGivesBackEveryReference) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    Flow_Generator generator(*project, 11);
    Qx3_Process_Flow* flow = generator.build(150, 3, 2, 8);
    const Qx_Ref<Qx3_UOB> uob = project->create_uob("Ref");
    const std::unique_ptr<Qx_List> elements = flow->linkables(false);
    const auto links = flow->links();
    std::vector<Qx_Ref<Qx3_Linkable>> referents;
    for (int i = 0; i < 6; ++i) {
        Qx_Ref<Qx3_Linkable> referent = project->create_referent(*flow, uob.get(), 0);
        Qx_Component* holder = i % 2 == 0 ? elements->item_at(i * 7) : links->item_at(i * 5);
        (void)static_cast<Qx3_Referent*>(referent.get())->attach_to(*holder);
        referents.push_back(std::move(referent));
    }
    auto counts = [&] {
        std::vector<int> all;
        for (const Qx_List* list : {static_cast<const Qx_List*>(elements.get()),
                                    static_cast<const Qx_List*>(links.get())}) {
            for (int i = 0; i < list->count(); ++i) {
                all.push_back(list->item_at(i)->reference_count());
            }
        }
        for (const auto& referent : referents) {
            all.push_back(referent->reference_count());
        }
        return all;
    };
    const std::vector<int> before = counts();
    {
        Qx3_PF_Router router(flow);
        Qx3_Link_Router lines(&router);
        for (int round = 0; round < 2; ++round) {
            router.route();
            lines.route_links();
            EXPECT_NE(counts(), before);
        }
    }
    EXPECT_EQ(counts(), before);
}

// Chooses decompositions for some uses of flow: generated flows of their own, some with
// decompositions chosen in turn (two levels down at most), expanded in plug mode `plug`.
void decompose(Qx3_Project& project, Qx3_Process_Flow& flow, std::mt19937& random, int depth,
               int plug, std::vector<std::unique_ptr<Flow_Generator>>& generators,
               std::vector<Qx3_Process_Flow*>& flows) {
    std::vector<std::uint32_t> uses;
    for (int i = 0; i < flow.uob_use_ids().used(); ++i) {
        uses.push_back(flow.uob_use_ids()[i]);
    }
    const std::size_t step = 3 + random() % 4;
    for (std::size_t i = random() % step; i < uses.size(); i += 1 + random() % step) {
        const Qx_Ref<Qx3_Uob_Use> use = project.load_uob_use(uses[i]);
        generators.push_back(std::make_unique<Flow_Generator>(project, random()));
        Qx3_Process_Flow* inner =
            generators.back()->build(3 + static_cast<int>(random() % 12), random() % 3 == 0 ? 1 : 0,
                                     static_cast<int>(random() % 3), 4);
        inner->set_parent_uob_use(use.get());
        use->set_chosen_decomposition(inner->id());
        use->set_plug_decomposition(of_stored_code<Qx3_Plug_Mode>(plug));
        flows.push_back(inner);
        if (depth < 2 && random() % 4 == 0) {
            decompose(project, *inner, random, depth + 1, plug, generators, flows);
        }
    }
}

int junctions_and_links(const std::vector<Qx3_Process_Flow*>& flows) {
    int count = 0;
    for (const Qx3_Process_Flow* flow : flows) {
        count += flow->junction_ids().used() + flow->link_ids().used();
    }
    return count;
}

// Generated flows with decompositions expanded in place, in both plug modes: every element of
// the layout has a cell of its own, and routing again with the same router answers the same.
// In plug mode 1 the first expansion may join the decompositions' contents in the project;
// after it, expanding again adds no junction or link.
TEST(Qx3_Router_Property, ExpandedFlowsLayOutAlikeEveryTime) {
    for (int seed = 0; seed < 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A project each: deleting the junctions and links an expansion made only for a moment
        // takes time with the size of the project.
        Memory_Store* store = nullptr;
        auto project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
        const int plug = seed % 2;
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        Flow_Generator generator(*project, static_cast<std::uint32_t>(seed));
        Qx3_Process_Flow* flow = generator.build(5 + seed % 40, seed % 3 == 0 ? 1 + seed % 4 : 0,
                                                 seed % 4, seed % 2 == 0 ? 8 : 0);
        std::vector<std::unique_ptr<Flow_Generator>> generators;
        std::vector<Qx3_Process_Flow*> flows{flow};
        decompose(*project, *flow, random, 0, plug, generators, flows);
        Qx3_PF_Router router(flow);
        router.set_expand_decompositions(true);
        Qx3_Link_Router links(&router);
        links.set_user_placement(false);
        auto route = [&] {
            router.route();
            links.route_links();
            expect_own_cells(router);
            return dump_layout(router) + dump_lines(links);
        };
        if (plug == 1) {
            route();
            route();
        }
        const int made = junctions_and_links(flows);
        const std::string first = route();
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(route(), first);
        EXPECT_EQ(junctions_and_links(flows), made);
    }
}

TEST(Qx3_Router_Property, RoutingIsDeterministic) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Flow_Generator generator(*project, 7);
    Qx3_Process_Flow* flow = generator.build(120, 2, 2);
    const std::string first = routed_text(*flow);
    EXPECT_EQ(routed_text(*flow), first);
    Memory_Store* other_store = nullptr;
    auto other = make_idef3_memory_project(other_store);
    Flow_Generator again(*other, 7);
    EXPECT_EQ(routed_text(*again.build(120, 2, 2)), first);
}

} // namespace
