/*
 * Talks to the X server over one connection, which the constructor opens and the destructor
 * closes. TakeScreen stores the screen's pixels row by row and empties the event queue;
 * WaitForMappedWindow then reads map events, and WaitForPainted compares rows of the live screen
 * with the stored ones until enough have changed. The methods use the connection unchecked, so
 * Connected must be true before any of them is called, and TakeScreen must come before the waits.
 */
#include "XcbWindowWatch.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace startupbench {
namespace {

// xcb hands out replies and events allocated with malloc, so they need free rather than delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

constexpr int kSmallestWindow = 200;
constexpr auto kPollInterval = std::chrono::milliseconds(1);

}  // namespace

XcbWindowWatch::XcbWindowWatch() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, and that too must be released. The member
    // stays null, which is what Connected reports.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen that DISPLAY names: ":0.1" means the second one.
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = screens.data->root;
    screenWidth_ = screens.data->width_in_pixels;
    screenHeight_ = screens.data->height_in_pixels;
    // On the root window this mask reports the mapping of its direct children, the top-level
    // windows. Without the flush the request could stay in xcb's buffer while the program starts.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

XcbWindowWatch::~XcbWindowWatch() {
    if (connection_) xcb_disconnect(connection_);
}

std::vector<std::uint32_t> XcbWindowWatch::RootPixels(int x, int y, int width, int height) {
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(x), static_cast<int16_t>(y),
        static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u);
    const ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, nullptr));
    if (!reply) return {};
    const auto bytes = static_cast<size_t>(xcb_get_image_data_length(reply.get()));
    const auto pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Callers count on four bytes a pixel. A screen of 16-bit pixels delivers fewer and gives an
    // empty result instead of a read past the end.
    if (bytes < pixels * 4) return {};
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply.get()));
    return std::vector<std::uint32_t>(data, data + pixels);
}

void XcbWindowWatch::TakeScreen() {
    before_ = RootPixels(0, 0, screenWidth_, screenHeight_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

xcb_window_t XcbWindowWatch::WaitForMappedWindow(Clock::time_point deadline) {
    pollfd descriptor{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
    while (Clock::now() < deadline) {
        // The queue is emptied before each poll: events that xcb read while waiting for a reply,
        // as in Geometry, no longer make the descriptor readable.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const std::unique_ptr<xcb_generic_event_t, FreeReply> owned(event);
            // The top bit only marks events sent by another client, so it is masked off.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            Area area;
            // Windows with override_redirect, such as menus and tooltips, are passed over, and so
            // is one already gone when its geometry is asked for.
            if (map->event == root_ && !map->override_redirect && Geometry(map->window, area) &&
                area.width >= kSmallestWindow && area.height >= kSmallestWindow)
                return map->window;
        }
        if (xcb_connection_has_error(connection_)) return 0;
        // At least 1, because poll takes a negative timeout as endless; at most 100, so that the
        // connection and the deadline are checked again soon.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        ::poll(&descriptor, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, 100)));
    }
    return 0;
}

// False when the window no longer exists. The position is relative to the parent, so it is a
// screen position only for a direct child of the root.
bool XcbWindowWatch::Geometry(xcb_window_t window, Area& area) {
    const ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    if (!reply) return false;
    area = {.x = reply->x, .y = reply->y, .width = reply->width, .height = reply->height};
    return true;
}

bool XcbWindowWatch::LineMostlyChanged(int x, int y, int width) {
    // Cut to the screen, since the server refuses an image request that reaches outside it.
    const int left = std::max(x, 0);
    const int right = std::min(x + width, screenWidth_);
    if (y < 0 || y >= screenHeight_ || right <= left || before_.empty()) return false;
    const std::vector<std::uint32_t> now = RootPixels(left, y, right - left, 1);
    if (now.empty()) return false;
    int changed = 0;
    for (int i = 0; i < right - left; ++i) {
        const std::uint32_t was = before_[static_cast<size_t>(y) * static_cast<size_t>(screenWidth_) +
                                          static_cast<size_t>(left + i)];
        if (((now[static_cast<size_t>(i)] ^ was) & 0xffffffu) != 0) ++changed;
    }
    // Exactly half is not enough: a line of 800 pixels needs 401 changed ones.
    return changed * 2 > right - left;
}

XcbWindowWatch::Paint XcbWindowWatch::WaitForPainted(xcb_window_t window, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        // Followed each time: the program may move its window after mapping it.
        Area area;
        if (!Geometry(window, area)) return Paint::Gone;
        bool painted = true;
        // With the top at 100 and a height of 600 the rows are 250, 400 and 550. The first
        // unchanged row ends the check, which saves fetching the others.
        for (int quarter = 1; quarter <= 3 && painted; ++quarter)
            painted = LineMostlyChanged(area.x, area.y + area.height * quarter / 4, area.width);
        if (painted) return Paint::Painted;
        std::this_thread::sleep_for(kPollInterval);
    }
    return Paint::TimedOut;
}

bool XcbWindowWatch::SaveScreen(const std::string& path) {
    const std::vector<std::uint32_t> pixels = RootPixels(0, 0, screenWidth_, screenHeight_);
    if (pixels.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", screenWidth_, screenHeight_);
    for (const std::uint32_t pixel : pixels) {
        // Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest eight:
        // 0x336699 is written as 33 66 99.
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failing fclose.
    return std::fclose(file) == 0;
}

}  // namespace startupbench
