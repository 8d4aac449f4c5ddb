#pragma once

namespace naval {

// The one shared instance of T, made by T's default constructor on the first
// request and kept for the life of the process.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        static T ms_instance;
        return ms_instance;
    }

  protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace naval
