// The shape tables: placement and its inverse on every cell of every pack size, the
// camera and the information panel over screen shapes and safe-area margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lines/shape/line_shape.h"

namespace Corvane::Pipeway {
namespace {

struct ShapeCase {
  const char* name;
  const LineShape* shape;
};

std::vector<ShapeCase> Shapes() { return {{"square", &SquareShape()}, {"hex", &HexShape()}}; }

TEST(LineShape, EveryPointOfACellsTouchAreaFindsThatCell) {
  for (const ShapeCase& c : Shapes()) {
    for (int pack = 1; pack <= 15; ++pack) {
      const BoardSize size = c.shape->PackBoardSize(pack);
      const auto geometry = c.shape->MakeGeometry(size.columns, size.rows);
      for (GridPos cell : geometry->Cells()) {
        const engine::Vec3 centre = c.shape->CellPosition(cell, size.columns, size.rows);
        // The centre and points well inside the cell's touch area (0.846 x 1 on the hex
        // board, 1 x 1 on the square one) answer the cell itself.
        for (engine::Vec2 offset : {engine::Vec2{0, 0}, {0.4f, 0.45f}, {-0.4f, -0.45f}, {0.4f, -0.45f}}) {
          const GridPos found = c.shape->CellAt({centre.x + offset.x, centre.y + offset.y}, size.columns, size.rows);
          EXPECT_EQ(found, cell) << c.name << " pack " << pack << " offset " << offset.x << "," << offset.y;
        }
      }
    }
  }
}

TEST(LineShape, APointOffTheBoardFindsNoCell) {
  for (const ShapeCase& c : Shapes()) {
    const BoardSize size = c.shape->PackBoardSize(15);
    const auto geometry = c.shape->MakeGeometry(size.columns, size.rows);
    for (engine::Vec2 far : {engine::Vec2{40, 0}, {0, -40}, {-40, 40}}) {
      const GridPos found = c.shape->CellAt(far, size.columns, size.rows);
      EXPECT_FALSE(geometry->Inside(found)) << c.name;
    }
  }
}

// The square camera fits the width at every pack size; a board taller than 5:4 (a
// daily or custom board) is fitted to its height.
TEST(LineShape, SquareCameraFitsTheWidthAndTallBoardsTheirHeight) {
  struct Case {
    int columns, rows;
    float units;  // the half height per widening, over 0.975
  };
  for (int pack = 1; pack <= 15; ++pack) {
    const BoardSize size = SquareShape().PackBoardSize(pack);
    EXPECT_FLOAT_EQ(SquareShape().CameraSize(size.columns, size.rows, 1.0f),
                    static_cast<float>(std::max(size.columns, 5)) * 0.975f)
        << pack;
  }
  for (const Case& c : {Case{9, 12, 9.6f}, Case{5, 13, 10.4f}, Case{10, 13, 10.4f}, Case{10, 5, 10.0f}})
    EXPECT_FLOAT_EQ(SquareShape().CameraSize(c.columns, c.rows, 2.0f), 2.0f * c.units * 0.975f)
        << c.columns << " x " << c.rows;
}

// The hex camera: max(ratio, 1) x max(ROW, 7) x 0.81 at every pack size and screen
// shape, and the panel: put back at rest on a screen as wide as the reference, moved by
// a top margin only on a narrower one.
TEST(LineShape, HexCameraAndPanelFollowTheScreen) {
  struct Screen {
    const char* name;
    float shape;  // width / height
  };
  const Screen screens[] = {{"9:16", 9.0f / 16.0f}, {"9:19.5", 9.0f / 19.5f}, {"3:4", 3.0f / 4.0f}};
  const float reference = 1080.0f / 1920.0f;
  for (int pack : {1, 4, 7, 11}) {
    const BoardSize size = HexShape().PackBoardSize(pack);
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + " pack " + std::to_string(pack));
      const float widening = std::max(reference / screen.shape, 1.0f);
      const float half = HexShape().CameraSize(size.columns, size.rows, widening);
      EXPECT_FLOAT_EQ(half, widening * static_cast<float>(std::max(size.rows, 7)) * 0.81f);
      // Every cell lies inside the screen's width and height (with the holder's offset).
      const auto geometry = HexShape().MakeGeometry(size.columns, size.rows);
      const engine::Vec3 holder = HexShape().HolderPosition(size.columns, size.rows);
      for (GridPos cell : geometry->Cells()) {
        const engine::Vec3 p = HexShape().CellPosition(cell, size.columns, size.rows);
        EXPECT_LT(std::abs(p.x + holder.x) + 0.58f, half * screen.shape);
        EXPECT_LT(std::abs(p.y + holder.y) + 0.5f, half);
      }
      const bool wide = screen.shape >= reference - 1e-6f;
      for (float marginTop : {0.0f, 90.0f}) {
        const PanelFit fit = HexShape().PanelPosition(wide, marginTop, 30.0f);
        if (wide) {
          ASSERT_TRUE(fit.position.has_value());
          EXPECT_EQ(*fit.position, HexShape().PanelResting());
        } else if (marginTop > 0) {
          ASSERT_TRUE(fit.position.has_value());
          EXPECT_EQ(*fit.position, (HexShape().PanelResting() + engine::Vec3{0, 30, 0}));
        } else {
          EXPECT_FALSE(fit.position.has_value());  // left where it is
        }
        EXPECT_EQ(fit.logged, !wide);
      }
    }
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
