/*
 * Builds affine transforms, chains them and applies or inverts them. Each builder starts from the
 * identity that a new Mat4 holds and writes only the cells that differ. In a product the
 * right-hand matrix acts first. TransformPoint and InverseAffine leave the bottom row unread, so
 * they hold only for matrices where it is 0 0 0 1.
 */
#include "engine/math.h"

namespace engine {

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Mat4 RotX(float deg) {
  Mat4 r;
  float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  r.at(1, 1) = c;
  r.at(1, 2) = -s;
  r.at(2, 1) = s;
  r.at(2, 2) = c;
  return r;
}
// The minus sign sits in the lower left here, opposite to RotX and RotZ: 90 degrees takes +z to
// +x, as 90 about z takes +x to +y.
Mat4 RotY(float deg) {
  Mat4 r;
  float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  r.at(0, 0) = c;
  r.at(0, 2) = s;
  r.at(2, 0) = -s;
  r.at(2, 2) = c;
  return r;
}
Mat4 RotZ(float deg) {
  Mat4 r;
  float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  r.at(0, 0) = c;
  r.at(0, 1) = -s;
  r.at(1, 0) = s;
  r.at(1, 1) = c;
  return r;
}
}  // namespace

// The factors cannot be swapped, as turns about different axes do not commute.
Mat4 Mat4::RotateEuler(Vec3 degrees) { return RotY(degrees.y) * RotX(degrees.x) * RotZ(degrees.z); }

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
      r.at(row, col) = sum;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves the translation out, as directions and offsets need; InverseAffine counts on that.
Vec3 Mat4::TransformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

bool Mat4::InverseAffine(Mat4& out) const {
  // Invert the 3x3 linear block by cofactors, then undo the translation.
  float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The determinant shrinks with the cube of a uniform scale: 0.001 gives 1e-9 and passes, 0.00005
  // gives about 1.25e-13 and fails. On failure out keeps its old value.
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  Mat4 r;
  r.at(0, 0) = (e * i - f * h) * inv;
  r.at(0, 1) = (c * h - b * i) * inv;
  r.at(0, 2) = (b * f - c * e) * inv;
  r.at(1, 0) = (f * g - d * i) * inv;
  r.at(1, 1) = (a * i - c * g) * inv;
  r.at(1, 2) = (c * d - a * f) * inv;
  r.at(2, 0) = (d * h - e * g) * inv;
  r.at(2, 1) = (b * g - a * h) * inv;
  r.at(2, 2) = (a * e - b * d) * inv;
  Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
  // From p' = L * p + t follows p = inverse(L) * p' - inverse(L) * t. With scale 2 and a shift of
  // 6, the inverse has scale 0.5 and shift -3, so 8 goes back to 1.
  Vec3 it = r.TransformVector(t);
  r.at(0, 3) = -it.x;
  r.at(1, 3) = -it.y;
  r.at(2, 3) = -it.z;
  out = r;
  return true;
}

}  // namespace engine
