#pragma once

#include "app/IHarbourStart.h"
#include "app/ILoadingAdvance.h"
#include "app/INoviceGuide.h"

namespace naval {

// Where the higher layers plug into this one. Each slot holds an
// implementation that does nothing until a layer installs its own (plain
// pointers: the installer owns the object and uninstalls with null).
class AppHooks {
  public:
    static INoviceGuide& guide();
    static void SetGuide(INoviceGuide* guide);

    static ILoadingAdvance& advance();
    static void SetAdvance(ILoadingAdvance* advance);

    static IHarbourStart& harbour();
    static void SetHarbour(IHarbourStart* harbour);

    // Back to the do-nothing implementations (tests).
    static void Reset();
};

}  // namespace naval
