#pragma once
// Puts the skin on the window, last thing when the main window is set up. When the skin engine is
// mapped, it gets the built-in skin and its aero parameters; where it is not (always, on this
// platform), the application wears the built-in style instead.

class QApplication;

namespace skin {

class MemoryModule;

class SkinLoader {
public:
    // Each engine call is looked up just before it is made and skipped when the engine does not
    // export it. The built-in style is applied unless the engine took the skin.
    void ApplySkin(QApplication& application, const MemoryModule& engine);

    int ShadowSize() const { return shadowSize_; }

private:
    int shadowSize_ = 0;  // used by both aero adjustments
};

}  // namespace skin
