// The quad of one batch of feedback points, in the tracer's units (y upwards). No fixed-function
// matrices: the source is also compiled as a core-profile shader.
attribute vec4 position;
uniform float total_width;
uniform float height;
varying vec2 local;

void main()
{
    local = position.xy;
    gl_Position = vec4(2.0 * position.x / total_width - 1.0, 2.0 * position.y / height - 1.0, 0.0, 1.0);
}
