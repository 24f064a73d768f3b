#include "app/QtText.h"

#include "text/Cp936.h"

namespace app {

QString ToQt(std::string_view programText) {
    return QString::fromStdU16String(text::Cp936ToUtf16(programText));
}

std::string FromQt(const QString& text) { return text::Utf16ToCp936(text.toStdU16String()); }

QString ToQtLines(std::string_view programText) {
    QString result = ToQt(programText);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

std::string FromQtLines(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QChar('\n'), QStringLiteral("\r\n"));
    return FromQt(withCrLf);
}

}  // namespace app
