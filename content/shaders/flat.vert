// Every shape arrives in window pixels. Colours and textures are multiplied by their alpha, so a colour whose alpha
// is 0 adds light, and additive and ordinary shapes share a draw call.
uniform vec2 pixelsToClip;

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inFlash;

out vec2 uv;
flat out vec4 flash;
out vec4 color;

void main() {
    uv = inUv;
    color = inColor;
    flash = inFlash;
    gl_Position = vec4(inPosition * pixelsToClip - 1.0, 0.0, 1.0);
}
