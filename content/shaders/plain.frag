// Most of the screen goes through this one: keep it as cheap as it is.
void main() { result = Texel() * color; }
