// A dashed band with soft edges: uv.x is the distance along it in world units, uv.y runs from 0 to 1 across it.
void main() {
    const float dashPeriod = 0.8;
    float across = clamp(min(uv.y, 1.0 - uv.y) * 4.0, 0.0, 1.0);
    float dash = clamp(abs(fract(uv.x / dashPeriod) - 0.5) * 16.0 - 2.0, 0.3, 1.0);
    result = color * (across * dash);
}
