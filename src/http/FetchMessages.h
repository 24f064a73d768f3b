#pragma once
// Why a request gave no whole answer, and the numbered message that is shown for it.

#include <string>

namespace http {

enum class FetchFailure {
    None,
    ServiceMissing,      // 700
    BadAddress,          // 701
    SessionFailed,       // 702
    ConnectionFailed,    // 703
    RequestFailed,       // 704
    TimeoutsRefused,     // 705
    CredentialsRefused,  // 707
    CookiesNotOff,       // 708
    RedirectsNotOff,     // 709
    HeadersRefused,      // 710
    SendFailed,          // 711
    NoResponse,          // 712
    BodyCut,             // 713
    PageTooLarge,        // 713, said as what happened: the page is past the 64 MB a page may have
};

// The message as program text (cp936), e.g. "701 解析URL地址失败!"; empty for None. Made where
// the failure is shown, never read back.
std::string FetchMessage(FetchFailure failure);

}  // namespace http
