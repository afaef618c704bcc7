/*
 * Checks node geometry and tree handling on small hand-built trees. The transform tests set
 * position, rotation in degrees and scale on a parent and read the result at a child. The tree
 * tests cover path lookup, sibling order and inherited layer and alpha. Destroy only marks a node,
 * and a Scene update then removes it, so tests that need the removal use a Scene instead of a bare
 * Node.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace engine {
namespace {

// Turning by degrees goes through sines and cosines, which leave tiny float remainders, so exact
// comparison would fail.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct TransformCase {
  const char* name;
  Vec3 parentPosition, parentRotation, parentScale;
  Vec3 childPosition;
  Vec3 expectedWorld;
};

TEST(NodeTransformTest, WorldIsParentTimesTranslateRotateScale) {
  // In the "scale then move" row the child's (1,1,0) becomes (2,3,0) and then (7,3,0). Moving
  // first would give x = (1 + 5) * 2 = 12.
  const TransformCase cases[] = {
      {"half turn about y mirrors left and right", {}, {0, 180, 0}, {1, 1, 1}, {2, 1, 0}, {-2, 1, 0}},
      {"quarter turn about z", {}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {"scale then move", {5, 0, 0}, {}, {2, 3, 1}, {1, 1, 0}, {7, 3, 0}},
      // z first, then x, then y: (0,1,0) -z90-> (-1,0,0) -x90-> (-1,0,0) -y90-> (0,0,1)
      {"euler order z then x then y", {}, {90, 90, 90}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
      {"rotation happens before the move", {0, 10, 0}, {0, 0, 180}, {1, 1, 1}, {1, 0, 0}, {-1, 10, 0}},
  };
  for (const auto& c : cases) {
    Node parent;
    parent.position = c.parentPosition;
    parent.rotation = c.parentRotation;
    parent.scale = c.parentScale;
    Node& child = parent.AddChild("child");
    child.position = c.childPosition;
    // Names the failing row, since a failure inside ExpectNear reports the helper's own line.
    SCOPED_TRACE(c.name);
    ExpectNear(child.WorldPosition(), c.expectedWorld);
  }
}

TEST(NodeTransformTest, ZeroScaleAnywhereOnThePathHasNoArea) {
  Node root;
  Node& mid = root.AddChild("mid");
  Node& leaf = mid.AddChild("leaf");
  EXPECT_TRUE(leaf.HasArea());
  mid.scale = {0, 0, 0};
  EXPECT_FALSE(leaf.HasArea());
  mid.scale = {1, 1, 1};
  // One zero axis is enough to flatten the node. The middle node was restored first, so this
  // result has a single cause.
  leaf.scale = {1, 0, 1};
  EXPECT_FALSE(leaf.HasArea());
  leaf.scale = {1, 1, 1};
  root.rotation = {0, 90, 0};  // turned edge-on to the screen
  EXPECT_FALSE(leaf.HasArea());
}

TEST(NodeTreeTest, FindPathWalksNamesAndSkipsDestroyed) {
  Node root;
  Node& board = root.AddChild("Board");
  Node& tile = board.AddChild("Tile");
  Node& circle = tile.AddChild("Circle");
  EXPECT_EQ(root.FindPath("Board/Tile/Circle"), &circle);
  EXPECT_EQ(root.FindPath("Board"), &board);
  EXPECT_EQ(root.FindPath("Board/Nope/Circle"), nullptr);
  EXPECT_EQ(root.FindPath("Board/Tile/Circle/Deeper"), nullptr);
  // An empty path finds nothing; it does not mean the node itself.
  EXPECT_EQ(root.FindPath(""), nullptr);
  tile.Destroy();
  EXPECT_EQ(root.FindPath("Board/Tile/Circle"), nullptr);
}

TEST(NodeTreeTest, SetSiblingIndexMovesAndClamps) {
  Node root;
  Node& a = root.AddChild("a");
  Node& b = root.AddChild("b");
  Node& c = root.AddChild("c");
  // The order goes from a b c to c a b, then c b a after the clamp to the end, and finally b c a.
  c.SetSiblingIndex(0);
  EXPECT_EQ(c.SiblingIndex(), 0);
  EXPECT_EQ(a.SiblingIndex(), 1);
  a.SetSiblingIndex(99);  // past the end: last
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_EQ(b.SiblingIndex(), 1);
  b.SetSiblingIndex(-3);
  EXPECT_EQ(root.Children()[0].get(), &b);
}

TEST(NodeTreeTest, DestroyRemovesAtTheEndOfTheFrame) {
  Scene scene;
  Node& doomed = scene.World().AddChild("doomed");
  doomed.AddChild("kid");
  scene.World().AddChild("stays");
  doomed.Destroy();
  EXPECT_EQ(scene.World().Children().size(), 2u);  // still there until the frame ends
  // Read before Update, because the reference is not to be used once the node has been removed.
  EXPECT_TRUE(doomed.IsDestroyed());
  scene.Update(0.016f);
  ASSERT_EQ(scene.World().Children().size(), 1u);
  EXPECT_EQ(scene.World().Children()[0]->name, "stays");
}

TEST(NodeTreeTest, LayerAndGroupAlphaFollowTheRoot) {
  Scene scene;
  Node& panel = scene.Canvas().AddChild("panel");
  panel.canvasGroup = CanvasGroup{0.5f};
  Node& label = panel.AddChild("label");
  label.canvasGroup = CanvasGroup{0.5f};
  EXPECT_EQ(label.GetLayer(), Layer::Canvas);
  // Alphas multiply along the path: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(label.GroupAlpha(), 0.25f);
  EXPECT_EQ(scene.World().AddChild("w").GetLayer(), Layer::World);
}

}  // namespace
}  // namespace engine
