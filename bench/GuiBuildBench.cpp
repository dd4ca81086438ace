// Building views from GUI XML: a widget-heavy view of 500 components (goal: under 150 ms), and
// the product's main view from the repository's GUI files through the product's builder.

#include "bench/support/BenchFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "basictools/resources/Resources.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

constexpr int kPanels = 20;
constexpr int kRowsPerPanel = 6;

// 20 panels, each with a title, a header, 6 templated rows of 3 components and a footer:
// 20 × (1 + 1 + 18 + 1) + 80 loop cells = 500 components, with styles, loops, templates and
// layout expressions over the parent and sibling variables.
std::string WidgetHeavyView()
{
    std::string text = R"(<rootnode>
  <constants><double name="ROW_H" value="14"/><double name="GAP" value="2"/><string name="PREFIX" value="p"/></constants>
  <predefined-styles>
    <predefined-style title="panel" w="PW / 4 - GAP" h="PH / 5 - GAP"/>
    <predefined-style title="cell" w="PW / 3" h="ROW_H"/>
    <predefined-style title="cell-right:cell" x="PXE"/>
  </predefined-styles>
  <templates>
    <template id="row">
      <attribute name="key" type="string"/>
      <attribute name="y" type="double" default="0"/>
      <label title="${key}_name" predefined-style="cell" x="0" y="${y}"/>
      <smartcomponent title="${key}_value" predefined-style="cell-right" y="PYB"/>
      <label title="${key}_unit" predefined-style="cell-right" y="PYB"/>
    </template>
  </templates>
  <components x="0" y="0" w="1000" h="800">
)";
    for (int p = 0; p < kPanels; ++p)
    {
        const std::string id = "PREFIX" + std::to_string(p);
        text += "    <smartcomponent title=\"" + id + "\" predefined-style=\"panel\" x=\"" + std::to_string((p % 4) * 250)
            + "\" y=\"" + std::to_string((p / 4) * 160) + "\">\n";
        text += "      <label title=\"" + id + "_header\" x=\"0\" y=\"0\" w=\"PW\" h=\"ROW_H\"/>\n";
        for (int r = 0; r < kRowsPerPanel; ++r)
            text += "      <template:row key=\"" + id + "_r" + std::to_string(r) + "\" y=\"(" + std::to_string(r)
                + " + 1) * (ROW_H + GAP)\"/>\n";
        text += "      <for src=\"K\" from=\"1\" to=\"4\"><label title=\"" + id
            + "_cell_K\" x=\"(K - 1) * PW / 4\" y=\"PH - ROW_H\" w=\"PW / 4\" h=\"ROW_H\"/></for>\n";
        text += "      <smartcomponent title=\"" + id + "_footer\" x=\"0\" y=\"PH - GAP\" w=\"PW\" h=\"GAP\"/>\n";
        text += "    </smartcomponent>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildWidgetHeavyView(benchmark::State& state)
{
    KeystrandBench::BenchFolder folder("keystrand-guibuild");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << WidgetHeavyView();
    std::size_t components = 0;
    for (auto _ : state)
    {
        SmartComponent root("root");
        BasicUIBuilder builder(&root);
        const ViewBuildResult built = TryBuildUI(builder, path);
        if (built.Failed())
        {
            state.SkipWithError(built.mError.c_str());
            break;
        }
        components = builder.GetShared().mComponents.size() - 1;
        benchmark::DoNotOptimize(root.getNumChildComponents());
    }
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_BuildWidgetHeavyView)->Unit(benchmark::kMillisecond);

void BM_BuildProductMainView(benchmark::State& state)
{
    const std::string resources = std::string(KEYSTRAND_SOURCE_DIR) + "/resources/";
    Corvell::Resources::GetInstance()->AddNewResourcesPath(resources);
    const std::string path = resources + "keystrand_vst3_gui.xml";
    std::size_t components = 0;
    for (auto _ : state)
    {
        SmartComponent root("root");
        Corvell::Talvor::TalvorUIBuilder builder({}, &root, 0);
        if (!builder.BuildView(path))
        {
            state.SkipWithError(builder.GetLastErrorMessage().c_str());
            break;
        }
        components = builder.GetShared().mComponents.size() - 1;
        benchmark::DoNotOptimize(root.getNumChildComponents());
    }
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_BuildProductMainView)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
