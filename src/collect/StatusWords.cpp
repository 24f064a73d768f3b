#include "collect/StatusWords.h"

#include <array>
#include <utility>

#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 23> kPhrases = {{
    {200, "成功"},     {201, "已创建"},       {202, "已接受"},     {204, "无内容"},
    {206, "部分内容"}, {301, "永久移动"},     {302, "临时移动"},   {303, "请看其他地址"},
    {304, "未修改"},   {307, "临时重定向"},   {308, "永久重定向"}, {400, "请求有误"},
    {401, "需要登录"}, {403, "禁止访问"},     {404, "未找到"},     {405, "不允许此方法"},
    {408, "请求超时"}, {410, "已删除"},       {429, "请求过多"},   {500, "服务器内部错误"},
    {502, "网关错误"}, {503, "服务暂不可用"}, {504, "网关超时"},
}};

std::string_view ClassPhrase(int code) {
    switch (code / 100) {
        case 1:
            return "继续";
        case 2:
            return "成功";
        case 3:
            return "重定向";
        case 4:
            return "请求有误";
        default:
            return "服务器错误";
    }
}

}  // namespace

std::string StatusInWords(const FetchStatus& status) {
    if (std::string words = FailureWords(status); !words.empty()) return words;
    const int number = status.code;
    if (number < 100 || number > 599) return std::to_string(number);
    std::string_view phrase = ClassPhrase(number);
    for (const auto& [known, words] : kPhrases)
        if (known == number) phrase = words;
    return std::to_string(number) + text::Utf8ToCp936("（") + text::Utf8ToCp936(phrase) +
           text::Utf8ToCp936("）");
}

}  // namespace collect
