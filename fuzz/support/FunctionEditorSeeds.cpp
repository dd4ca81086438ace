// The view files' seeds of the function editor, and the stored records of its own fuzz
// program. Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace KeystrandSeeds
{

namespace
{
/** A mode byte, then a record of `count` points spread over x with the given curve. */
std::string RecordSeed(std::uint8_t mode, std::uint32_t count, std::size_t points, std::size_t size, float curve)
{
    std::string bytes(1 + size, '\0');
    bytes[0] = static_cast<char>(mode);
    const auto put = [&](std::size_t at, std::uint32_t word) {
        for (std::size_t b = 0; b < 4 && 1 + at + b < bytes.size(); ++b)
            bytes[1 + at + b] = static_cast<char>(word >> (8 * b));
    };
    put(0, count);
    for (std::size_t i = 0; i < points; ++i)
    {
        put(4 + 12 * i, std::bit_cast<std::uint32_t>(static_cast<float>(i) / static_cast<float>(points)));
        put(8 + 12 * i, std::bit_cast<std::uint32_t>(i % 2 == 0 ? 0.25f : 0.75f));
        put(12 + 12 * i, std::bit_cast<std::uint32_t>(curve));
    }
    return bytes;
}
} // namespace

void WriteFunctionEditorSeeds()
{
    // Every attribute and role; a stereo scanner without its roles; an unknown scanner type; a
    // point limit above what the record holds; a function in a plain parameter.
    const std::string roles =
        "<multiple_params param=\"1\" title=\"function-data\"/><multiple_params param=\"2\" title=\"horizontal-grid\"/>"
        "<multiple_params param=\"3\" title=\"vertical-grid\"/><multiple_params param=\"4\" title=\"snap-to-grid\"/>"
        "<multiple_params param=\"5\" title=\"sustain-point\"/><multiple_params param=\"6\" title=\"loopstart-point\"/>"
        "<multiple_params param=\"7\" title=\"tension-mode\"/><multiple_params param=\"8\" title=\"feedback-phase\"/>"
        "<multiple_params param=\"9\" title=\"feedback-next-segment-index\"/>"
        "<multiple_params param=\"10\" title=\"bipolar\"/><multiple_params param=\"11\" title=\"draw-mode\"/>"
        "<multiple_params param=\"12\" title=\"current-preset-path\"/>";
    const std::string seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<paramdata-functioneditor title=\"fe\" x=\"0\" y=\"0\" w=\"216\" h=\"116\" edge-continuity=\"1\" "
        "reset-value=\"0.5\" point-color=\"FFFFFFFF\" unselected-fill-point-color=\"FF000000\" "
        "point-specific-color=\"FF7FFF00\" curve-color=\"FFFF0000\" grid-color=\"FFD3D3D3\" point-size=\"16\" "
        "segment-handle-size=\"12\" points-limit=\"72\" max-tension=\"900\" feedback-color=\"FFFFFFFF\" "
        "feedback-width=\"-1\" feedback-type=\"hard-scanner\" is-sample-path=\"0\" pin-size=\"0.07\" "
        "pin-color=\"FFFFFFFF\" loop-color=\"FFFF0000\" support-empty-loop=\"1\" loop-on-last-point=\"0\" "
        "pin-line-size=\"1.77\">" + roles + "</paramdata-functioneditor>"
        "<paramdata-functioneditor title=\"fs\" x=\"0\" y=\"120\" w=\"216\" h=\"60\" stereo-feedback=\"1\">"
        "<multiple_params param=\"1\" title=\"function-data\"/></paramdata-functioneditor>"
        "<paramdata-functioneditor title=\"ft\" x=\"0\" y=\"180\" w=\"216\" h=\"60\" feedback-type=\"radar\">"
        "<multiple_params param=\"1\" title=\"function-data\"/></paramdata-functioneditor>"
        "<paramdata-functioneditor title=\"fl\" x=\"220\" y=\"0\" w=\"100\" h=\"60\" points-limit=\"73\">"
        "<multiple_params param=\"1\" title=\"function-data\"/></paramdata-functioneditor>"
        "<paramdata-functioneditor title=\"fp\" x=\"220\" y=\"60\" w=\"100\" h=\"60\">"
        "<multiple_params param=\"4\" title=\"function-data\"/></paramdata-functioneditor>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_function_editor", seed);
    Write("GuiXmlFuzz", "h_function_editor", seed);

    // Records: three points; an empty one; a count beyond 72; a count beyond the bytes; a
    // parameter larger than the record; a one-shot function drawn over.
    Write("FunctionRecordFuzz", "three_points", RecordSeed(0, 3, 3, 868, 0.5f));
    Write("FunctionRecordFuzz", "empty", RecordSeed(0, 0, 0, 868, 0.5f));
    Write("FunctionRecordFuzz", "count_beyond_72", RecordSeed(1, 500, 72, 868, 0.0f));
    Write("FunctionRecordFuzz", "count_beyond_bytes", RecordSeed(2, 9, 2, 28, 1.0f));
    Write("FunctionRecordFuzz", "larger_parameter", RecordSeed(0x11, 4, 4, 1000, 0.25f));
    Write("FunctionRecordFuzz", "one_shot", RecordSeed(0x13, 2, 2, 868, 0.5f));
}

} // namespace KeystrandSeeds
