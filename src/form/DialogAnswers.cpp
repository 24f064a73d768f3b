/*
 * Keeps one set of answers for the whole process and hands out copies, so a caller runs them
 * without holding answersMutex.
 */
#include "form/DialogAnswers.h"

#include <mutex>

namespace form {
namespace {
std::mutex answersMutex;
DialogAnswers installedAnswers;  // guarded by answersMutex
}  // namespace

void SetDialogAnswers(DialogAnswers answers) {
    std::lock_guard lock(answersMutex);
    installedAnswers = std::move(answers);
}

DialogAnswers CurrentDialogAnswers() {
    std::lock_guard lock(answersMutex);
    return installedAnswers;
}

}  // namespace form
