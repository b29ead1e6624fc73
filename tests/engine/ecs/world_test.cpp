/*
 * Exercises a World from single handles up to whole updates: entities and buffers, query order and
 * filters, copying, serialisation, transforms, recorded commands, parallel jobs and the ordering
 * of systems. Small component types serve as payloads, and walks note what they visit in a vector
 * that is compared with the expected order. MakeFamily builds a parent and child whose links must
 * survive a copy; ExpectFamily checks the result and then destroys it, for instantiation and
 * loading alike. The last test reads the letters that its systems append to a shared string.
 */
#include <numeric>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/ecs/serialization.h"

namespace rr {
namespace {

using namespace testing;

struct Number {
    int value = 0;
    RR_FIELDS(value)
};

struct Link {
    Entity to;
    RR_FIELDS(to)
};

struct Glow {
    static constexpr bool kEnableable = true;
    int value = 0;
    RR_FIELDS(value)
};

// Outlives the destruction of its entity until it is removed by hand. It is left out of the
// registration below, and a world that holds one refuses to serialise.
struct Receipt {
    static constexpr bool kCleanup = true;
};

struct Mark {};

RR_REGISTER_COMPONENTS(Number, Link, Buffer<Link>, Glow, Mark);

// Lists the values in the order of the walk. Ts is deduced from the query's further components, so
// the lambda has to accept them even though it ignores them.
template <class... Ts>
std::vector<int> Numbers(Query<const Number, Ts...> query) {
    std::vector<int> numbers;
    query.Run([&](const Number& number, Ts&...) { numbers.push_back(number.value); });
    return numbers;
}

TEST(World, NullDeadAndRecycledHandlesAnswerNo) {
    World world;
    const Entity dead = world.Create(Number{1});
    world.Destroy(dead);
    const Entity heir = world.Create(Number{2});
    // The checks below mean something only if the index was reused: `dead` and `heir` then differ
    // in nothing but their version.
    ASSERT_EQ(heir.index, dead.index);

    const Entity beside{heir.index + 1, 0};  // no entity yet, within the table
    for (const Entity stale : {kNullEntity, dead, Entity{heir.index, heir.version + 1}, beside, Entity{-5, 1},
                               Entity{999, 1}, Entity{0, -1}}) {
        EXPECT_FALSE(world.Exists(stale) || world.Has<Number>(stale) || world.IsEnabled(stale));
        EXPECT_EQ(world.Add(stale, Number{3}), nullptr);
        world.Remove<Number>(stale);
        world.Destroy(stale);
        EXPECT_THROW(world.Get<Number>(stale), std::logic_error);
    }
    EXPECT_EQ(world.Get<Number>(heir).value, 2);
}

TEST(World, AHeldBufferSurvivesStructuralChangesAndGrowsWhileWalked) {
    World world;
    const Entity holder = world.Create(Buffer<Number>{{1}, {2}});
    Buffer<Number>& held = world.Get<Buffer<Number>>(holder);
    // Creating thousands of buffers and destroying every second one makes storage both grow and be
    // reused while `held` stays in use.
    for (int i = 0; i < 5000; ++i) {
        const Entity other = world.Create(Buffer<Number>{{i}});
        if (i % 2) world.Destroy(other);
    }
    world.Add<Mark>(holder);

    // The loop visits just the two elements present at its start and appends 10 and 20, so growth
    // must leave its iterators valid and must not extend the walk.
    for (const Number number : held) held.push_back({number.value * 10});
    EXPECT_THAT(held, ElementsAre(FieldsAre(1), FieldsAre(2), FieldsAre(10), FieldsAre(20)));
    // Adding a buffer that is already there hands back the same one, emptied.
    EXPECT_EQ(world.AddBuffer<Number>(holder), &held);
    EXPECT_TRUE(held.empty());
}

TEST(World, QueriesGoInCreationOrderAndSkipWhatIsHidden) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 5; ++i) entities.push_back(world.Create(Glow{i}));
    // Numbers are added from last to first, so a walk in the order of addition would give itself
    // away. Then each of the first four entities gets its own reason to be passed over: disabled,
    // a template, Glow off, Mark.
    for (int i = 4; i >= 0; --i) world.Add(entities[i], Number{i});
    world.SetEnabled(entities[0], false);
    world.MarkTemplate(entities[1]);
    world.SetComponentEnabled<Glow>(entities[2], false);
    world.Add<Mark>(entities[3]);

