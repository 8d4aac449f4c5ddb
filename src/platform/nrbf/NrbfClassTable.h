#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/nrbf/NrbfBinder.h"
#include "platform/nrbf/NrbfObject.h"

namespace naval::nrbf {

// The closed list of classes that may stand where a `Base` record is stored: stream class name ->
// builder. A class that is not listed is a failure, never a silently skipped record.
template <typename Base>
class ClassTable {
  public:
    using Builder = std::function<std::unique_ptr<Base>(const Object&, Binder&)>;

    // Registers a builder; `Record` must derive from `Base` and `bind(const Object&, Binder&, Record&)`
    // fill it from the object's members.
    template <typename Record, typename Bind>
    void Add(std::string className, Bind bind) {
        builders_[std::move(className)] = [bind](const Object& o, Binder& b) -> std::unique_ptr<Base> {
            auto record = std::make_unique<Record>();
            bind(o, b, *record);
            return record;
        };
    }

    bool Contains(std::string_view className) const { return builders_.find(className) != builders_.end(); }

    // Builds the record a value refers to: null gives null; an unlisted class or a non-class fails.
    std::unique_ptr<Base> Build(const Value& value, const Object& owner, Binder& binder) const {
        if (!binder.Ok() || value.IsNull()) return nullptr;
        const Object* object = value.object();
        if (!object || !object->IsClass()) {
            binder.Fail(owner, "", "expected a record, found " + value.Describe());
            return nullptr;
        }
        auto it = builders_.find(object->ClassName());
        if (it == builders_.end()) {
            binder.Fail(*object, "", "class is not on the list of accepted records");
            return nullptr;
        }
        std::unique_ptr<Base> record = it->second(*object, binder);
        return binder.Ok() ? std::move(record) : nullptr;
    }

    const std::map<std::string, Builder, std::less<>>& Builders() const { return builders_; }

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace naval::nrbf
