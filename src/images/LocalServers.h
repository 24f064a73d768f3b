#pragma once
// Which servers an article's images may come from. Uploaded to the blog, an image is published: an
// article from the internet must not make the program fetch a picture from the user's own machine
// or network (a camera, a router, an intranet page) and put it on a public blog. Images on such
// addresses are taken only for an article that itself comes from one.

#include <string_view>

namespace images {

// A loopback, private (RFC 1918, IPv6 unique-local), link-local, carrier-grade NAT or unspecified
// address, written as libcurl reports it (dotted IPv4 or IPv6 text). Text that is no address counts
// as local.
bool IsLocalServer(std::string_view ip);

// Whether the address's host is "localhost" or a local address written as one.
bool HasLocalHost(std::string_view address);

}  // namespace images
