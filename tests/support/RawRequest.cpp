/*
 * Looks up headers in a recorded request and builds the replies a test scripts. Header lookups
 * work on the raw lines each time, lowering names for comparison but leaving the stored lines as
 * they were sent. The Reply factories each start from a plain reply and set only the fields that
 * make it silent, cut, stalled, slow or shared.
 */
#include <algorithm>

#include "ScriptedServer.h"

namespace testsupport {
namespace {

std::string Lower(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Without a colon, find gives npos and the whole line comes back as the name, so callers that need
// a real header check for the colon themselves.
std::string NameOf(std::string_view line) {
    return std::string(Trimmed(line.substr(0, line.find(':'))));
}

}  // namespace

std::string RawRequest::Header(std::string_view name) const {
    std::string wanted = Lower(name);
    for (const std::string& line : headerLines) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || Lower(NameOf(line)) != wanted) continue;
        // Only the first colon splits the line, so "Host: localhost:80" gives "localhost:80".
        return std::string(Trimmed(std::string_view(line).substr(colon + 1)));
    }
    return {};
}

bool RawRequest::HasHeader(std::string_view name) const {
    return HeaderCount(name) > 0;
}

int RawRequest::HeaderCount(std::string_view name) const {
    std::string wanted = Lower(name);
    return static_cast<int>(
        std::count_if(headerLines.begin(), headerLines.end(), [&](const std::string& line) {
            return line.find(':') != std::string::npos && Lower(NameOf(line)) == wanted;
        }));
}

// Repeated headers stay repeated, and a line without a colon is listed whole.
std::vector<std::string> RawRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const std::string& line : headerLines) names.push_back(NameOf(line));
    return names;
}

Reply::Reply(std::string rawBytes) : bytes(std::make_shared<const std::string>(std::move(rawBytes))) {}

Reply::Reply(const char* rawBytes) : Reply(std::string(rawBytes)) {}

Reply Reply::Silent() {
    Reply reply("");
    reply.silent = true;
    return reply;
}

Reply Reply::CutAfter(std::string rawBytes) {
    Reply reply(std::move(rawBytes));
    reply.closeAfter = true;
    return reply;
}

Reply Reply::StallAfter(std::string rawBytes, std::size_t sentBytes) {
    Reply reply(std::move(rawBytes));
    reply.stallAt = sentBytes;
    return reply;
}

Reply Reply::Slowly(std::string rawBytes, std::chrono::milliseconds pause, std::size_t pieceSize) {
    Reply reply(std::move(rawBytes));
    reply.pause = pause;
    // At least one byte per piece, so that sending always moves forward.
    reply.pieceSize = std::max<std::size_t>(pieceSize, 1);
    return reply;
}

Reply Reply::Shared(std::shared_ptr<const std::string> rawBytes) {
    Reply reply("");
    reply.bytes = std::move(rawBytes);
    return reply;
}

// Each given header line must bring its own CR LF, or Content-Length would run on from it.
// Respond("200 OK", "hi") gives the status line, "Content-Length: 2", a blank line and "hi".
std::string Respond(std::string_view statusLine, std::string_view body, std::string_view headerLines) {
    std::string response = "HTTP/1.1 ";
    response += statusLine;
    response += "\r\n";
    response += headerLines;
    response += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    response += body;
    return response;
}

}  // namespace testsupport
