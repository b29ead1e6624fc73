// Stands at the head of every fragment shader.
uniform sampler2D picture;
uniform vec4 param;

in vec2 uv;
flat in vec4 flash;
in vec4 color;

out vec4 result;

// The bias keeps the full-size picture until it is drawn at half its size.
vec4 Texel() { return texture(picture, uv, -0.5); }

// A ground warning: a translucent area that deepens towards a pale rim. `inside` is the distance from its edge in
// world units, and `mark` how much of a pale marking lies here.
vec4 Warning(float inside, float mark) {
    const float rimWidth = 0.09;
    const float glowWidth = 0.7;
    float pixel = length(dFdx(uv));
    float rim = clamp((rimWidth - inside) / pixel + 0.5, 0.0, 1.0);
    float glow = clamp(1.0 - inside / glowWidth, 0.0, 1.0);
    vec4 pale = vec4(mix(color.rgb, color.aaa, 0.65), color.a);
    vec4 area = color * (0.7 + 0.25 * glow * glow);
    return mix(area, pale, max(rim, 0.55 * mark)) * clamp(inside / pixel + 0.5, 0.0, 1.0);
}
