// libFuzzer entry: any byte string must decode or be rejected, never crash, leak or overrun.
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "platform/nrbf/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace naval::nrbf;
    ReadResult result = NrbfReader::Read(std::span<const uint8_t>(data, size));
    if (!result.ok()) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    // Visit every reachable value so resolved references are dereferenced too.
    std::set<const Object*> seen;
    std::vector<const Object*> todo{result.root()};
    size_t sum = 0;
    while (!todo.empty()) {
        const Object* o = todo.back();
        todo.pop_back();
        if (!seen.insert(o).second) continue;
        sum += o->Describe().size() + o->Text().size();
        for (const Value& v : o->IsClass() ? std::span<const Value>() : o->Elements()) {
            if (const Object* next = v.object()) todo.push_back(next);
        }
        for (size_t i = 0; o->IsClass() && i < o->MemberCount(); ++i) {
            if (const Object* next = o->MemberValue(i).object()) todo.push_back(next);
            sum += o->MemberName(i).size();
        }
        if (auto items = o->ListItems()) sum += items->size();
    }
    return sum == SIZE_MAX ? 1 : 0;
}
