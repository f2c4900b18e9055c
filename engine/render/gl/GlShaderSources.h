#pragma once
// GLSL sources of the built-in programs, without a #version line (see GlProgram.h). Attribute
// locations are fixed in the sources and listed here for the vertex setup.

namespace Engine::Gl::Sources {

// Mesh: 0 position, 1 normal, 2 uv; per instance 3..6 model matrix columns, 7 colour, 8 params.
// Built with TEXTURED defined for materials with a _MainTex, and without.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Particles: 0 quad corner; per instance 1 position and size, 2 colour.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Ribbons: 0 position, 1 uv, 2 colour.
extern const char* const kStripVertex;
extern const char* const kStripFragment;
// Interface: 0 position in pixels, 1 uv, 2 colour (normalised bytes).
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// Full-screen triangle (no attributes): texture copies.
extern const char* const kFullScreenVertex;
extern const char* const kBlitFragment;
extern const char* const kImageEffectFragment;
// The sky gradient (no attributes either).
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace Engine::Gl::Sources
