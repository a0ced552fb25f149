#pragma once
// The start face's emblem: an ensō, one brush circle of gold, built in code.
// The mesh gives the stroke's shape (about one unit across, soft edges and a
// dry, fading tail in the vertex alpha); the texture is the tileable grain of
// the leaf and bristles, so it may slide and scale under the stroke.
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace qt {

namespace startemblem {

// Radius of the stroke's middle line; the stroke spans about ±0.06 around it.
constexpr float kRadius = 0.42f;

MeshPtr ensoMesh();
Texture2DPtr grainTexture();

}  // namespace startemblem

}  // namespace qt
