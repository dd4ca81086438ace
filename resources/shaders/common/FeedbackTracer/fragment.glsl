// The history of a feedback value from one batch of up to 64 points: a line of `thickness` with a
// glow of `glow_size`, optionally the area under it (or, bipolar, between it and the middle)
// filled, the newest end lit towards white and a slow pulse.
uniform vec2 segments[64];
uniform int nb_segments;
uniform float width;
uniform float total_width;
uniform float offset_x;
uniform float height;
uniform int iter;

uniform float time;
uniform float thickness;
uniform float glow_size;
uniform int white_right;
uniform int curve_gradient_opacity;
uniform int fill_with_alpha;
uniform int fill_gradient_opacity;
uniform int pulse;
uniform int bipolar;
uniform vec4 color;

varying vec2 local;

float SegmentDistance(vec2 p, vec2 a, vec2 b)
{
    vec2 ab = b - a;
    float length2 = dot(ab, ab);
    float t = length2 > 0.0 ? clamp(dot(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return length(p - (a + t * ab));
}

void main()
{
    vec2 p = local;
    float nearest = 1.0e6;
    float curveY = -1.0;
    for (int i = 0; i < 63; ++i)
    {
        if (i + 1 >= nb_segments)
            break;
        vec2 a = segments[i];
        vec2 b = segments[i + 1];
        nearest = min(nearest, SegmentDistance(p, a, b));
        if (b.x > a.x && p.x >= a.x && p.x <= b.x)
            curveY = mix(a.y, b.y, (p.x - a.x) / (b.x - a.x));
    }
    // The oldest point: nothing is drawn left of it.
    if (nb_segments > 0 && p.x < segments[0].x - thickness)
        discard;

    float halfThickness = thickness * 0.5;
    float line = 1.0 - smoothstep(halfThickness, halfThickness + 1.0, nearest);
    float glow = glow_size > 0.0 ? 0.35 * (1.0 - smoothstep(halfThickness, halfThickness + glow_size, nearest)) : 0.0;

    float across = clamp(p.x / max(total_width, 1.0), 0.0, 1.0);
    if (curve_gradient_opacity == 1)
    {
        line *= 0.25 + 0.75 * across;
        glow *= 0.25 + 0.75 * across;
    }

    float fill = 0.0;
    if (fill_with_alpha == 1 && curveY >= 0.0)
    {
        float base = bipolar == 1 ? height * 0.5 : 0.0;
        float low = min(base, curveY);
        float high = max(base, curveY);
        if (p.y >= low && p.y <= high)
        {
            // Denser towards the curve.
            float towards = high > low ? abs(p.y - base) / (high - low) : 1.0;
            fill = fill_gradient_opacity == 1 ? 0.05 + 0.3 * towards : 0.25;
        }
    }

    vec3 rgb = color.rgb;
    if (white_right == 1)
        rgb = mix(rgb, vec3(1.0), 0.6 * smoothstep(0.85, 1.0, across) * line);
    float strength = pulse == 1 ? 0.85 + 0.15 * sin(6.2831853 * time) : 1.0;
    float alpha = max(line, max(glow, fill)) * color.a * strength;
    gl_FragColor = vec4(rgb, alpha);
}
