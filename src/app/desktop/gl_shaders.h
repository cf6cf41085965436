#pragma once
// GLSL sources of the 3D draw path.
namespace desktop::shaders {

// Lit instanced meshes: sun, hemisphere ambient, the batch's point and spot lights, sky reflection,
// emission, lit windows on facades, fog to the horizon's colour.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// Depth of the instanced meshes seen from the sun, for its shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky behind everything: zenith-to-horizon gradient, sun disc and haze by day, stars by night.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing additive sprites: the glow round lamps, and particles.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

// Dark marks laid on the road (skid marks), softened at their edges and faded into the fog.
extern const char* const kMarkVertex;
extern const char* const kMarkFragment;

// Headlamp beams: additive cones, strongest along their axis and near the lamp, soft at the silhouette.
extern const char* const kBeamVertex;
extern const char* const kBeamFragment;

// Whole-picture passes of the post chain: one triangle over the target, the source image in uSource.
extern const char* const kPostVertex;
// Keeps what is brighter than uThreshold (a soft knee), averaged down from the picture.
extern const char* const kBrightFragment;
extern const char* const kBrightHalfFragment;
// A 9-tap Gaussian blur along uStep (one texel in x or in y).
extern const char* const kBlurFragment;
// The picture with the blurred bright parts added, uIntensity strong.
extern const char* const kCompositeFragment;
extern const char* const kBloomAddFragment;

}  // namespace desktop::shaders
