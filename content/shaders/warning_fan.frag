// uv is the place on the ground, with the fan opening along +y; param.x the radius, param.y the opening in degrees.
void main() {
    float halfOpening = radians(param.y) * 0.5;
    vec2 side = vec2(sin(halfOpening), cos(halfOpening));
    vec2 p = vec2(abs(uv.x), uv.y);
    float fromSide = length(p - side * max(dot(p, side), 0.0)) * sign(side.x * p.y - side.y * p.x);
    float fromArc = param.x - length(uv);
    result = Warning(param.y >= 360.0 ? fromArc : min(fromArc, fromSide), 0.0);
}
