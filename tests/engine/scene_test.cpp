#include "engine/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "<name>:<call>" for every lifecycle call it gets.
class Recorder : public Behaviour {
 public:
  Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Start() override { Add("Start"); }
  void Update(float) override {
    Add("Update");
    if (onUpdate) onUpdate();
  }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  std::function<void()> onUpdate;

 private:
  void Add(const char* what) { log_.push_back(name_ + ":" + what); }
  Log& log_;
  std::string name_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  Log TakeLog() { return std::exchange(log, {}); }
  Scene scene;
  Log log;
};

TEST_F(LifecycleTest, EnableAtOnceStartOnTheFirstFrameThenUpdate) {
  Node& n = scene.World().AddChild("n");
  n.AddBehaviour<Recorder>(log, "a");
  EXPECT_EQ(TakeLog(), Log{"a:OnEnable"});
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:Start", "a:Update"}));
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), Log{"a:Update"});
}

TEST_F(LifecycleTest, InactiveParentHoldsBackEnableAndStart) {
  Node& parent = scene.World().AddChild("parent");
  parent.SetActive(false);
  Node& child = parent.AddChild("child");
  child.AddBehaviour<Recorder>(log, "a");
  scene.Update(0.1f);
  EXPECT_TRUE(TakeLog().empty());

  parent.SetActive(true);
  EXPECT_EQ(TakeLog(), Log{"a:OnEnable"});
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:Start", "a:Update"}));

  parent.SetActive(false);
  EXPECT_EQ(TakeLog(), Log{"a:OnDisable"});
  scene.Update(0.1f);
  EXPECT_TRUE(TakeLog().empty());
  parent.SetActive(true);
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:OnEnable", "a:Update"}));  // Start only once
}

TEST_F(LifecycleTest, SetEnabledSwitchesOneBehaviour) {
  Node& n = scene.World().AddChild("n");
  auto& a = n.AddBehaviour<Recorder>(log, "a");
  n.AddBehaviour<Recorder>(log, "b");
  TakeLog();
  a.SetEnabled(false);
  EXPECT_EQ(TakeLog(), Log{"a:OnDisable"});
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"b:Start", "b:Update"}));
  a.SetEnabled(true);
  a.SetEnabled(true);  // no change, no call
  EXPECT_EQ(TakeLog(), Log{"a:OnEnable"});
}

TEST_F(LifecycleTest, SubtreeBuiltAsideEnablesWhenAddedInTreeOrder) {
  auto built = std::make_unique<Node>("panel");
  built->AddBehaviour<Recorder>(log, "panel");
  built->AddChild("row").AddBehaviour<Recorder>(log, "row");
  Node& hidden = built->AddChild("hidden");
  hidden.SetActive(false);
  hidden.AddBehaviour<Recorder>(log, "hidden");
  EXPECT_TRUE(log.empty());  // not in a scene yet
  scene.Canvas().AddChild(std::move(built));
  EXPECT_EQ(TakeLog(), (Log{"panel:OnEnable", "row:OnEnable"}));
}

TEST_F(LifecycleTest, DetachStopsTheSubtree) {
  Node& n = scene.World().AddChild("n");
  n.AddBehaviour<Recorder>(log, "n");
  n.AddChild("kid").AddBehaviour<Recorder>(log, "kid");
  scene.Update(0.1f);
  TakeLog();
  auto taken = n.Detach();
  EXPECT_EQ(TakeLog(), (Log{"n:OnDisable", "kid:OnDisable"}));
  scene.Update(0.1f);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysAtFrameEnd) {
  Node& n = scene.World().AddChild("n");
  n.AddBehaviour<Recorder>(log, "n");
  n.AddChild("kid").AddBehaviour<Recorder>(log, "kid");
  scene.Update(0.1f);
  TakeLog();
  n.Destroy();
  EXPECT_TRUE(TakeLog().empty());
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"kid:Update", "n:OnDisable", "n:OnDestroy", "kid:OnDisable", "kid:OnDestroy"}));
  EXPECT_TRUE(scene.World().Children().empty());
}

