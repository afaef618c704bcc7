#include "engine/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/random.h"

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
    // Runs after the "Update" entry is written, so whatever the callback causes shows up behind it
    // in the log. An empty function is skipped.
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
  // Hands out the entries so far and leaves the log empty, so an expectation sees just the calls
  // made since the previous TakeLog.
  Log TakeLog() { return std::exchange(log, {}); }
  Scene scene;
  Log log;
};

TEST_F(LifecycleTest, EnableAtOnceStartOnTheFirstFrameThenUpdate) {
  Node& n = scene.World().AddChild("n");
  n.AddBehaviour<Recorder>(log, "a");
  EXPECT_EQ(TakeLog(), Log{"a:OnEnable"});
  // Start and the first Update share one frame. The second frame logs Update alone.
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:Start", "a:Update"}));
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), Log{"a:Update"});
}

TEST_F(LifecycleTest, InactiveParentHoldsBackEnableAndStart) {
  Node& parent = scene.World().AddChild("parent");
  parent.SetActive(false);
  // The child itself is active. It is the inactive parent above it that holds the calls back, so
  // the test covers state taken from the tree and not the node's own flag.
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
  // Drops the two OnEnable entries from the setup.
  TakeLog();
  a.SetEnabled(false);
  EXPECT_EQ(TakeLog(), Log{"a:OnDisable"});
  // a was switched off before its first frame, so it gets neither Start nor Update here, while b
  // on the same node runs as usual.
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
  // Inactive inside the detached tree already, so attaching the panel must pass over it: no
  // hidden:OnEnable in the result, and the parent panel comes before its child row.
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
  // Detach hands over ownership. Keeping the result in a variable keeps both recorders alive, so
  // the silence in the next frame comes from being out of the scene and not from being freed.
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
  // Destroy just marks the node here. The callbacks follow at the end of the next Update.
  n.Destroy();
  EXPECT_TRUE(TakeLog().empty());
  scene.Update(0.1f);
  // n gets no Update once it is marked, but its kid still runs in this last frame. The teardown
  // then goes node by node, parent first, with OnDisable and OnDestroy paired for each.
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
  // Runs inside the scene's own update walk, so the tree grows and shrinks while it is being
  // visited. The callback clears itself at the end so that the next frame changes nothing more.
  a.onUpdate = [&] {
    first.AddBehaviour<Recorder>(log, "late");
    second.Detach();  // dropped at once: its behaviour is freed mid-frame
    a.onUpdate = nullptr;
  };
  scene.Update(0.1f);
  // late is enabled at once but has to wait for the next frame to start. second comes after first
  // in the tree and is gone before its turn, so gone has no Update entry, and dropping a detached
  // node logs no OnDestroy.
  EXPECT_EQ(TakeLog(), (Log{"a:Update", "late:OnEnable", "gone:OnDisable"}));
  scene.Update(0.1f);
  EXPECT_EQ(TakeLog(), (Log{"a:Update", "late:Start", "late:Update"}));
}

// ---- Hit test ----

class HitTestTest : public ::testing::Test {
 protected:
  // Adds a node with a default collider and sprite. The tag repeats the name because HitTag
  // reports the tag.
  Node& Box(Node& parent, const std::string& name, Vec3 position, int order = 0) {
    Node& n = parent.AddChild(name);
    n.tag = name;
    n.position = position;
    n.collider = Collider{};
    n.sprite = Sprite{};
    n.sprite->sortingOrder = order;
    return n;
  }
  // Turns a miss into "none", so hits and misses can both be compared as strings.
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
  // The point lies 0.9 from the centre along the turned x axis. Dividing by the scale of 2 gives
  // local (0.45, 0), inside the box.
  EXPECT_EQ(HitTag({2 + 0.9f * r, 0.9f * r}), "Tile");  // 0.9 along the stretched local x axis
  // Turned back by 45 degrees the distance 0.9 becomes about (0.64, -0.64), and after the x scale
  // (0.32, -0.64). The local y is what falls outside.
  EXPECT_EQ(HitTag({2.9f, 0}), "none");                 // 0.9 along world x leaves the thin side
  const Vec2 localOnePointTwo{2 + 2.4f * r, 2.4f * r};   // local (1.2, 0)
  EXPECT_EQ(HitTag(localOnePointTwo), "none");
  // The offset is in local units, before scale and rotation: the box is now centred on local x =
  // 1, and 1.2 is just 0.2 away from that.
  n.collider->offset = {1, 0};
  EXPECT_EQ(HitTag(localOnePointTwo), "Tile");
}

