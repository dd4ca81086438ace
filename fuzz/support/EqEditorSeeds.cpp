// The view files' seeds of the EQ editors and the screen editors (envelope editor, envelope
// mixer, reverb screen). Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{
// `count` parameters numbered from `first`, untitled.
std::string Params(int first, int count)
{
    std::string text;
    // Ids run up without a gap: Params(1, 3) gives params 1, 2 and 3 in that order. A count of
    // zero or less gives an empty text.
    for (int k = 0; k < count; ++k)
        text += "<multiple_params param=\"" + std::to_string(first + k) + "\"/>";
    return text;
}

// Wraps the elements in a fixed root of 400 by 300 with no actions section. The text is pasted in
// as it stands, so a caller passes whole elements with their attributes already quoted.
std::string View(const std::string& components)
{
    return "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + components + "</components></rootnode>";
}
} // namespace

// Each of the three groups builds a view that goes to both targets under one name, then a second
// view, named as errors, that goes to GuiXmlFuzz alone. Every call of Params here starts at 1, so
// widgets in one view share ids: q1 and q2 both list 1 to 14, and only q1 goes on to 19.
void WriteEqEditorSeeds()
{
    // The current parametric EQ with its selected-band parameter, and the earlier product's
    // attributes (read when the tag builds the earlier editor).
    const std::string paramEq =
        View("<param-eq title=\"q1\" x=\"0\" y=\"0\" w=\"300\" h=\"120\" color=\"FF40C0FF\" point-size=\"12\" "
             "dB-lines=\"4\" freq-lines=\"5\" draw-grid=\"1\" draw-glow=\"1\" inverted-q=\"1\">"
             + Params(1, 19) + "</param-eq>"
             "<param-eq title=\"q2\" x=\"0\" y=\"130\" w=\"300\" h=\"120\" min-freq=\"20\" max-freq=\"20000\" "
             "min2=\"100\" max2=\"2000\" draw-grid=\"0\">" + Params(1, 14) + "</param-eq>");
    Write("GuiViewBuildFuzz", "q_param_eq", paramEq);
    Write("GuiXmlFuzz", "q_param_eq", paramEq);
    // Beside q1 with its 19 ids, e1 and e3 list 18 and e2 stops at 3. The lists of e1 and e3 are
    // equal, so these two differ only in their attribute: a count of zero lines in one, an image
    // name in the other.
    Write("GuiXmlFuzz", "q_param_eq_errors",
          View("<param-eq title=\"e1\" freq-lines=\"0\">" + Params(1, 18) + "</param-eq>"
               "<param-eq title=\"e2\">" + Params(1, 3) + "</param-eq>"
               "<param-eq title=\"e3\" pin-image=\"missing.png\">" + Params(1, 18) + "</param-eq>"));

    // The multi-band EQ: three band types, a selected-band parameter and its error texts.
    const std::string multiBand =
        View("<multibandeq title=\"m1\" x=\"0\" y=\"0\" w=\"300\" h=\"120\" grid-color=\"40FFFFFF\" "
             "line-thickness=\"1.5\" pretty-alpha-amount=\"0.6\" alpha-color=\"FF2080FF\">"
             "<band type=\"LowShelf\" default-freq-mapping=\"1\" default-gain-mapping=\"1\">"
             "<multiple_params param=\"1\" title=\"Freq\"/><multiple_params param=\"2\" title=\"Gain\"/></band>"
             "<band type=\"Peak\" default-q-mapping=\"1\"><multiple_params param=\"3\" title=\"Freq\"/>"
             "<multiple_params param=\"4\" title=\"Gain\"/><multiple_params param=\"5\" title=\"Q\"/>"
             "<multiple_params param=\"6\" title=\"Active\"/></band>"
             "<band type=\"HiShelf\"><multiple_params param=\"7\" title=\"Freq\"/>"
             "<multiple_params param=\"8\" title=\"Gain\"/><multiple_params param=\"9\" title=\"FreqControl\"/></band>"
             "</multibandeq>");
    // Ids run on across the bands, 1 to 9, and the titles give the roles, so the lists may differ
    // in length: two entries for LowShelf, four for Peak, three for HiShelf.
    Write("GuiViewBuildFuzz", "q_multibandeq", multiBand);
    Write("GuiXmlFuzz", "q_multibandeq", multiBand);
    // m2 carries both Freq and Gain, which leaves its band type as the odd part; m3 leaves out the
    // type and the Freq entry together.
    Write("GuiXmlFuzz", "q_multibandeq_errors",
          View("<multibandeq title=\"m2\"><band type=\"Notch\"><multiple_params param=\"1\" title=\"Freq\"/>"
               "<multiple_params param=\"2\" title=\"Gain\"/></band></multibandeq>"
               "<multibandeq title=\"m3\"><band><multiple_params param=\"1\" title=\"Gain\"/></band></multibandeq>"));

    // The screen editors.
    const std::string screens =
        View("<envelopeeditor title=\"s1\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" line-color=\"FF40C0FF\" "
             "mouse-precision=\"-2\" mouse-precision-finetune=\"-10\" y5-locked=\"1\">"
             + Params(1, 11) + "</envelopeeditor>"
             "<envelopemixer title=\"s2\" x=\"0\" y=\"110\" w=\"150\" h=\"150\" line-color=\"FFFFFFFF\" "
             "hl-line-color=\"FFFF8000\" compute-coeff=\"1\">" + Params(1, 14) + "</envelopemixer>"
             "<reverb-screen title=\"s3\" x=\"160\" y=\"110\" w=\"120\" h=\"80\" color=\"FFA0C0FF\">"
             + Params(1, 2) + "</reverb-screen>");
    // The three areas stay apart inside the 400 by 300 root: s1 ends at y 100, s2 and s3 start at
    // 110, and s2 ends at x 150 where s3 begins at 160.
    Write("GuiViewBuildFuzz", "q_screen_editors", screens);
    Write("GuiXmlFuzz", "q_screen_editors", screens);
    // The lists are shorter than in the view above: e4 has 9 ids against 11, e5 has 10 against 14
    // with the same compute-coeff, and e7 has 1 against 2. e6 also has 10, but without
    // compute-coeff and with an image path.
    Write("GuiXmlFuzz", "q_screen_editor_errors",
          View("<envelopeeditor title=\"e4\">" + Params(1, 9) + "</envelopeeditor>"
               "<envelopemixer title=\"e5\" compute-coeff=\"1\">" + Params(1, 10) + "</envelopemixer>"
               "<envelopemixer title=\"e6\" img-path=\"none/pt\">" + Params(1, 10) + "</envelopemixer>"
               "<reverb-screen title=\"e7\">" + Params(1, 1) + "</reverb-screen>"));
}

} // namespace KeystrandSeeds
