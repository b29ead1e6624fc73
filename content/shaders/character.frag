// flash.rgb is laid over the picture's silhouette; flash.a is how grey the picture turns.
void main() {
    vec4 texel = Texel();
    vec4 tinted = texel * color;
    float brightness = dot(tinted.rgb, vec3(0.299, 0.587, 0.114));
    result = vec4(mix(tinted.rgb, vec3(brightness), flash.a) + flash.rgb * texel.a, tinted.a);
}
