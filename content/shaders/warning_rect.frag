// uv is the place on the ground, with the strip running from the origin along +y; param.x the width, param.y the
// length, param.z the ratio of the arrowhead at the far end to the rest.
void main() {
    float halfWidth = param.x * 0.5;
    float inside = min(halfWidth - abs(uv.x), min(uv.y, param.y - uv.y));
    float head = max(param.y * param.z / (1.0 + param.z), 0.0001);
    float fromTip = param.y - uv.y;
    float inHead = min(head - fromTip, (fromTip * halfWidth - abs(uv.x) * head) / length(vec2(halfWidth, head)));
    result = Warning(inside, clamp(inHead / length(dFdx(uv)) + 0.5, 0.0, 1.0));
}