    EXPECT_THAT(Numbers(world.Each<const Number>()), ElementsAre(2, 3, 4));
    EXPECT_THAT(Numbers(world.Each<const Number>().IncludingDisabled()), ElementsAre(0, 2, 3, 4));
    EXPECT_THAT(Numbers(world.Each<const Number>().IncludingTemplates()), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(Numbers(world.Each<const Number, Glow>().Without<Mark, Link>()), ElementsAre(4));
    // A component that is switched off counts as absent here, so entity 2 matches. A query that
    // does not mention Glow, like the first one, ignores the switch.
    EXPECT_THAT(Numbers(world.Each<const Number>().Without<Glow>()), ElementsAre(2));
    EXPECT_THAT(Numbers(world.Each<const Number, Glow>().OnOrOff<Glow>()), ElementsAre(2, 3, 4));
    EXPECT_THAT(Numbers(world.Each<const Number>().With<Link>()), IsEmpty());
    EXPECT_EQ(world.Get<Glow>(entities[2]).value, 2);
    // Entities 0, 1 and 2 are hidden from a query for Glow, which leaves 3 as the first match
    // although 4 matches too.
    EXPECT_EQ(world.SingletonEntity<Glow>(), entities[3]);
}

TEST(World, AWalkPassesOverEntitiesThatWentAndOnesThatCame) {
    World world;
    world.Create(Number{1});
    const Entity second = world.Create(Number{2});
    world.Create(Number{3});
    std::vector<int> seen;
    world.Each<Number>().Run([&](Number& number) {
        seen.push_back(number.value);
        // On the visit to 3 this handle is already dead and the call does nothing. The new entity
        // may take the freed index, which lies ahead of the walk, and must still not be visited.
        world.Destroy(second);
        world.Create(Number{9});
    });
    EXPECT_THAT(seen, ElementsAre(1, 3));
}

// Entities made one after another keep their payloads side by side, where a walk finds them without reading a pointer;
// others are scattered. Both are read alike, and a full word still passes over an entity that went during the walk.
TEST(World, AWalkFindsPayloadsInARowOrScatteredAlike) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 1024; ++i) entities.push_back(world.Create());
    for (int i = 0; i < 768; ++i) world.Add(entities[i], Number{i});
    // The last quarter is added backwards, so its payloads lie in the opposite order to their
    // entities. One destruction below happens in each part, shortly ahead of the walk.
    for (int i = 1023; i >= 768; --i) world.Add(entities[i], Number{i});

    std::vector<int> seen;
    world.Each<const Number>().Run([&](const Number& number) {
        seen.push_back(number.value);
        if (number.value == 600) world.Destroy(entities[610]);
        if (number.value == 900) world.Destroy(entities[950]);
    });
    std::vector<int> expected(1024);
    std::iota(expected.begin(), expected.end(), 0);
    std::erase_if(expected, [](int value) { return value == 610 || value == 950; });
    EXPECT_EQ(seen, expected);
}

