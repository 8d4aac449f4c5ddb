#pragma once

// The set-up of the behaviour-tree runtime for a battle. The trees are compiled
// into the program: whoever builds them installs their registration once at
// start-up (SetTrees), and Init registers them into each battle's workspace. It
// keeps no battle state of its own.

#include <functional>
#include <string>

namespace naval {

namespace bt {
class Workspace;
}

class TreviqSystem {
  public:
    using TreeRegistration = std::function<void(bt::Workspace&)>;

    static TreviqSystem* Instance();
    // The compiled trees; none installed: every load fails (and says so).
    static void SetTrees(TreeRegistration trees);

    // The runtime's set-up, then the trees into this battle's workspace; true.
    bool Init(bt::Workspace& workspace);
    bool InitTreviq();
    // Where an exported tree file would be looked for: unused, the trees are compiled in.
    static std::string ExportedFilePath();
    void Uninit() {}

  private:
    static TreeRegistration& Trees();
};

}  // namespace naval
