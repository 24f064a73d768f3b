#include "skin/SkinResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function at global scope, so it cannot be used inside the namespace.
static void InitSkinResources() {
    Q_INIT_RESOURCE(skin);
}

namespace skin {

void EnsureSkinResources() {
    // Registering the same resource data twice is harmless, but once is enough.
    static const bool registered = (InitSkinResources(), true);
    (void)registered;
}

}  // namespace skin
