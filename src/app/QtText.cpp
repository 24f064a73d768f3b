/*
 * Converts between cp936 program text and QString by way of UTF-16, while FromUtf8 decodes UTF-8
 * directly. ToQtLines also turns CR LF pairs into LF and leaves a lone CR as it is.
 */
#include "app/QtText.h"

#include "text/Cp936.h"

namespace app {

QString ToQt(std::string_view programText) {
    return QString::fromStdU16String(text::Cp936ToUtf16(programText));
}

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQt(const QString& text) {
    return text::Utf16ToCp936(text.toStdU16String());
}

QString ToQtLines(std::string_view programText) {
    QString result = ToQt(programText);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

}  // namespace app
