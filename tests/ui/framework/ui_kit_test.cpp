/*
 * Drives the UI kit through opening, stacking, hiding, closing and destroying panels, with probe
 * views bound to a probe view model. A test registers a template as JSON text, asks the kit for a
 * view, answers the pending load by decoding that text, and then reads which panels or rows are
 * active. Loads wait until the test answers them, so requests can also be examined while they are
 * still under way.
 */
#include "ui/framework/ui_kit.h"

#include "ui/framework/view.h"
#include "ui/ui_fixture.h"

namespace rr {

struct ProbeViewModel : ViewModelBase {
    BindableProperty<int> number;
    std::function<void()> command;
    int entries = 0, exits = 0;

    void OnEnterGUI() override { ++entries; }
    void OnExitGUI() override { ++exits; }
    // The command must be set before a click arrives, as calling an empty std::function throws.
    void OnBtnEvent() const { command(); }
};

// One class for each name, as the kit tells screens apart by their views.
template <class Base>
struct ProbeView : UIView<ProbeViewModel, Base> {
    void Bind(ProbeViewModel& vm) override {
        // The text is written when the number changes, not when it is bound, so a row bound to an
        // older view model stays blank until the next change. A number of 10 reads "#10". The base
        // depends on a template parameter, hence this-> and the template keyword.
        this->BindText(vm.number, this->Object().template GetOrAdd<Text>(), "#{0}");
        this->BindClick(this->Object().template GetOrAdd<Button>(), &ProbeViewModel::OnBtnEvent);
    }
};
struct AView : ProbeView<UIBasePanel> {};
struct BView : ProbeView<UIBasePanel> {};
struct CView : ProbeView<UIBasePanel> {};
struct DView : ProbeView<UIBasePanel> {};
struct RowView : ProbeView<UISubPanel> {};
RR_REGISTER_PART(AView);
RR_REGISTER_PART(BView);
RR_REGISTER_PART(CView);
RR_REGISTER_PART(DView);
RR_REGISTER_PART(RowView);

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kNormal = R"("showMode": "Normal")";
// The tag is the key that view models are added under; "row" names the child that Author puts into
// each template.
constexpr const char* kWithRows = R"("showMode": "Normal", "subPanels": [{"tag": "Rows", "subPanel": "row"}])";

class UIKitTest : public UIFixture {
protected:
    UIKitTest() {
        Show(R"("UIKit": {"canvas": ".", "uiSubRoot": [".", ".", ".", ".", ".", ".", ".", ".", "."]},
                "/uiCamera": {"Camera": {}})");
        kit = root->Get<UIKit>();
    }

    // A template's path is its text.
    void Author(const std::string& view, const std::string& fields) {
        // Doubled braces are literal ones for fmt. The row starts inactive, which keeps the
        // pattern itself out of Rows().
        kit->RegisterTemplatePath(
            view, fmt::format(R"({{"{}": {{{}}}, "/row": {{"RowView": {{}}, "active": false}}}})", view, fields));
    }

    void AnswerLoads() {
        // The list is emptied before the first answer, so a load requested by an answer joins the
        // new list and does not disturb this loop.
        for (const auto& load : std::exchange(objectLoads, {})) load.answer(ObjectTemplate::Decode(load.path));
    }

    void Open(const std::string& view, std::shared_ptr<ViewModelBase> viewModel = nullptr) {
        kit->ShowUI(view, std::move(viewModel));
        AnswerLoads();
    }

    // The initials of the panels that can be seen.
    std::string Shown() const {
        std::string initials;
        for (const UIBasePanel* panel : kit->OpenPanels()) {
            if (panel->Object().IsActive()) initials += panel->UIType().front();
        }
        return initials;
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // AView must be open or cached here, since the result of FindPanel is used unchecked. An
        // entry joins index and text: "2#12" is row 2 showing 12.
        for (const auto& child : kit->FindPanel("AView")->Object().Children()) {
            if (!child->IsActive()) continue;
            rows.push_back(fmt::format("{}{}", child->Get<UISubPanel>()->Index(), child->Get<Text>()->text));
        }
        return rows;
    }

