#pragma once

namespace naval {

// The one shared instance of T, made by T's default constructor on the first
// request and kept for the life of the process. Never destroyed: what it holds
// is only memory (the tables are megabytes of rows), which the exit gives back
// at once rather than row by row.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        static T& ms_instance = *new T;
        return ms_instance;
    }

  protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace naval
