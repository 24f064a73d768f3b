#pragma once
// Program text (cp936) to and from the strings of the widgets. Labels show lines: CR LF outside, LF
// inside Qt. Multi-line edit boxes keep their breaks as given (MultiLineBox).

#include <QString>
#include <string>
#include <string_view>

namespace app {

QString ToQt(std::string_view programText);
QString FromUtf8(std::string_view utf8);  // the program's own UTF-8 literals
std::string FromQt(const QString& text);
QString ToQtLines(std::string_view programText);  // CR LF becomes LF

}  // namespace app
