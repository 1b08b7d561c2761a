#pragma once

namespace os {

// The GLSL 3.30 programs the render device draws with. Vertex attributes: location 0 the position
// (vec3), 1 the colour (vec4), 2 the texture coordinates (vec2). Uniforms: "projection" (mat4),
// "image" (the sampler on unit 0), "useTexture" and "alphaTest" (bool, both false until set).
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;

} // namespace os