TEST_F(HitTestTest, SortingOrderThenTreeOrderPicksTheTop) {
  // Comes first in the tree but has the larger order, so it must win over the later "low". On
  // equal order the later node wins, as "tie-later" shows.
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
  // Each entry changes either the top node or its parent and leaves "below" alone. No Update runs
  // afterwards, so a destroyed node must be skipped while it is still in the tree.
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
    // Larger than the default collider on top, so it also covers the test point and takes the hit
    // once the top node drops out.
    below.collider = Collider{{4, 4}};
    Node& holder = s.Canvas().AddChild("holder");
    Node& top = holder.AddChild("top");
    top.collider = Collider{};
    // Proves that the top node is hit before it is spoiled. Without this a case could pass
    // although its change had no effect.
    ASSERT_EQ(s.HitTest({0, 0}, Layer::Canvas), &top) << c.name;
    c.spoil(top, holder);
    EXPECT_EQ(s.HitTest({0, 0}, Layer::Canvas), &below) << c.name;
  }
}

// What the hit test must answer, by the plainest walk: every node in drawing order,
// each with its own world matrix and its own look up the parents.
Node* PlainHitTest(Node& root, Vec2 point) {
  Node* best = nullptr;
  // Has a meaning only once best is set.
  int bestOrder = 0;
  ForEachNode(root, [&](Node& n) {
    if (!n.collider) return;
    // Starts at the node itself, so its own flags count like those of its parents. One bad link in
    // the chain rules the node out.
    for (const Node* up = &n; up; up = up->Parent())
      if (!up->ActiveSelf() || up->IsDestroyed() || up->scale.x == 0 || up->scale.y == 0 ||
          (up->canvasGroup && !up->canvasGroup->blocksRaycasts))
        return;
    Mat4 world = n.WorldMatrix(), inv;
    // A node seen edge-on or squashed flat has no usable local plane to bring the point into, so
    // it can't be hit.
    if (!HasScreenArea(world) || !world.InverseAffine(inv)) return;
    Vec3 local = inv.TransformPoint({point.x, point.y, 0});
    Vec2 half = n.collider->size * 0.5f, c = n.collider->offset;
    // The borders belong to the box: a point exactly on an edge is a hit.
    if (local.x < c.x - half.x || local.x > c.x + half.x || local.y < c.y - half.y || local.y > c.y + half.y) return;
    int order = n.sprite ? n.sprite->sortingOrder : 0;
    // Nodes arrive in drawing order, so >= gives a tie to the later one. A node without a sprite
    // competes with order 0.
    if (!best || order >= bestOrder) best = &n, bestOrder = order;
  });
  return best;
}

