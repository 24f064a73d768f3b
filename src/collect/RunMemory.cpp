#include "collect/RunMemory.h"

#include <malloc.h>

namespace collect {

void KeepMemoryBetweenArticles() {
    constexpr int kKeptBytes = 8 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
}

}  // namespace collect
