#pragma once
// A SOCKS5 proxy on loopback for tests: no authentication, CONNECT only. It notes the address each
// client asked for (a host name when the client leaves resolving to the proxy, as socks5h does; an
// IPv4 address when it resolved the name itself, as socks5 does) and connects every client to one
// port on 127.0.0.1, whatever it asked for, relaying bytes both ways.
//
//   testsupport::SocksProxy proxy(site.Port());
//   ... fetch "http://source.invalid/a.html" through proxy.Url("socks5h") ...
//   EXPECT_EQ(proxy.AskedFor().at(0), "source.invalid:80");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class SocksProxy {
public:
    explicit SocksProxy(int targetPort);
    ~SocksProxy();
    SocksProxy(const SocksProxy&) = delete;
    SocksProxy& operator=(const SocksProxy&) = delete;

    bool Started() const;
    // "socks5h://127.0.0.1:<port>" for the scheme given.
    std::string Url(std::string_view scheme) const;
    // "host:port" per connection, in arrival order.
    std::vector<std::string> AskedFor() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
