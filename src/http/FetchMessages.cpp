#include "http/FetchMessages.h"

#include <string_view>

#include "text/Cp936.h"

namespace http {

std::string FetchMessage(FetchFailure failure) {
    std::string_view utf8;
    switch (failure) {
        case FetchFailure::None:
            return {};
        case FetchFailure::ServiceMissing:
            utf8 = "700 当前系统不支持WinHttp服务!";
            break;
        case FetchFailure::BadAddress:
            utf8 = "701 解析URL地址失败!";
            break;
        case FetchFailure::SessionFailed:
            utf8 = "702 创建WinHttp会话失败!";
            break;
        case FetchFailure::ConnectionFailed:
            utf8 = "703 创建WinHttp连接失败!";
            break;
        case FetchFailure::RequestFailed:
            utf8 = "704 创建WinHttp请求失败!";
            break;
        case FetchFailure::TimeoutsRefused:
            utf8 = "705 设置超时时间失败!";
            break;
        case FetchFailure::CredentialsRefused:
            utf8 = "707 设置代理凭证失败!";
            break;
        case FetchFailure::CookiesNotOff:
            utf8 = "708 禁止自动设置Cookies失败!";
            break;
        case FetchFailure::RedirectsNotOff:
            utf8 = "709 重定向设置失败!";
            break;
        case FetchFailure::HeadersRefused:
            utf8 = "710 设置协议头失败!";
            break;
        case FetchFailure::SendFailed:
            utf8 = "711 发送请求失败!";
            break;
        case FetchFailure::NoResponse:
            utf8 = "712 服务器未响应!";
            break;
        case FetchFailure::BodyCut:
            utf8 = "713 读取数据失败!";
            break;
        case FetchFailure::PageTooLarge:
            utf8 = "713 页面超过 64 MB，没有读取!";
            break;
    }
    return text::Utf8ToCp936(utf8);
}

}  // namespace http
