#pragma once

namespace naval {

// Makes the instances of a Pool (a template instantiated on a layer, a plain new).
template <class T>
class InstanceProvider {
  public:
    virtual ~InstanceProvider() = default;
    // A new instance, or null when none can be made (the provider says why).
    virtual T* GetInstance() = 0;
};

}  // namespace naval