    UIKit* kit = nullptr;
    std::shared_ptr<ProbeViewModel> vm = std::make_shared<ProbeViewModel>();
};

TEST_F(UIKitTest, AStackHidesOnlyUnderItsNodesAndClosesFromTheTop) {
    Author("AView", R"("isStackNode": true)");
    Author("BView", "");
    Author("CView", R"("isStackNode": true)");
    // B is no node and leaves A visible. C is one and hides B just beneath it, but not A further
    // down.
    for (const char* view : {"AView", "BView", "CView"}) Open(view);
    EXPECT_EQ(Shown(), "AC");
    kit->CloseUI<CView>();
    EXPECT_EQ(Shown(), "AB");
    kit->CloseUI<CView>();
    EXPECT_EQ(Shown(), "") << "one that is not on the stack takes the whole stack along";
}

TEST_F(UIKitTest, APanelShownTwiceStandsOnTheStackTwice) {
    Author("AView", "");
    Author("BView", "");
    for (const char* view : {"AView", "BView", "AView"}) Open(view);
    // The first closing takes the upper entry and hides the one panel both entries share, so B is
    // left. The second has to reach the lower entry and takes B, which lies above it, along.
    kit->CloseUI<AView>();
    EXPECT_EQ(Shown(), "B");
    kit->CloseUI<AView>();
    EXPECT_EQ(Shown(), "");
}

TEST_F(UIKitTest, MatchingTheScreenTakesTheResolutionOfItsOrientation) {
    UISettings::Instance().uiScreenAdaptationType = UISettings::UIScreenAdaptationType::Portrait;
    kit->MatchScreen();
    EXPECT_EQ(kit->canvas->referenceResolution, Vec2(1080, 1920));
}

TEST_F(UIKitTest, AnActivationIsAnnouncedBeforeItHappens) {
    auto& part = Named("uiCamera").Add<UISceneObjectActive>();
    std::vector<std::pair<bool, bool>> wantedAndCurrent;
    part.onActiveChange = [&](bool active) { wantedAndCurrent.emplace_back(active, part.Active()); };
    part.SetActive(false);
    EXPECT_THAT(wantedAndCurrent, ElementsAre(std::pair(false, true)));
    EXPECT_FALSE(part.Active());
}

TEST_F(UIKitTest, HiddenPanelsComeBackWithTheLastOneThatHidThem) {
    Author("AView", kNormal);
    Author("BView", R"("showMode": "Normal", "neverHide": true)");
    Author("CView", R"("showMode": "HideOther")");
    Author("DView", R"("showMode": "HideOther")");
    for (const char* view : {"AView", "BView", "CView", "DView"}) Open(view);
    EXPECT_EQ(Shown(), "BD");
    kit->CloseUI<DView>();
    // A repeated closing must not count as C's: C still hides the others, and A would come back
    // too early.
    kit->CloseUI<DView>();
    EXPECT_EQ(Shown(), "B");
    kit->CloseUI<CView>();
    EXPECT_EQ(Shown(), "AB");
}

TEST_F(UIKitTest, RequestsShareOneLoadAndClearingTheCacheDropsThem) {
    Author("AView", kNormal);
    kit->ShowUI<AView>();
    // Clearing comes while the load is pending, so the late answer must not produce a panel.
    kit->CloseAll(true);
    AnswerLoads();
    EXPECT_EQ(kit->FindPanel("AView"), nullptr);

    std::vector<UIBasePanel*> shown;
    const auto note = [&](UIBasePanel* panel) { shown.push_back(panel); };
    kit->ShowUI<AView>(vm, note);
    // Joins the load already under way. Both callbacks get the same panel, the missing view model
    // does not displace vm, and vm is entered once.
    kit->ShowUI<AView>(nullptr, note);
    EXPECT_EQ(objectLoads.size(), 1u);
    AnswerLoads();
    EXPECT_THAT(shown, ElementsAre(kit->FindPanel("AView"), kit->FindPanel("AView")));
    EXPECT_EQ(shown[0]->BoundViewModel(), vm);
    EXPECT_EQ(vm->entries, 1);

    kit->ShowUI<BView>();
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("BView")));
}

TEST_F(UIKitTest, APanelStaysForItsExitClipUnlessItIsOpenedAgain) {
    Author("AView", R"("showMode": "Normal", "guiExitClip": {"name": "Out", "alpha": [[0, 1], [0.5, 0]]})");
    Open("AView");
    // This reference is used after the panel has closed, which works because closing without
    // clearing the cache keeps the object and merely deactivates it.
    const SceneObject& panel = kit->FindPanel("AView")->Object();
    kit->CloseUI<AView>();
    // The half-second clip has to end between frame 28 and frame 32.
    Frames(28);
    EXPECT_TRUE(panel.IsActive());
    Frames(4);
    EXPECT_FALSE(panel.IsActive());

    Open("AView");
    kit->CloseUI<AView>();
    Frames(1);
    Open("AView");
    // Long enough for the interrupted clip to have run out, so a fade that was not cancelled would
    // have hidden the panel by now.
    Frames(60);
    EXPECT_TRUE(VisibleRect(panel));
}

