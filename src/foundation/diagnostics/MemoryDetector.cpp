/*
 * Draws memory figures, and lockstep figures when a hook supplies them, as a column of text rows
 * on the console. The constructor registers a callback through which the console reaches OnGUI.
 * The memory figures come from the ConsoleServices hook or, without one, from the C library's
 * allocator.
 */
#include "foundation/diagnostics/MemoryDetector.h"

#include <malloc.h>

#include <cstdio>
#include <string>

#include "foundation/diagnostics/ConsoleServices.h"
#include "foundation/diagnostics/GameConsole.h"

namespace naval {

namespace {
MemoryFigures AllocatorFigures() {
    const struct mallinfo2 mi = mallinfo2();
    MemoryFigures f;
    // Blocks that malloc maps separately are counted in hblkhd but not in uordblks or arena, so
    // both totals add it and the heap figures leave it out.
    f.allocated = static_cast<double>(mi.uordblks + mi.hblkhd);
    f.reserved = static_cast<double>(mi.arena + mi.hblkhd);
    f.unusedReserved = static_cast<double>(mi.fordblks);
    f.heapSize = static_cast<double>(mi.arena);
    f.heapUsed = static_cast<double>(mi.uordblks);
    return f;
}

std::string Megabytes(const char* label, double bytes) {
    // The figure as the float it is shown from, in the shortest form.
    char buf[64];
    // 1500000 bytes with the label "Heap Used : " gives "Heap Used : 1.5M".
    std::snprintf(buf, sizeof buf, "%s%gM", label,
                  static_cast<double>(static_cast<float>(bytes) * MemoryDetector::ByteToM));
    return buf;
}
}  // namespace

MemoryDetector::MemoryDetector(GameConsole& console) : gameConsole(&console) {
    for (int i = 0; i < 20; ++i)
        rects.push_back({60.0f, 60.0f + 20.0f * static_cast<float>(i), 200.0f, 20.0f});
    // The callback holds this pointer, so the detector must stay alive at the same address while
    // the console can call it.
    console.onGUICallback.push_back([this](IConsoleCanvas& c) { OnGUI(c); });
}

void MemoryDetector::OnGUI(IConsoleCanvas& canvas) {
    ConsoleServices& sv = ConsoleServices::Instance();
    const MemoryFigures m = sv.memory ? sv.memory() : AllocatorFigures();
    std::size_t row = 0;
    auto line = [&](const std::string& text) {
        if (row < rects.size()) canvas.TextArea(rects[row++], text);
    };
    canvas.SetColor(ConsoleColor::White);
    line(Megabytes("Alloc Memory : ", m.allocated));
    line(Megabytes("Reserved Memory : ", m.reserved));
    line(Megabytes("Unused Reserved: ", m.unusedReserved));
    line(Megabytes("Heap Size : ", m.heapSize));
    line(Megabytes("Heap Used : ", m.heapUsed));
    if (sv.lockstep) {
        // An installed hook may still return nothing; its rows are then skipped and the next line
        // moves up.
        if (const auto f = sv.lockstep()) {
            line("StockSize:" + std::to_string(f->StockSize));
            line("StockSizeRecommend:" + std::to_string(f->StockSizeRecommend));
            line("ForeSight :" + std::to_string(f->ForeSight));
            line("StepCount :" + std::to_string(f->StepCount));
            line("CurrentFrame:" + std::to_string(f->FrameIndex));
        }
    }
    if (sv.sendInputCount) {
        if (const auto n = sv.sendInputCount()) line("sendInputCount:" + std::to_string(*n));
    }
}

}  // namespace naval
