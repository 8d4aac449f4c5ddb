#pragma once

#include <string>

namespace naval {

// Facts about the running application, from the current engine.
class Application {
  public:
    // The writable data folder.
    static std::string persistentDataPath();
    // The folder of files packaged with the application (archives included).
    static std::string streamingAssetsPath();
    // The built-in resource folder.
    static std::string dataPath();
    static std::string version();
    // The main loop stops after the current frame.
    static void Quit();
};

}  // namespace naval
