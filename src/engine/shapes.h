// Names of the pictures the renderer makes at start-up, for Sprite::shape. Each is
// drawn into a unit square centred on the node (Sprite::size stretches it); "bar"
// shapes are a band 0.36 of the square's height thick, with round ends where named.
#pragma once

namespace engine::shapes {

inline constexpr const char* kSquare = "square";        // filled square
inline constexpr const char* kRounded = "rounded";      // square with corners rounded by 0.22 of its side
inline constexpr const char* kDisc = "disc";            // filled circle touching the square's sides
inline constexpr const char* kRing = "ring";            // circle outline, 0.12 of the side thick
inline constexpr const char* kHexagon = "hexagon";      // regular hexagon, pointy top, touching top and bottom
// Line pieces, all pointing right from the centre (rotate the node for other ways):
inline constexpr const char* kStraight = "straight";    // band across the whole square, left edge to right edge
inline constexpr const char* kHalf = "half";            // band from the centre (round end) to the right edge
inline constexpr const char* kCorner = "corner";        // band from the right edge turning round the centre to the bottom edge
inline constexpr const char* kDot = "dot";              // the round end alone: a disc 0.36 of the side across
inline constexpr const char* kGlow = "glow";            // soft radial fade, white centre to clear edge
inline constexpr const char* kShadow = "shadow";        // soft rounded rectangle shadow for panels

// End point symbols: one small mark per line colour, told apart by shape alone. Each
// fills about 0.85 of the square around its centre.
inline constexpr const char* kSymbolCircle = "symbol-circle";        // filled circle
inline constexpr const char* kSymbolSquare = "symbol-square";        // filled square
inline constexpr const char* kSymbolTriangle = "symbol-triangle";    // triangle, point up
inline constexpr const char* kSymbolDiamond = "symbol-diamond";      // square standing on a corner
inline constexpr const char* kSymbolStar = "symbol-star";            // five-pointed star
inline constexpr const char* kSymbolPlus = "symbol-plus";            // upright cross of two bars
inline constexpr const char* kSymbolCross = "symbol-cross";          // the plus turned by 45 degrees
inline constexpr const char* kSymbolRing = "symbol-ring";            // thick circle outline
inline constexpr const char* kSymbolCrescent = "symbol-crescent";    // disc with a bite out of its right side
inline constexpr const char* kSymbolBars = "symbol-bars";            // two upright bars side by side
inline constexpr const char* kSymbolChevron = "symbol-chevron";      // thick caret pointing up
inline constexpr const char* kSymbolHourglass = "symbol-hourglass";  // two triangles meeting point to point

}  // namespace engine::shapes