// A walk of plain arithmetic, which the compiler may run on vectors, reaches each payload once, in a row or scattered.
TEST(World, AWalkOfPlainArithmeticReachesEveryPayloadOnce) {
    struct Step {
        int value = 0;
    };
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 256; ++i) entities.push_back(world.Create(Number{i}));
    for (int i = 0; i < 128; ++i) world.Add(entities[i], Step{i});
    for (int i = 255; i >= 128; --i) world.Add(entities[i], Step{i});
    world.Destroy(entities[200]);

    world.Each<Number, const Step>().Run([](Number& number, const Step& step) { number.value += 1000 * step.value; });
    for (int i = 0; i < 256; ++i) {
        if (i == 200) continue;
        // One visit gives i + 1000 * i. A missed entity would keep i, and one visited twice would
        // hold 2001 * i.
        EXPECT_EQ(world.Get<Number>(entities[i]).value, 1001 * i) << i;
    }
}

// Switching is no loss that the walk counts, so a query over a component that can be switched off looks again after
// every visit, in a full word as in any other.
TEST(World, AWalkPassesOverAComponentSwitchedOffBeforeItsTurn) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 130; ++i) entities.push_back(world.Create(Number{i}, Glow{}));
    std::vector<int> seen;
    world.Each<const Number, const Glow>().Run([&](const Number& number, const Glow&) {
        seen.push_back(number.value);
        if (number.value == 3) world.SetComponentEnabled<Glow>(entities[5], false);
        if (number.value == 70) world.SetComponentEnabled<Glow>(entities[100], false);
    });
    std::vector<int> expected(130);
    std::iota(expected.begin(), expected.end(), 0);
    std::erase_if(expected, [](int value) { return value == 5 || value == 100; });
    EXPECT_EQ(seen, expected);
}

TEST(World, ACleanupComponentKeepsTheHandleUntilItIsRemoved) {
    World world;
    const Entity entity = world.Create(Number{1}, Receipt{});
    // A copy does not take over the cleanup component.
    EXPECT_FALSE(world.Has<Receipt>(world.Instantiate(entity)));
    world.SetEnabled(entity, false);
    world.Destroy(entity);
    // The entity was disabled before it was destroyed, yet a plain query finds it: what waits for
    // cleanup is not hidden, and its other components are already gone.
    EXPECT_THAT(world.Each<>().With<Receipt>().Without<Number>().Entities(), ElementsAre(entity));
    world.Remove<Receipt>(entity);
    EXPECT_FALSE(world.Exists(entity));
}

// A root at x = 1 of scale 2, with a child at x = 1 that points back at the root and at `outsider`.
Entity MakeFamily(World& world, Entity outsider) {
    const Entity root = world.Create(Glow{7});
    const Entity child = world.Create(Buffer<Link>{{root}, {outsider}}, Mark{});
    AddTransform(world, root, {.position = {1, 0, 0}, .scale = 2});
    AddTransform(world, child, {.position = {1, 0, 0}});
    SetParent(world, child, root);
    world.SetComponentEnabled<Glow>(root, false);
    // The group names the root itself as well as the child. It is what makes a copy or a
    // destruction of the root take the child along; being a parent alone does not, as
    // AnOrphanBecomesARoot shows.
    world.Add(root, Buffer<LinkedEntity>{{root}, {child}});
    return root;
}

// `outsider` is what the child's second link should hold by now, which differs between copying and
// loading. The family is gone when this returns, so callers can count what remains.
void ExpectFamily(World& world, Entity root, Entity outsider) {
    const Entity child = world.Get<Buffer<Child>>(root)[0].value;
    EXPECT_THAT(world.Get<Buffer<Link>>(child), ElementsAre(FieldsAre(root), FieldsAre(outsider)));
    EXPECT_EQ(world.Get<Glow>(root).value, 7);
    EXPECT_FALSE(world.IsComponentEnabled<Glow>(root));

    world.Get<LocalTransform>(root).rotation = Euler({0, 90, 0});
    world.Update(0.1f);
    // The child's offset of 1 is doubled by the root's scale, and a quarter turn about y takes (2,
    // 0, 0) to (0, 0, -2). Added to the root at (1, 0, 0) that gives (1, 0, -2).
    EXPECT_LT(glm::distance(WorldPosition(world, child), Vec3(1, 0, -2)), 1e-5);

    world.Destroy(root);
    EXPECT_FALSE(world.Exists(child));
}

