/*
 * Drives a tutorial service through two stub stages, A then B, on a headless scene and checks the
 * order in which stages begin and finish. The fixture wires one caption and one arrow into the
 * service and into both stages, so a stage shows its guidance on the same objects the assertions
 * read. ExecuteNextStep begins the first stage. After that a stage's own DoneStage moves the
 * service on, and the shared journal records the order of the callbacks. When no stage is left,
 * the service hides the guidance.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialService.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialUI.h"

using platform::GameObject;
using platform::Vec3;
using Scripts::Tutorial::TutorialArrow;
using Scripts::Tutorial::TutorialService;
using Scripts::Tutorial::TutorialStage;
using Scripts::Tutorial::TutorialUI;
using Journal = std::vector<std::string>;

namespace {

// A stage that points at its target with its caption and notes when it begins and finishes.
class TestStage : public TutorialStage {
public:
    // The journal is held by reference, so it must outlive the stage, while the name is taken by
    // value and moved in.
    TestStage(Journal& journal, std::string name, Vec3 target)
        : journal_(journal), name_(std::move(name)), target_(target) {}

    // Makes OnBegin call DoneStage itself, so the service is re-entered while it is still
    // beginning this stage.
    bool doneOnBegin = false;

    void OnBegin() override {
        journal_.push_back(name_ + " begins");
        TutorialUI->Show("Go to " + name_ + "!");
        // The mark is placed before DoneStage can run. In the other order the next stage's
        // guidance would be overwritten by this one's.
        Arrow->Mark(target_, false);
        if (doneOnBegin) {
            DoneStage();
        }
    }
    // Leaves the guidance up for the next stage, as the early stages do.
    void OnFinish() override { journal_.push_back(name_ + " finishes"); }

private:
    Journal& journal_;
    std::string name_;
    Vec3 target_;
};

}  // namespace

// The service with its caption and arrow, a figure, and two stages.
class Tutorial : public testing_support::EngineTest {
protected:
    // The scope stays open until the fields and the stage list are filled, so the wiring is
    // complete when it closes.
    void SetUp() override {
        platform::Scene::ConstructionScope scope(scene());
        GameObject& figure = scene().CreateObject("Player");
        GameObject& panel = scene().CreateObject("Caption");
        // The panel and both marks start inactive, so GuidanceShown can only pass once a stage has
        // switched them on.
        panel.SetActive(false);
        GameObject& ground = scene().CreateObject("Ground Mark");
        ground.SetActive(false);
        GameObject& head = scene().CreateObject("Head Mark");
        head.SetActive(false);

        GameObject& guidance = scene().CreateObject("Tutorial");
        caption = &guidance.AddComponent<TutorialUI>();
        caption->_canvas = &panel;
        label = &panel.AddComponent<platform::Text>();
        caption->_label = label;
        arrow = &guidance.AddComponent<TutorialArrow>();
        arrow->_onGroundArrow = &ground;
        arrow->_onPlayerHeadArray = &head;
        arrow->_player = &figure;

        service = &guidance.AddComponent<TutorialService>();
        service->_arrow = arrow;
        service->_tutorialUI = caption;
        // The targets lie on different axes, 8 along z and 6 along x, so a checked position tells
        // which stage set it. The order here is the order in which the stages run.
        for (auto [name, target] :
             {std::pair{"A", Vec3{0.0f, 0.0f, 8.0f}}, std::pair{"B", Vec3{6.0f, 0.0f, 0.0f}}}) {
            TestStage& stage = scene()
                                   .CreateObject(std::string("Stage ") + name)
                                   .AddComponent<TestStage>(journal, name, target);
            stage.Arrow = arrow;
            stage.TutorialUI = caption;
            service->_stages.emplace_back(&stage);
            stages.push_back(&stage);
        }
    }

    // Asks for all four parts to be on, as GuidanceHidden asks for all four to be off. A
    // half-shown state fails both, so neither is the negation of the other.
    [[nodiscard]] bool GuidanceShown() const {
        return caption->_canvas->activeSelf() && arrow->_onGroundArrow->activeSelf() &&
               arrow->_onPlayerHeadArray->activeSelf() && arrow->enabled();
    }
    [[nodiscard]] bool GuidanceHidden() const {
        return !caption->_canvas->activeSelf() && !arrow->_onGroundArrow->activeSelf() &&
               !arrow->_onPlayerHeadArray->activeSelf() && !arrow->enabled();
    }

    TutorialService* service = nullptr;
    TutorialUI* caption = nullptr;
    platform::Text* label = nullptr;
    TutorialArrow* arrow = nullptr;
    std::vector<TestStage*> stages;
};

TEST_F(Tutorial, EachDoneFinishesItsStageAndBeginsTheNextUntilTheGuidanceHides) {
    // A frame passes first to show that nothing begins by itself: the index stays at -1 until
    // ExecuteNextStep is called.
    Step();
    EXPECT_EQ(service->Index(), -1);
    EXPECT_EQ(service->Current(), nullptr);

    service->ExecuteNextStep();
    EXPECT_EQ(journal, (Journal{"A begins"}));
    EXPECT_EQ(service->Current(), stages[0]);
    EXPECT_TRUE(GuidanceShown());
    EXPECT_EQ(label->text(), "Go to A!");
    EXPECT_EQ(arrow->_onGroundArrow->transform().position(), (Vec3{0.0f, 0.0f, 8.0f}));

    stages[0]->DoneStage();
    EXPECT_EQ(journal, (Journal{"A begins", "A finishes", "B begins"}));
    EXPECT_EQ(service->Current(), stages[1]);
    EXPECT_EQ(service->Index(), 1);
    EXPECT_TRUE(GuidanceShown());
    EXPECT_EQ(label->text(), "Go to B!");
    // Reads where the arrow wants to be, which says nothing about where the ground mark stands at
    // this moment.
    EXPECT_EQ(arrow->DesiredPosition(), (Vec3{6.0f, 0.0f, 0.0f}));

    stages[0]->DoneStage();
    EXPECT_EQ(journal.size(), 3u) << "a finished stage no longer moves the tutorial on";

    stages[1]->DoneStage();
    EXPECT_EQ(journal, (Journal{"A begins", "A finishes", "B begins", "B finishes"}));
    EXPECT_EQ(service->Current(), nullptr);
    EXPECT_TRUE(GuidanceHidden()) << "after the last stage the tutorial is over";

    // Over for good: the arrow's every-frame step stays off and a further call only hides.
    Step(10);
    EXPECT_TRUE(GuidanceHidden());
    service->ExecuteNextStep();
    // Still the four entries of the two stages: the extra call began and finished nothing.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_TRUE(GuidanceHidden());
}

TEST_F(Tutorial, AStageDoneAsItBeginsFinishesAtOnceWithinTheSameCall) {
    Step();
    // Set before ExecuteNextStep, since OnBegin reads it. A's finish and B's beginning are then
    // nested inside that one call, and B, not A, must be current when it returns.
    stages[0]->doneOnBegin = true;
    service->ExecuteNextStep();
    EXPECT_EQ(journal, (Journal{"A begins", "A finishes", "B begins"}));
    EXPECT_EQ(service->Current(), stages[1]);
    EXPECT_TRUE(GuidanceShown());
}
