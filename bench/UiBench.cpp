// Interface frame time for a window of 200 controls: layout, meshes and
// batched vertices handed to the null backend (and to OpenGL when a display
// can be opened, e.g. under xvfb-run). Baseline: copying the same vertices.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/GlBackend.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/Toggle.h"

namespace naval {
namespace {

// Creates a child of `parent` with a rect of the given size delta. The object is reached again
// through the returned rect's `gameObject()`.
RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// Anchors at the parent's opposite corners with a zero size delta make the rect follow its
// parent's size.
RectTransform* Stretch(GameObject* parent, const std::string& name) {
    RectTransform* rt = Rect(parent, name, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    return rt;
}

// 50 buttons with labels, 50 labels, 50 images (every other one radially
// filled), 25 toggles and 25 sliders in a grid on a 1920 x 1080 canvas.
struct Window {
    // Must stay above `engine`: the engine's config points to this clock, and reverse destruction
    // order ends the engine first.
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;

    Window() {
        EngineConfig cfg;
        cfg.clock = &clock;
        engine = std::make_unique<Engine>(cfg);
        Screen::SetResolution(1920, 1080);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        RectTransform* grid = Stretch(canvas, "Grid");
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        g->cellSize = {140, 40};
        g->spacing = {8, 8};
        // The index alone picks the kind of control: 0-49 buttons, 50-99 labels, 100-149 images,
        // 150-174 toggles, 175-199 sliders. Moving a bound changes the mix, and with it what the
        // triangle and batch counters report.
        for (int i = 0; i < 200; ++i) {
            const std::string n = std::to_string(i);
            RectTransform* cell = Rect(grid->gameObject(), "Cell" + n, {140, 40});
            GameObject* c = cell->gameObject();
            if (i < 50) {
                auto* img = c->AddComponent<Image>();
                c->AddComponent<Button>()->SetTargetGraphic(img);
                // The text goes on a stretched child because the cell itself already carries the
                // button's image.
                Stretch(c, "Label")->gameObject()->AddComponent<Text>()->SetText("出航 " + n);
            } else if (i < 100) {
                auto* t = c->AddComponent<Text>();
                t->SetFontSize(20);
                // The numbers run from 1850 (50 * 37) to 3663 (99 * 37), so no two of these labels
                // hold the same string.
                t->SetText("<color=#FFD040>金币</color> " + std::to_string(i * 37));
            } else if (i < 150) {
                auto* img = c->AddComponent<Image>();
                if (i % 2 == 0) {
                    img->SetType(Image::Type::Filled);
                    // Even indices only, so the fill runs from 0.30 at cell 100 to 0.78 at cell
                    // 148 in steps of 0.02, and each filled image has a shape of its own.
                    img->SetFillAmount(0.3f + 0.01f * static_cast<float>(i - 100));
                }
            } else if (i < 175) {
                c->AddComponent<Image>();
                auto* check = Rect(c, "Check", {30, 30})->gameObject()->AddComponent<Image>();
                c->AddComponent<Toggle>()->graphic = check;
            } else {
                c->AddComponent<Image>();
                GameObject* fill = Stretch(c, "Fill")->gameObject();
                fill->AddComponent<Image>();
                GameObject* area = Stretch(c, "HandleArea")->gameObject();
                RectTransform* handle = Rect(area, "Handle", {16, 0});
                handle->gameObject()->AddComponent<Image>();
                auto* s = c->AddComponent<Slider>();
                // Both rects are assigned before `SetValue`, so the slider already knows its parts
                // when its value changes.
                s->fillRect = fill->GetComponent<RectTransform>();
                s->handleRect = handle;
                s->SetValue(0.5f);
            }
        }
        // Settles the layout here, so that the benchmarks start from a window already laid out.
        Canvas::ForceUpdateCanvases();
    }
};

// Nothing in the window changes between iterations and the engine isn't ticked, so the figure is
// the cost of building and handing over the same frame again.
void BM_UiFrame_NullBackend(benchmark::State& state) {
    Window w;
    NullBackend backend;
    backend.Init(1920, 1080, "bench");
    FrameDraws frame;
    for (auto _ : state) {
        Renderer::BuildFrame(frame, 1920, 1080);
        backend.Draw(frame);
        benchmark::DoNotOptimize(backend.stats());
    }
    state.counters["triangles"] = backend.stats().uiTriangles;
    state.counters["batches"] = backend.stats().uiBatches;
}
BENCHMARK(BM_UiFrame_NullBackend)->Unit(benchmark::kMicrosecond);

// Baseline: only copying a frame's worth of vertices.
void BM_UiFrame_VertexCopyBaseline(benchmark::State& state) {
    Window w;
    FrameDraws frame;
    // Built once, outside the loop, to get a real frame's vertex count. The target is sized from
    // it as well, so the loop doesn't allocate.
    Renderer::BuildFrame(frame, 1920, 1080);
    std::vector<UiVertexOut> copy(frame.uiVertices.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.uiVertices.data(), copy.size() * sizeof(UiVertexOut));
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the `memcpy` as a
        // dead store.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UiFrame_VertexCopyBaseline)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_OpenGl(benchmark::State& state) {
    Window w;
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(1920, 1080, "bench")) {
        state.SkipWithError(("no display: " + gl.lastError()).c_str());
        // `SkipWithError` only marks the run and doesn't leave the function, so the return is what
        // keeps the loop from drawing without a display.
        return;
    }
    FrameDraws frame;
    for (auto _ : state) {
        // Takes the size the backend reports, not the one asked of `Init`.
        Renderer::BuildFrame(frame, gl.width(), gl.height());
        gl.Draw(frame);  // ends with glFinish, so the time includes the drawing
    }
    state.counters["triangles"] = gl.stats().uiTriangles;
}
BENCHMARK(BM_UiFrame_OpenGl)->Unit(benchmark::kMicrosecond);

// The harbour's chat list: a text of N characters in a vertical size fitter
// on a 1920 x 1080 canvas, one frame per iteration (every layout pass asks for
// the text's preferred height). N = 25,600 is a full history of cut lines,
// 300,000 one uncut line. Baseline: laying the same text out once, which
// every frame paid while the preferred sizes were not kept.
std::string ChatText(std::size_t chars) {
    std::string text;
    // Each line is 256 characters: 4 for the name, 251 of filler and the line break. 25,600
    // characters are exactly 100 lines. 300,000 are 1,171 lines (299,776 characters) and a tail of
    // 224.
    const std::string line = "Bob:" + std::string(251, 'x') + "\n";
    while (text.size() + line.size() <= chars) text += line;
    // Only ever lengthens the text, as the loop stops at or below `chars`. Below 256 characters
    // the whole text is 'y'.
    text.resize(chars, 'y');
    return text;
}

// Font size, rich text setting, width and text length match those of
// `BM_UiFrame_ChatListLayoutBaseline`; change them in both, or the two figures no longer describe
// the same layout.
void BM_UiFrame_ChatList(benchmark::State& state) {
    ManualClock clock;
    EngineConfig cfg;
    cfg.clock = &clock;
    Engine engine(cfg);
    Screen::SetResolution(1920, 1080);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    RectTransform* list = Rect(canvas, "List", {580, 240});
    // Starts with no height: the size fitter added below sets it from the text's preferred height.
    RectTransform* content = Rect(list->gameObject(), "Content", {560, 0});
    auto* text = content->gameObject()->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetSupportRichText(false);
    text->SetText(ChatText(static_cast<std::size_t>(state.range(0))));
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    NullBackend backend;
    backend.Init(1920, 1080, "bench");
    FrameDraws frame;
    for (auto _ : state) {
        Renderer::BuildFrame(frame, 1920, 1080);
        backend.Draw(frame);
        benchmark::DoNotOptimize(backend.stats());
    }
    // The height the fitter arrived at. A value of 0 would mean the text was never measured.
    state.counters["height"] = content->rect().height;
}
BENCHMARK(BM_UiFrame_ChatList)->Arg(25'600)->Arg(300'000)->Unit(benchmark::kMicrosecond);

// Calls the text generator directly, with no canvas, rects or backend, so the figure holds one
// full layout per iteration and no frame work.
void BM_UiFrame_ChatListLayoutBaseline(benchmark::State& state) {
    ManualClock clock;
    EngineConfig cfg;
    cfg.clock = &clock;
    Engine engine(cfg);
    const std::string text = ChatText(static_cast<std::size_t>(state.range(0)));
    TextGenerationSettings s;
    s.font = Font::Default();
    s.fontSize = 24;
    s.richText = false;
    // 560 is the width of the list's content rect, so lines wrap at the same place as in the frame
    // figure.
    s.extents = {560, 0};
    for (auto _ : state) benchmark::DoNotOptimize(TextGenerator::Generate(text, s).height);
}
BENCHMARK(BM_UiFrame_ChatListLayoutBaseline)->Arg(25'600)->Arg(300'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
