// The icon file loader and the image loader over any bytes.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzSupport.h"
#include "skin/GdiPlusImage.h"
#include "skin/IconFromIconFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt reads the platform variable while constructing, so it must be set first. Being static,
    // the application outlives this call and serves all inputs.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    for (int wanted : {0, 16, 32}) skin::IconFromIconFile(bytes, wanted);
    skin::GdiPlusImage image;
    // The cap bounds the scaling work: a 5000 by 10 image is loaded but not scaled.
    if (image.LoadFromBytes(bytes) && image.Width() <= 4096 && image.Height() <= 4096) {
        image.Scaled(QSize(16, 16)).ToIcon();
    }
    return 0;
}
