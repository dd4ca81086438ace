// The curve of a function editor from one batch of up to 64 vertices: a line of `thickness`
// with a glow of `glow_size`, the area under it (or, bipolar, between it and the middle)
// filled, and the scanners lighting the curve around their x.
uniform vec2 segments[64];
uniform int nb_segments;
uniform float width;
uniform float total_width;
uniform float offset_x;
uniform float height;
uniform int iter;

uniform float time;
uniform int looped;
uniform float thickness;
uniform float glow_size;
uniform int fill_under_curve;
uniform int alpha_fill;
uniform int bipolar;
uniform vec4 color;
uniform int curve_feedback;
uniform int fill_feedback;
uniform float feedback_width;
uniform float feedback_x0;
uniform float feedback_x1;
uniform vec4 feedback_color;
uniform int feedback_type;
uniform int stereo;
uniform float margin_bottom;

varying vec2 local;

float SegmentDistance(vec2 p, vec2 a, vec2 b)
{
    vec2 ab = b - a;
    float length2 = dot(ab, ab);
    float t = length2 > 0.0 ? clamp(dot(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return length(p - (a + t * ab));
}

// How much a scanner at `at` lights the column x: a soft or hard band, or a thin bar.
float ScannerLight(float x, float at)
{
    float d = abs(x - at);
    if (feedback_type == 1)
        return d <= feedback_width * 0.5 ? 1.0 : 0.0;
    if (feedback_type == 2)
        return d <= max(thickness, 1.0) * 0.5 ? 1.0 : 0.0;
    return 1.0 - smoothstep(0.0, max(feedback_width * 0.5, 0.001), d);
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

    float halfThickness = thickness * 0.5;
    float line = 1.0 - smoothstep(halfThickness, halfThickness + 1.0, nearest);
    float glow = glow_size > 0.0 ? 0.3 * (1.0 - smoothstep(halfThickness, halfThickness + glow_size, nearest)) : 0.0;

    float fill = 0.0;
    if (fill_under_curve == 1 && curveY >= 0.0)
    {
        float base = bipolar == 1 ? height * 0.5 : margin_bottom;
        float low = min(base, curveY);
        float high = max(base, curveY);
        if (p.y >= low && p.y <= high)
        {
            // Denser towards the curve.
            float towards = high > low ? abs(p.y - base) / (high - low) : 1.0;
            fill = alpha_fill == 1 ? 0.1 + 0.25 * towards : 0.35;
        }
    }

    float light = 0.0;
    if (curve_feedback == 1)
    {
        light = ScannerLight(p.x, feedback_x0);
        if (stereo == 1)
            light = max(light, ScannerLight(p.x, feedback_x1));
    }

    vec3 rgb = color.rgb;
    float alpha = max(line, max(glow, fill)) * color.a;
    if (light > 0.0 && feedback_type == 2)
    {
        rgb = feedback_color.rgb;
        alpha = max(alpha, 0.8 * feedback_color.a);
    }
    else if (light > 0.0)
    {
        float lit = max(line, fill_feedback == 1 ? min(1.0, 2.0 * fill) : 0.0);
        rgb = mix(rgb, feedback_color.rgb, light * step(0.001, lit));
        alpha = max(alpha, light * lit * feedback_color.a);
    }
    gl_FragColor = vec4(rgb, alpha);
}
