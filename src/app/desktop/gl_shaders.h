#pragma once
// GLSL sources of the 3D draw path.
namespace desktop::shaders {

// Lit instanced meshes: sun, hemisphere ambient, the batch's point and spot lights, sky reflection,
// emission, lit windows on facades, fog to the horizon's colour.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// The sky behind everything: zenith-to-horizon gradient, sun disc and haze by day, stars by night.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing additive sprites: the glow round lamps, and particles.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace desktop::shaders
