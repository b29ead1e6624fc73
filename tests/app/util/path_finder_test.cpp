/*
 * Runs a path finder over small graphs whose places are letters. Roads serves as the graph: it
 * hands out the edges that leave a place and records the order in which places are expanded. Solve
 * appends its path from end to start, so ebas is the way s, a, b, e.
 */
#include "app/util/path_finder.h"

#include <gmock/gmock.h>

namespace rr::Pather {
namespace {

struct Edge {
    char from;
    char to;
    float cost;
};

// Places are letters.
struct Roads : IGraph<char> {
    explicit Roads(std::vector<Edge> edges) : edges(std::move(edges)) {}

    // A place without an estimate counts as 0, which leaves a plain search by the cost so far.
    float LeastCostEstimate(const char& from, const char&) override { return estimates[from]; }

    void AdjacentCost(const char& place, std::vector<Pather::AdjacentCost<char>>& adjacents) override {
        expanded += place;
        for (const Edge& edge : edges) {
            if (edge.from == place) adjacents.push_back({edge.to, edge.cost});
        }
    }

    std::vector<Edge> edges;
    std::map<char, float> estimates;
    std::string expanded;
};

TEST(PathFinder, AppendsTheCheapestPathEndFirstAndReusesItsNodes) {
    struct Case {
        const char* what;
        std::vector<Edge> edges;
        char end;
        SolveResult result;
        std::string path;
    };
    using enum SolveResult;
    // In the case cheaper later, b is first reached for 5 and then through a for 2, so e costs 11
    // that way and 12 through c.
    const Case cases[] = {
        {"chain", {{'s', 'a', 1}, {'a', 's', 1}, {'a', 'b', 1}, {'b', 'e', 1}}, 'e', Solved, "ebas"},
        {"tie", {{'s', 'a', 1}, {'s', 'b', 1}, {'a', 'e', 1}, {'b', 'e', 1}}, 'e', Solved, "ebs"},
        {"cheaper later",
         {{'s', 'a', 1}, {'s', 'b', 5}, {'s', 'c', 6}, {'a', 'b', 1}, {'b', 'e', 9}, {'c', 'e', 6}},
         'e',
         Solved,
         "ebas"},
        {"blocked", {{'s', 'a', INFINITY}, {'s', 'e', kImpassable}}, 'e', NoSolution, ""},
        {"same", {}, 's', StartEndSame, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Roads roads(test.edges);
        Finder<char> finder(roads);
        std::vector<char> path;
        float totalCost = 1;
        EXPECT_EQ(finder.Solve('s', test.end, path, totalCost), test.result);
        const size_t nodes = finder.Pool().NodeCount();
        // The second run adds its path behind the first and must get by with the nodes the pool
        // already has.
        EXPECT_EQ(finder.Solve('s', test.end, path, totalCost), test.result);

        EXPECT_EQ(std::string(path.begin(), path.end()), test.path + test.path);
        EXPECT_EQ(totalCost, 0);
        EXPECT_EQ(finder.Pool().FreeCount(), nodes);
    }
}

TEST(PathFinder, TheEstimateKeepsItAwayFromDetours) {
    Roads roads({{'s', 'a', 2}, {'s', 'x', 1}, {'a', 'e', 2}});
    roads.estimates = {{'a', 2}, {'x', 5}};
    std::vector<char> path;
    float totalCost = 0;
    Finder<char>(roads).Solve('s', 'e', path, totalCost);
    // a is rated 2 + 2 = 4 and x 1 + 5 = 6, so a goes first and e is reached at 4 before x is
    // expanded. By cost alone x would go first.
    EXPECT_EQ(roads.expanded, "sa");
}

TEST(PathNodePool, RefusesMissingElementsAndReportsMisuseInDebugMode) {
    const auto says = [](const char* message) {
        return testing::ThrowsMessage<std::logic_error>(testing::StrEq(message));
    };
    const int place = 0;
    PathNodePool<const int*> pool(true);
    EXPECT_EQ(pool.GetPathNode(nullptr), nullptr);

    auto& node = *pool.GetPathNode(&place);
    // The node is still out, so the check throws until Store has taken it back.
    EXPECT_THAT([&] { pool.DebugCheck(); }, says("PathNode is still using!"));
    pool.Store(node);
    EXPECT_NO_THROW(pool.DebugCheck());
    EXPECT_THAT([&] { pool.Store(node); }, says("Already removed!"));
}

}  // namespace
}  // namespace rr::Pather
