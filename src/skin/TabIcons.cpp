#include "skin/TabIcons.h"

#include <QFile>
#include <QTabWidget>
#include <array>
#include <utility>

#include "skin/SkinResources.h"
#include "skin/TabImageList.h"

namespace skin {

namespace {

// An icon file for the login page, PNGs of several sizes for the others: each is brought to the
// tab's icon size by SetTabImage.
constexpr std::array<std::pair<int, const char*>, 5> kPageIcons{{
    {0, ":/skin/icons/login.ico"},
    {2, ":/skin/icons/rules.png"},
    {3, ":/skin/icons/collecting.png"},
    {1, ":/skin/icons/writing.png"},
    {4, ":/skin/icons/publishing.png"},
}};

}  // namespace

void SetTabIcons(QTabWidget& tabs, TabImageList& images) {
    EnsureSkinResources();
    images.AttachToTabControl(&tabs);
    for (const auto& [page, path] : kPageIcons) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        images.SetTabImage(page, {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())});
    }
}

}  // namespace skin