// A made-up canvas of nested panels, turned, scaled (some to zero or mirrored), some
// hidden, destroyed or under groups that let hits through, with colliders here and
// there: the hit test agrees with the plain walk at thousands of points.
TEST_F(HitTestTest, AgreesWithThePlainWalkOverAManyLayeredCanvas) {
  Random random;
  // The Range calls below draw from one seeded sequence. Adding, removing or moving one changes
  // the layout and the points that follow it.
  random.Seed(20261223);
  // The parent of each new node is drawn from all nodes so far, which gives nesting of varied
  // depth. The pointers stay good because no Update runs here, so destroyed nodes remain in the
  // tree and may even get children.
  std::vector<Node*> nodes{&scene.Canvas()};
  for (int i = 0; i < 400; ++i) {
    // The upper bound of the integer Range has to be exclusive, or this index could run one past
    // the end.
    Node& n = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))]->AddChild("n");
    n.position = {random.Range(-300.0f, 300.0f), random.Range(-300.0f, 300.0f), 0};
    if (random.Range(0, 4) == 0) n.rotation = {0, 0, random.Range(-180.0f, 180.0f)};
    if (random.Range(0, 20) == 0) n.rotation.y = 90;  // edge-on
    // The x factor can come out negative, which mirrors the node. The y factor stays positive.
    if (random.Range(0, 4) == 0) n.scale = {random.Range(-1.5f, 1.5f), random.Range(0.2f, 1.5f), 1};
    if (random.Range(0, 30) == 0) n.scale.x = 0;
    if (random.Range(0, 3) == 0) n.collider = Collider{{random.Range(10.0f, 300.0f), random.Range(10.0f, 300.0f)}};
    if (random.Range(0, 2) == 0) n.sprite = Sprite{"square", {}, {1, 1}, random.Range(0, 4)};
    if (random.Range(0, 25) == 0) n.SetActive(false);
    if (random.Range(0, 40) == 0) n.Destroy();
    if (random.Range(0, 12) == 0) n.canvasGroup = CanvasGroup{1, random.Range(0, 2) == 0};
    nodes.push_back(&n);
  }
  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec2 p{random.Range(-900.0f, 900.0f), random.Range(-900.0f, 900.0f)};
    Node* expected = PlainHitTest(scene.Canvas(), p);
    // Compares node pointers, so a miss must be null on both sides. Stops at the first point that
    // differs.
    ASSERT_EQ(scene.HitTest(p, Layer::Canvas), expected) << "at " << p.x << ", " << p.y;
    hits += expected != nullptr;
  }
  EXPECT_GT(hits, 500);  // the points do reach colliders
}

}  // namespace

// Small canvas buttons answer over the minimum target size; what they may take from
// and what they may not.
TEST_F(HitTestTest, SmallCanvasButtonsAnswerOverTheMinimumTarget) {
  // Earlier in the tree than the small button, so only the rule for widened areas
  // (not the tie) lets it keep its own area.
  Node& neighbour = Box(scene.Canvas(), "neighbour", {2.5f, 0, 0}, 2);
  neighbour.button = Button{};
  Node& small = Box(scene.Canvas(), "small", {0, 0, 0}, 2);  // a 1 x 1 collider
  small.button = Button{};
  Node& scaled = Box(scene.Canvas(), "scaled", {10, 0, 0}, 2);
  scaled.button = Button{};
  scaled.scale = {2, 2, 1};  // 2 x 2 on the canvas
  Box(scene.Canvas(), "panel", {0, 0, 0}, 1).collider->size = {40, 40};  // no button
  struct Case {
    float minTarget;
    Vec2 point;
    const char* hit;
  };
  const Case cases[] = {
      {0, {1.2f, 0}, "panel"},         // nothing is widened by default
      {3, {1.2f, 0}, "small"},         // inside the widened 3 x 3, over a plain panel
      {3, {-1.6f, 0}, "panel"},        // outside it
      {3, {2.2f, 0}, "neighbour"},     // a button's own area beats the widened one
      {3, {11.4f, 0}, "scaled"},       // 3 on the canvas is 1.5 of its scaled units
      {3, {11.6f, 0}, "panel"},
      {0.5f, {0.4f, 0}, "small"},      // a minimum below its size changes nothing
  };
  for (const Case& c : cases) {
    scene.minCanvasTarget = c.minTarget;
    EXPECT_EQ(HitTag(c.point, Layer::Canvas), c.hit) << "minimum " << c.minTarget << " at " << c.point.x;
  }
}

}  // namespace engine

