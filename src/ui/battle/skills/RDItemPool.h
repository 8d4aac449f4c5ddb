#pragma once

#include <memory>

#include "platform/di/Pool.h"

namespace naval {

class BuffItemView;
class RectTransform;
class SkillItemView;

// The skill panel's pools of extra skill buttons and buff icons, one shared
// instance per battle (made on first use, dropped by Clear).
class RDItemPool {
  public:
    static RDItemPool& Instance();
    static bool Exists() { return instance_ != nullptr; }

    SkillItemView* GetSkillItem(RectTransform* parent);
    BuffItemView* GetBuffItem(RectTransform* parent);
    void Remove(SkillItemView* item);
    void Remove(BuffItemView* item);
    // Cleans both pools and drops the shared instance.
    static void Clear();

    size_t SkillItems() const { return _skillPool ? _skillPool->instanceCount() : 0; }
    size_t BuffItems() const { return _buffPool ? _buffPool->instanceCount() : 0; }

  private:
    static inline std::unique_ptr<RDItemPool> instance_;
    std::unique_ptr<Pool<SkillItemView>> _skillPool;
    std::unique_ptr<Pool<BuffItemView>> _buffPool;
};

}  // namespace naval
