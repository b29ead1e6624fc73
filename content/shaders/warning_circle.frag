// uv is the place on the ground; param.x the radius.
void main() { result = Warning(param.x - length(uv), 0.0); }
