#include "collect/FetchStatus.h"

#include "collect/RenderMessages.h"
#include "text/Cp936.h"

namespace collect {
namespace {

std::string_view RenderReason(rendering::RenderFailure failure) {
    switch (failure) {
        case rendering::RenderFailure::None:
            return {};
        case rendering::RenderFailure::TimedOut:
            return kReasonRenderTimedOut;
        case rendering::RenderFailure::Crashed:
            return kReasonRendererCrashed;
        case rendering::RenderFailure::LoadFailed:
            return kReasonRenderLoadFailed;
        case rendering::RenderFailure::NoHelper:
            return kReasonNoRenderHelper;
        case rendering::RenderFailure::Busy:
            return kReasonRendererBusy;
    }
    return kReasonRenderLoadFailed;
}

}  // namespace

std::string FailureWords(const FetchStatus& status) {
    if (status.failure != http::FetchFailure::None) return http::FetchMessage(status.failure);
    return text::Utf8ToCp936(RenderReason(status.renderFailure));
}

}  // namespace collect
