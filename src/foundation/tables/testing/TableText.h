#pragma once

// Helpers for table tests: table text from lines, and a table source that
// serves given texts by asset path.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/tables/TableSource.h"
#include "platform/engine/TextAsset.h"

namespace naval::testing {

inline std::string Lines(std::initializer_list<std::string_view> lines, std::string_view eol = "\n") {
    std::string out;
    for (std::string_view l : lines) {
        out += l;
        out += eol;
    }
    return out;
}

// Installs itself as the table source while alive; serves `Add`ed texts.
class FakeTableSource {
  public:
    FakeTableSource() {
        TableSource::Set([this](std::string_view path) -> Object* {
            const auto it = assets_.find(std::string(path));
            return it == assets_.end() ? nullptr : it->second.get();
        });
    }
    ~FakeTableSource() { TableSource::Set({}); }
    void Add(const std::string& table, std::string text) {
        assets_["TxtTable/" + table] = std::make_unique<TextAsset>(table, std::move(text));
    }
    void AddObject(const std::string& path, std::unique_ptr<Object> obj) { assets_[path] = std::move(obj); }

  private:
    std::map<std::string, std::unique_ptr<Object>> assets_;
};

}  // namespace naval::testing
