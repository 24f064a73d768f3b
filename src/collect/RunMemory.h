#pragma once
// How the process keeps freed memory during a batch.

namespace collect {

// Each article allocates and frees a few hundred KB (its page, its form, their conversions). The C
// library gave that back to the system after every article and faulted it in afresh for the next one,
// a fifth of a run's time; from the first run on the process keeps up to a few MB of it. Idempotent.
void KeepMemoryBetweenArticles();

}  // namespace collect
