/*
 * Checks that a node pool hands out a released node before building another, and that it ignores
 * repeated releases and nodes it never made.
 */
#include "engine/pool.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PoolTest, ReleasedObjectsAreReusedBeforeNewOnesAreMade) {
  Node parent;
  int built = 0;
  Pool<Node> pool = MakeNodePool(parent, [&] {
    ++built;
    return std::make_unique<Node>("Fx");
  });
  Node& a = pool.Get();
  Node& b = pool.Get();
  EXPECT_NE(&a, &b);
  pool.Release(a);
  EXPECT_FALSE(a.ActiveSelf());
  pool.Release(a);  // twice: still one free entry
  EXPECT_EQ(pool.Free(), 1u);
  Node& again = pool.Get();
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(again.ActiveSelf());
  // Three calls to Get ran the factory twice, since the third received a back.
  EXPECT_EQ(built, 2);
  EXPECT_EQ(parent.Children().size(), 2u);

  Node stranger;
  pool.Release(stranger);  // never from this pool
  EXPECT_TRUE(stranger.ActiveSelf());
  pool.ReleaseAll();
  EXPECT_EQ(pool.InUse(), 0u);
  EXPECT_FALSE(b.ActiveSelf());
}

}  // namespace
}  // namespace engine
