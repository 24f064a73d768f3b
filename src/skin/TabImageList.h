#pragma once
// The icons of a tab control's pages, all of one size: the list is attached to the control, and
// each page's icon is added to it and shown on the page's tab.

#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QTabWidget>
#include <cstdint>
#include <span>
#include <vector>

namespace skin {

class TabImageList {
public:
    ~TabImageList() { DestroyImageList(); }

    // A width of 0 means the style's small-icon size (16), and so does a height of 0 then; a
    // height of 0 beside a width means square. The control's tabs start without icons.
    bool AttachToTabControl(QTabWidget* tabControl, int width = 0, int height = 0);

    // Forgets the icons and the tab control; icons already shown stay on their tabs.
    void DestroyImageList();

    // An icon from an icon file or from picture bytes (PNG), scaled to the list's size when it is
    // another; false (the tab keeps no new icon) when the bytes are fewer than 16 or give none.
    bool SetTabImage(int pageIndex, std::span<const std::uint8_t> bytes);

    // Adds the icon at the list's size and shows it on the page's tab; false when nothing is
    // attached, the icon is null or the control has no such page.
    bool SetTabIcon(int pageIndex, const QIcon& icon);

    const std::vector<QIcon>& Images() const { return images_; }
    QSize IconSize() const { return {width_, height_}; }

private:
    QPointer<QTabWidget> tabControl_;  // the window may be gone before the list is destroyed
    bool hasImageList_ = false;
    std::vector<QIcon> images_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace skin