TEST_F(LifecycleTest, BehaviourAddedOrRemovedDuringAFrame) {
  Node& first = scene.World().AddChild("first");
  Node& second = scene.World().AddChild("second");
  auto& a = first.AddBehaviour<Recorder>(log, "a");
  second.AddBehaviour<Recorder>(log, "gone");
  scene.Update(0.1f);
  TakeLog();
  a.onUpdate = [&] {
    first.AddBehaviour<Recorder>(log, "late");
    second.Detach();  // dropped at once: its behaviour is freed mid-frame
    a.onUpdate = nullptr;
  };
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:Update", "late:OnEnable", "gone:OnDisable"}));
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:Update", "late:Start", "late:Update"}));
}

// ---- Hit test ----

class HitTestTest : public ::testing::Test {
 protected:
  Node& Box(Node& parent, const std::string& name, Vec3 position, int order = 0) {
    Node& n = parent.AddChild(name);
    n.tag = name;
    n.position = position;
    n.collider = Collider{};
    n.sprite = Sprite{};
    n.sprite->sortingOrder = order;
    return n;
  }
  std::string HitTag(Vec2 p, Layer layer = Layer::World) {
    Node* n = scene.HitTest(p, layer);
    return n ? n->tag : "none";
  }
  Scene scene;
};

TEST_F(HitTestTest, RotatedAndScaledColliderUsesItsLocalBox) {
  Node& n = Box(scene.World(), "Tile", {2, 0, 0});
  n.rotation = {0, 0, 45};
  n.scale = {2, 1, 1};
  const float r = std::sqrt(0.5f);  // cos and sin of 45 degrees
  EXPECT_EQ(HitTag({2 + 0.9f * r, 0.9f * r}), "Tile");  // 0.9 along the stretched local x axis
  EXPECT_EQ(HitTag({2.9f, 0}), "none");                 // 0.9 along world x leaves the thin side
  const Vec2 localOnePointTwo{2 + 2.4f * r, 2.4f * r};   // local (1.2, 0)
  EXPECT_EQ(HitTag(localOnePointTwo), "none");
  n.collider->offset = {1, 0};
  EXPECT_EQ(HitTag(localOnePointTwo), "Tile");
}

TEST_F(HitTestTest, SortingOrderThenTreeOrderPicksTheTop) {
  Box(scene.World(), "high", {}, 5);
  Box(scene.World(), "low", {}, 1);
  EXPECT_EQ(HitTag({0, 0}), "high");
  Box(scene.World(), "tie-later", {}, 5);
  EXPECT_EQ(HitTag({0, 0}), "tie-later");
  EXPECT_EQ(HitTag({0, 0}, Layer::Canvas), "none");
}

TEST_F(HitTestTest, SkippedNodesLetTheOneBelowBeHit) {
  struct Case {
    const char* name;
    std::function<void(Node& top, Node& holder)> spoil;
  };
  const Case cases[] = {
      {"inactive", [](Node& top, Node&) { top.SetActive(false); }},
      {"inactive parent", [](Node&, Node& holder) { holder.SetActive(false); }},
      {"destroyed", [](Node& top, Node&) { top.Destroy(); }},
      {"scaled to zero", [](Node& top, Node&) { top.scale = {0, 0, 0}; }},
      {"parent scaled to zero", [](Node&, Node& holder) { holder.scale = {0, 0, 1}; }},
      {"group not blocking", [](Node&, Node& holder) { holder.canvasGroup = CanvasGroup{1, false}; }},
  };
  for (const auto& c : cases) {
    Scene s;
    Node& below = s.Canvas().AddChild("below");
    below.collider = Collider{{4, 4}};
    Node& holder = s.Canvas().AddChild("holder");
    Node& top = holder.AddChild("top");
    top.collider = Collider{};
    ASSERT_EQ(s.HitTest({0, 0}, Layer::Canvas), &top) << c.name;
    c.spoil(top, holder);
    EXPECT_EQ(s.HitTest({0, 0}, Layer::Canvas), &below) << c.name;
  }
}

}  // namespace
}  // namespace engine
