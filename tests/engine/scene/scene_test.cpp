/*
 * Builds scenes from JSON templates and checks hook order, handles, cloning, parenting, unloading
 * and template errors. Witness parts append their object's name and the hook to the shared list
 * calls, and a test compares what TakeCalls hands over, which also empties the list for the next
 * step. Some tests plant functions in these parts to change the scene or throw in the middle of a
 * hook. Destruction takes two steps, so objects count as gone only after Destroy and then
 * scene.DeleteDestroyed.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/scene/object_template.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

std::vector<std::string> calls;

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

}  // namespace

class Witness : public Part {
public:
    static constexpr std::string_view kMainField = "label";
    std::string label;
    int number = 0;
    RR_FIELDS(label, number)

    std::function<void()> onEnable, onUpdate, onDestroy;

private:
    // The entry is written before the planted function runs, so calls that function causes come
    // later in the list, and a throw does not lose the entry.
    void Note(const char* hook, const std::function<void()>& then = {}) {
        calls.push_back(Object().Name() + hook);
        if (then) then();
    }
    void OnCreate() override { Note(" create"); }
    void OnEnable() override { Note(" enable", onEnable); }
    void OnDisable() override { Note(" disable"); }
    void OnUpdate() override { Note(" update", onUpdate); }
    void OnDestroy() override { Note(" destroy", onDestroy); }
};
RR_REGISTER_PART(Witness);

class LinkedWitness : public Witness {
public:
    Required<Witness> partner;
    std::vector<Handle<SceneObject>> others;
    // Only the added fields are named here, yet templates can still set inherited ones such as
    // number.
    RR_FIELDS(partner, others)
};
RR_REGISTER_PART(LinkedWitness);

namespace {

class SceneTest : public testing::Test {
protected:
    // The list outlives each fixture, so entries left by an earlier test must go first.
    SceneTest() { calls.clear(); }
    static SceneObject& Make(std::string_view json) { return ObjectTemplate::Decode(json)->Instantiate(); }

    // Make never names this scene, yet what it instantiates turns up in scene.Find and
    // scene.Roots, so the scene has to exist before Make is called.
    Scene scene;
};

TEST_F(SceneTest, HooksFollowInheritedActivityAndDestructionWaitsForTheEndOfTheFrame) {
    SceneObject& root =
        Make(R"({"name": "a", "Witness": {}, "/b": {"Witness": {}}, "/c": {"active": false, "Witness": {}}})");
    // Nothing comes from c: an object that starts inactive gets not even its create hook.
    EXPECT_THAT(TakeCalls(), ElementsAre("a create", "b create", "a enable", "b enable"));

    root.SetActive(false);
    scene.Update();
    // IsActive tells the object's own flag, which stays true while an inactive parent keeps b from
    // updating.
    EXPECT_TRUE(root.Find("b")->IsActive());
    EXPECT_THAT(TakeCalls(), ElementsAre("a disable", "b disable"));

    root.SetActive(true);
    const Handle<Witness> b = root.Find<Witness>("b");
    // The wrapped function runs as long as b exists, which includes the time between Destroy and
    // DeleteDestroyed. Of the two calls below, only the first leaves an entry.
    auto callback = b->Weak([] { calls.push_back("callback"); });
    root.Destroy();
    callback();
    EXPECT_TRUE(b);
    EXPECT_EQ(scene.Find("a/b"), nullptr);
    scene.DeleteDestroyed();
    callback();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a enable", "b enable", "callback", "a disable", "b disable", "a destroy", "b destroy"));
    EXPECT_FALSE(b);
    EXPECT_THROW(b->SetEnabled(true), std::logic_error);
}

TEST_F(SceneTest, HooksMayChangeTheSceneOrThrow) {
    LogCapture log;
    SceneObject& root = Make(R"({"/a": {"Witness": {}}, "/b": {"Witness": {}}, "/c": {"Witness": {}}})");
    const Handle<SceneObject> other = SceneObject::Create("other");
    Witness& a = *root.Find<Witness>("a");
    a.onUpdate = [&] {
        root.Find("b")->SetActive(false);
        SceneObject::Create("d", &root).Add<Witness>();
        throw std::runtime_error("broken");
    };
    TakeCalls();
    scene.Update();
    // b is switched off before its turn and gets no update, d is enabled at once but not updated
    // in this frame, and c still has its turn although a threw.
    EXPECT_THAT(TakeCalls(), ElementsAre("a update", "b disable", "d create", "d enable", "c update"));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken")));

    root.SetActive(false);
    TakeCalls();
    a.onEnable = [&] { root.SetActive(false); };
    root.SetActive(true);
    // The first hook switches the root off again, so c and d see neither enable nor disable.
    EXPECT_THAT(TakeCalls(), ElementsAre("a enable", "a disable"));

    // This runs inside DeleteDestroyed, and the same call must also remove the object destroyed
    // here, or Roots would not be empty.
    a.onDestroy = [&] { other->Destroy(); };
    a.Object().Destroy();
    root.Destroy();
    scene.DeleteDestroyed();
    EXPECT_THAT(scene.Roots(), IsEmpty());
}

TEST_F(SceneTest, ACloneRemapsInnerHandlesAndKeepsOuterOnes) {
    // The template leaves out the required partner, which is then found by its field name below
    // item, at box/partner.
    SceneObject& root = Make(R"({"/outside": {}, "/item": {
        "LinkedWitness": {"number": 7, "others": ["outside", "box/partner"]}, "/box": {"/partner": {"Witness": {}}}}})");
    SceneObject& copy = root.Find("item")->Clone(&root);

    const LinkedWitness& linked = *copy.Get<LinkedWitness>();
    EXPECT_EQ(linked.number, 7);
    EXPECT_EQ(linked.partner.get(), copy.Find<Witness>("box/partner"));
    EXPECT_EQ(linked.others[0].get(), root.Find("outside"));
    EXPECT_EQ(linked.others[1].get(), copy.Find("box/partner"));
    // The copy goes last: outside is 0, item is 1, the copy is 2.
    EXPECT_EQ(copy.SiblingIndex(), 2);
}

TEST_F(SceneTest, ReparentingKeepsTheChosenPlacementAndUnloadingSparesKeptRoots) {
    LogCapture log;
    SceneObject& parent = Make(R"({"name": "p", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    SceneObject& child = Make(R"({"name": "c", "position": [0, 0, 1]})");
    child.SetParent(&parent);
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and
    // moved by 10, giving (12, 0, 0).
    EXPECT_LT(glm::distance(child.WorldPosition(), Vec3(12, 0, 0)), 1e-5f);
    child.SetParent(nullptr, KeepPlacement::World);
    child.SetParent(&parent, KeepPlacement::World);
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(0, 0, 1)), 1e-5f);
    // Detached, the child keeps its world scale of 2, which the parent's 2 divides back to 1.
    EXPECT_EQ(child.LocalScale(), Vec3(1));

    // A parent cannot move below its own child: the call logs an error and leaves the tree as it
    // was, as the search for p/c below relies on.
    parent.SetParent(&child);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("inside itself")));

    parent.KeepAcrossSceneLoads();
    SceneObject::Create("passing");
    scene.Unload();
    scene.DeleteDestroyed();
    EXPECT_EQ(scene.Roots().size(), 1);
    EXPECT_EQ(scene.Find("p/c"), &child);
}

TEST_F(SceneTest, TemplatesBuildOnDefinitionsAndOnEachOther) {
    const auto kit = ObjectTemplate::Decode(R"({
        "define": {"dir": "art", "Tag": {"Witness": {"number": 1, "label": "$dir/tag.png"}}},
        "/face": {"/label": {"extends": "$Tag"}}, "/shadow": {}})");
    const AssetResolver assets = [&](const std::string& path) { return path == "kit" ? kit : nullptr; };
    SceneObject& root = ObjectTemplate::Decode(R"({
        "import": "kit",
        "/plain": {"extends": "$Tag"},
        "/button": {"extends": "kit", "/face/label": {"Witness": "$$5"}, "/shadow": null}})",
                                               assets)
                            ->Instantiate();

    // The label is "$dir/tag.png" with dir replaced by "art", a definition that came along with
    // the import.
    EXPECT_EQ(root.Find<Witness>("plain")->label, "art/tag.png");
    // A bare string sets the field named by kMainField, and "$$" stands for a plain dollar sign.
    // The number from Tag survives the override.
    EXPECT_EQ(root.Find<Witness>("button/face/label")->label, "$5");
    EXPECT_EQ(root.Find<Witness>("button/face/label")->number, 1);
    EXPECT_EQ(root.Find("button/shadow"), nullptr);
    // With its base absent, a template may still address children that only the base could have,
    // while "/a/b" without a base is an error in the next test.
    EXPECT_NO_THROW(ObjectTemplate::Decode(R"({"extends": "absent", "/a/b": {}})", assets));
}

TEST_F(SceneTest, ABadTemplateSaysWhere) {
    // The last case grows sevenfold with each definition, 7, 49, 343 and then 2401 numbers, and is
    // refused although no object uses "d".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"/a": {"Witnes": {}}})", "/a.Witnes: there is no such part"},
        {R"({"/a": {"Witness": {"numbr": 1}}})", "/a.Witness: \"numbr\" is none of"},
        {R"({"/a": {"LinkedWitness": {}}, "/partner": {"Witness": {}}})",
         "/a.LinkedWitness.partner: there is no object"},
        {R"({"LinkedWitness": {"partner": "a"}, "/a": {}})", "partner: \"a\" has no Witness"},
        {R"({"/a": {"extends": "$Big"}})", "/a.extends: \"$Big\" is not defined"},
        {R"({"/a/b": {}})", "there is no child \"/a\""},
        {R"({"define": {"a": [1, 1, 1, 1, 1, 1, 1], "b": ["$a", "$a", "$a", "$a", "$a", "$a", "$a"],
             "c": ["$b", "$b", "$b", "$b", "$b", "$b", "$b"], "d": ["$c", "$c", "$c", "$c", "$c", "$c", "$c"]}})",
         "\"$d\" is too large"},
    };
    for (const auto& bad : cases) {
        // Decode alone must throw, so broken references are found before anything is instantiated.
        EXPECT_THAT([&] { ObjectTemplate::Decode(bad.first); }, ThrowsMessage<DataError>(HasSubstr(bad.second)));
    }
}

}  // namespace
}  // namespace rr
