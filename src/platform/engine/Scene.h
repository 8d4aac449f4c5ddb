/*
 * Holds a scene's name, loaded flag and owned roots; other code reads them through the public
 * methods, while the friend classes change them directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace naval {

class GameObject;

// A scene: a named list of root objects, live once loaded.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Counts destroyed roots still in the list, which GetRootGameObjects leaves out, so the two
    // can differ.
    std::size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace naval
