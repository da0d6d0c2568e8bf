// `veldorin serve`: the page and its API over HTTP on this machine. The server keeps nothing
// between requests and touches no file; every answer carries the page's security headers.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "cli/serve_module.h"

namespace veldorin {

// Every answer's headers: the page runs only its own script and style, and shows the drawing
// from a blob URL; no answer is read as another type than it says.
inline constexpr const char* kContentSecurityPolicy = "default-src 'self'; img-src 'self' blob:";

struct WebServerState;

struct WebServer {
    WebServer();
    ~WebServer();
    WebServer(WebServer&&) noexcept;
    WebServer& operator=(WebServer&&) noexcept;
    std::unique_ptr<WebServerState> state;
};

// Binds to the address and port, or says why it cannot.
std::optional<std::string> openWebServer(WebServer& server, const ServeOptions& options);
// The port bound, and the address to give people: http://127.0.0.1:8080/.
int webServerPort(const WebServer& server);
std::string webServerAddress(const WebServer& server);
// Whether the address is this machine's loopback, reached from nowhere else.
bool isLoopback(const std::string& address);
// Answers requests until stopWebServer; false when listening failed.
bool runWebServer(WebServer& server);
// From another thread, once runWebServer has begun: until it listens.
void waitUntilListening(const WebServer& server);
// From any thread, once the server listens; runWebServer then returns.
void stopWebServer(WebServer& server);

}  // namespace veldorin
