#pragma once
// Watches an X display for the first top-level window mapped on it and for the moment that window is
// painted: when lines across it no longer show what the screen showed there before it came.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace startupbench {

class XcbWindowWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to the display named by DISPLAY.
    XcbWindowWatch();
    ~XcbWindowWatch();
    XcbWindowWatch(const XcbWindowWatch&) = delete;
    XcbWindowWatch& operator=(const XcbWindowWatch&) = delete;
    bool Connected() const { return connection_ != nullptr; }

    // Remembers what the screen shows now and forgets earlier windows: call it before the program starts.
    void TakeScreen();
    // The first top-level window of at least 200 × 200 pixels mapped since TakeScreen, or 0 when none
    // came by `deadline`.
    xcb_window_t WaitForMappedWindow(Clock::time_point deadline);
    // Whether `window` was painted by `deadline`: three lines across it (at a quarter, half and three
    // quarters of its height) each differ from the remembered screen in most of their pixels. A window
    // can be gone before that: the toolkit makes a new one when a web view needs another kind of surface.
    enum class Paint { Painted, Gone, TimedOut };
    Paint WaitForPainted(xcb_window_t window, Clock::time_point deadline);
    // The whole screen as it is now, as a binary PPM file.
    bool SaveScreen(const std::string& path);

private:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    bool Geometry(xcb_window_t window, Area& area);
    bool LineMostlyChanged(int x, int y, int width);
    // Pixels of the root window in 32-bit Z format, or empty.
    std::vector<std::uint32_t> RootPixels(int x, int y, int width, int height);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<std::uint32_t> before_;
};

}  // namespace startupbench