TEST(World, InstantiatingCopiesTheLinkedGroupAndRemapsIt) {
    World world;
    const Entity outsider = world.Create();
    const Entity original = MakeFamily(world, outsider);
    for (const LinkedEntity linked : world.Get<Buffer<LinkedEntity>>(original)) world.MarkTemplate(linked.value);
    ExpectFamily(world, world.Instantiate(original), outsider);
    // The outsider and the two originals remain, since ExpectFamily destroyed the copy with its
    // child.
    EXPECT_EQ(world.EntityCount(), 3);
}

TEST(World, SerialisedWorldsComeBackWholeOrNotAtAll) {
    World source;
    // Uses up a handle first, so that the saved handles do not simply match those given out on
    // loading. The link to entity 77, which the source does not have, comes back as null.
    source.Destroy(source.Create());
    MakeFamily(source, Entity{77, 1});
    const std::string bytes = SerializeWorld(source).bytes;

    World world;
    world.Create();
    ExpectFamily(world, DeserializeWorld(bytes, {}, world).front(), kNullEntity);
    // Each proper prefix has to be refused, the empty one included. The count after the loop shows
    // that no failed load left entities behind.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(DeserializeWorld(bytes.substr(0, size), {}, world), DataError);
    }
    EXPECT_EQ(world.EntityCount(), 1);

    const Entity loop = source.Create();
    // An entity that is its own parent can be written but not read back. It stays in the source,
    // so the next failure to write is due to the Receipt alone.
    source.Add(loop, Parent{loop});
    EXPECT_THROW(DeserializeWorld(SerializeWorld(source).bytes, {}, world), DataError);
    source.Create(Receipt{});
    EXPECT_THROW(SerializeWorld(source), DataError);
}

TEST(Transform, AnOrphanBecomesARoot) {
    World world;
    const Entity parent = world.Create(LocalTransform{.position = {5, 0, 0}});
    const Entity child = world.Create(LocalTransform{.position = {1, 0, 0}});
    EXPECT_EQ(WorldPosition(world, parent).x, 5);
    SetParent(world, child, parent);
    world.Update(0.1f);
    // Parenting keeps the local position, so the child stands at 5 + 1; once the parent is gone,
    // the next update brings it back to 1.
    EXPECT_EQ(WorldPosition(world, child).x, 6);
    world.Destroy(parent);
    world.Update(0.1f);
    EXPECT_EQ(world.Get<LocalToWorld>(child).Position().x, 1);
}

TEST(CommandBuffer, ANewEntityCanBeStoredInAnotherRecordedValue) {
    World world;
    const Entity holder = world.Create();
    CommandBuffer commands(world);
    const Entity made = commands.Create(Number{4});
    commands.Add(holder, Link{made});
    EXPECT_FALSE(world.Exists(made));
    // The recorded entity does not exist yet but already holds its index, so a direct creation has
    // to take another.
    EXPECT_NE(world.Create().index, made.index);

    commands.Playback();
    EXPECT_EQ(world.Get<Number>(world.Get<Link>(holder).to).value, 4);

    // The temporary buffer dies unplayed at the end of this statement and gives its index back,
    // while the handle it gave out stays dead.
    const Entity dropped = CommandBuffer(world).Create();
    const Entity next = world.Create();
    EXPECT_EQ(next.index, dropped.index);
    EXPECT_FALSE(world.Exists(dropped));
}

