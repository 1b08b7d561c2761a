/*
 * Holds the GLSL sources of the device's one program: the vertex stage projects the position and
 * passes on colour and texture coordinates, and the fragment stage multiplies in the texture and
 * discards transparent pixels.
 */
#include "engine/os/GlShaders.h"

namespace os {

// The locations must match the attribute numbers in setVertexLayout().
const char* const kSpriteVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;
uniform mat4 projection;
out vec4 vertexColor;
out vec2 vertexTexCoord;
void main()
{
    gl_Position = projection * vec4(position, 1.0);
    vertexColor = color;
    vertexTexCoord = texCoord;
}
)";

// The alpha test passes what an 8-bit alpha above 0 would hold.
const char* const kSpriteFragmentShader = R"(#version 330 core
in vec4 vertexColor;
in vec2 vertexTexCoord;
uniform sampler2D image;
uniform bool useTexture;
uniform bool alphaTest;
out vec4 fragColor;
void main()
{
    vec4 color = vertexColor;
    if (useTexture)
        color *= texture(image, vertexTexCoord);
    if (alphaTest && color.a < 0.5 / 255.0)
        discard;
    fragColor = color;
}
)";

} // namespace os