// One still fading out below the top of the stack is as good as hidden, so the top's closing brings it back for good.
TEST_F(UIKitTest, APanelFadingOutUnderTheStackComesBackWhenTheTopCloses) {
    Author("AView", R"("isStackNode": true, "guiExitClip": {"name": "Out", "alpha": [[0, 1], [0.5, 0]]})");
    Author("BView", R"("isStackNode": true)");
    Open("AView");
    Open("BView");
    // Short of the clip's half second, so A is still fading when B closes. The 60 frames after
    // that outlast it and would expose a late hiding.
    Frames(5);
    kit->CloseUI<BView>();
    Frames(60);
    EXPECT_EQ(Shown(), "A");
}

TEST_F(UIKitTest, SubPanelsFollowTheirListAndKeepTheirIndex) {
    Author("AView", kWithRows);
    Open("AView", vm);
    for (const int number : {10, 11, 12}) vm->AddSubViewModel<ProbeViewModel>("Rows")->number = number;
    const auto middle = vm->GetSubViewModelByIndex<ProbeViewModel>("Rows", 1);
    EXPECT_EQ(middle->Parent<ProbeViewModel>(), vm.get());
    vm->RemoveSubViewModel(middle);
    // The second removal changes nothing, so exits stays at 1. The last row keeps index 2, while
    // the lookup by index goes by place in the list, where two entries leave nothing at 2.
    vm->RemoveSubViewModel(middle);
    EXPECT_THAT(Rows(), ElementsAre("0#10", "2#12"));
    EXPECT_EQ(middle->exits, 1);
    EXPECT_EQ(vm->GetSubViewModelByIndex<ProbeViewModel>("Rows", 2), nullptr);

    vm->AddSubViewModel<ProbeViewModel>("Other");
    // A repeat under the same unknown key adds no second error.
    vm->AddSubViewModel<ProbeViewModel>("Other");
    EXPECT_THAT(log.Errors(), ElementsAre("Could not find SubPanel whose key is ProbeViewModel:Other"));
    vm->OnDestroySceneObject();
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(UIKitTest, AViewModelThatOutlivesItsPanelIsMirroredOnceByTheNext) {
    Author("AView", kWithRows);
    Open("AView", vm);
    vm->AddSubViewModel<ProbeViewModel>("Rows")->number = 1;
    kit->CloseUI<AView>();
    // The cached panel still has its row, which must be reused and not doubled.
    Open("AView", vm);
    EXPECT_THAT(Rows(), ElementsAre("0#1"));

    kit->CloseAll(true);
    Frames(1);
    // No panel exists at this point, so these changes must not reach the destroyed one. The next
    // panel mirrors both rows but shows them blank, as their numbers do not change after the
    // binding; the third is set later and reads "2#3".
    vm->number = 5;
    vm->AddSubViewModel<ProbeViewModel>("Rows");
    Open("AView", vm);
    vm->AddSubViewModel<ProbeViewModel>("Rows")->number = 3;
    EXPECT_THAT(Rows(), ElementsAre("0", "1", "2#3"));

    kit->CloseUI<AView>();
    Open("AView");
    EXPECT_THAT(Rows(), IsEmpty()) << "they were another view model's";
}

TEST_F(UIKitTest, ACommandMayDestroyItsOwnScreenAndCarryOn) {
    Author("AView", kNormal);
    const std::weak_ptr watched = vm;
    int clicks = 0;
    // The closure lives inside the view model that CloseAll lets go of, so that view model must
    // survive until the call returns. Otherwise the captures used after CloseAll would be gone,
    // and an expired pointer would add 100.
    vm->command = [&] {
        kit->CloseAll(true);
        clicks += watched.expired() ? 100 : 1;
    };
    Open("AView", vm);
    kit->CloseUI<AView>();
    // Moving leaves the panel's side as the owner, so the view model can expire once the command
    // is done. Having been bound twice, the button must still run the command once per tap.
    Open("AView", std::move(vm));
    Frames(1);

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace rr