std::string WorldAfterParallelJobs(int workers) {
    SetWorkerCount(workers);
    World world;
    const Entity log = world.Create(Buffer<Link>{});
    for (int i = 0; i < 2000; ++i) world.Create(Number{i}, Glow{});
    for (int round = 0; round < 3; ++round) {
        world.Each<Number>().Parallel(world.EndCommands(), [&](Job job, Number& number) {
            number.value += job.index;
            world.SetComponentEnabled<Glow>(job.entity, number.value % 4 == 0);
            // A value such as 30 divides by both 5 and 3, so one job destroys its entity and also
            // records a copy that links to it.
            if (number.value % 5 == 0) job.commands.Destroy(job.entity);
            if (number.value % 3 == 0) job.commands.Append(log, Link{job.commands.Create(number, Link{job.entity})});
        });
        world.Update(0.1f);
    }
    const auto& made = world.Get<Buffer<Link>>(log);
    EXPECT_GT(made.size(), 2000);
    EXPECT_TRUE(world.Has<Link>(made.back().to));
    return SerializeWorld(world).bytes;
}

TEST(Jobs, TheWorldIsTheSameWithOneWorkerAndWithEight) {
    EXPECT_TRUE(WorldAfterParallelJobs(1) == WorldAfterParallelJobs(8));
}

TEST(Jobs, ACollectionKeepsTheQueryOrderOnAnyNumberOfWorkers) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 3000; ++i) entities.push_back(world.Create(Number{i}));
    world.Destroy(entities.back());
    world.SetEnabled(entities[2998], false);

    std::vector<int> expected;
    for (int i = 0; i < 2998; ++i) {
        if (i % 3 != 0) expected.push_back(i);
    }
    for (const int workers : {1, 8}) {
        SetWorkerCount(workers);
        // The -1 must be gone afterwards: collecting replaces the contents and does not append.
        std::vector<int> collected{-1};
        world.Each<const Number>().ParallelCollect(collected, [](const Number& number) {
            return number.value % 3 != 0 ? std::optional(number.value) : std::nullopt;
        });
        EXPECT_EQ(collected, expected) << workers << " workers";
    }
    EXPECT_EQ(world.Each<const Number>().Last(), entities[2997]);
    EXPECT_FALSE(world.Each<const Number>().With<Mark>().Last());
}

std::string ran;

template <char Letter>
struct Noting : System {
    void OnUpdate(Frame&) override { ran += Letter; }
};

struct Inner : SystemGroup {
    using After = Systems<Noting<'c'>>;
};

struct Needy : Noting<'n'> {
    using Group = Inner;
    void OnCreate(World&) override { RequireForUpdate<Mark>(); }
};

// Runs ahead of both letters, destroys one of them before its turn and then throws. The Mark on
// its own entity is what lets Needy run.
struct Wrecker : System {
    using Before = Systems<Noting<'c'>, Noting<'d'>>;
    void OnCreate(World& world) override { world.Add<Mark>(Self()); }
    void OnUpdate(Frame& frame) override {
        ran += 'w';
        frame.world.Systems().Destroy<Noting<'d'>>();
        throw std::runtime_error("oops");
    }
};

TEST(Systems, RunByConstraintThenByCreationAndComeAndGo) {
    World world;
    const auto update = [&] { return ran.clear(), world.Update(0.1f), ran; };
    world.Systems().Create<Inner>();
    world.Systems().Create<Needy>();
    world.Systems().Create<Noting<'c'>>();
    world.Systems().Create<Noting<'d'>>();
    // Needy stays silent because no entity carries Mark yet.
    EXPECT_EQ(update(), "cd");

    const LogCapture log;
    world.Systems().Create<Wrecker>();
    // Wrecker goes first though created last, 'd' is gone before its turn, and the exception does
    // not stop the others. Inner follows 'c' by its constraint, although it was created earlier.
    EXPECT_EQ(update(), "wcn");
    EXPECT_THAT(log.Errors(), ElementsAre("[Wrecker] oops"));

    world.Systems().Destroy<Wrecker>();
    // Wrecker's entity took the only Mark with it, so Needy falls silent again.
    EXPECT_EQ(update(), "c");
}

}  // namespace
}  // namespace rr
