#pragma once
// Counts the bytes held through operator new in this process, to measure the peak a call needs.

#include <cstddef>

namespace benchhttp {

std::size_t HeldBytes();
std::size_t PeakBytes();
// Starts a new peak measurement at the bytes held now.
void ResetPeak();

}  // namespace benchhttp
