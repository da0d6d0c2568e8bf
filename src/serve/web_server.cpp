/*
 * Serves the page's files and the API over httplib. openWebServer must come first: it makes the
 * state, binds the port and then registers the handlers through setUp; runWebServer blocks and
 * answers until stopWebServer is called from another thread. An API request passes the Host check
 * on a loopback address, has its query read by queryOf, goes to its answer function and leaves
 * through give, as do the refusals. The library runs handlers on several threads at once, so what
 * they share in WebServerState must not change once the server runs.
 */
#include "serve/web_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <exception>
#include <map>
#include <string>
#include <thread>

#include "core/number_text.h"
#include "serve/api_answer.h"
#include "serve/page_files.h"

namespace veldorin {

// The Host check keeps a reference to this state, so it must stay at one address. WebServer holds
// it by unique_ptr, and moving a WebServer leaves it in place.
struct WebServerState {
    httplib::Server http;
    ServeOptions options;
    // The port really bound, which differs from options.port when that is 0; 0 here means nothing
    // is bound.
    int port = 0;
};

// Defaulted here and not in the header, where WebServerState is incomplete and unique_ptr could
// not delete it.
WebServer::WebServer() = default;
WebServer::~WebServer() = default;
WebServer::WebServer(WebServer&&) noexcept = default;
WebServer& WebServer::operator=(WebServer&&) noexcept = default;

namespace {

using Answer = ApiAnswer (*)(const std::string& body, const Query& query);

// Turns an answer into the library's response. An answer too large is replaced by a refusal, given
// through this same function; that one is short, so the recursion ends after one step.
void give(httplib::Response& res, const ApiAnswer& answer) {
    if (answer.body.size() > kLargestAnswer) {
        give(res, refusal(kHttpTooLarge,
                          "the answer would hold " +
                              withThousandsSeparators(std::to_string(answer.body.size())) +
                              " bytes, more than the 64 MiB an answer may hold"));
        return;
    }
    res.status = answer.status;
    // The name stands between quotes in the header. It is built from platName's result, which
    // admits no quote or line break.
    if (!answer.fileName.empty())
        res.set_header("Content-Disposition", "attachment; filename=\"" + answer.fileName + "\"");
    res.set_content(answer.body, answer.mediaType.c_str());
}

// The query's parameters, each given once. From the target alone: the library would also take
// those of a body sent as a form, and a description is no form.
std::optional<std::string> queryOf(const httplib::Request& req, Query& query) {
    httplib::Params params;
    if (const auto mark = req.target.find('?'); mark != std::string::npos)
        httplib::detail::parse_query_text(req.target.substr(mark + 1), params);
    // Params can hold a name several times, while Query holds it once: with name=A&name=B the
    // second emplace fails, and the request is refused rather than one value picked.
    for (const auto& [name, value] : params)
        if (!query.emplace(name, value).second)
            return "the query parameter \"" + name + "\" is given more than once";
    return std::nullopt;
}

// Registers an endpoint that takes POST. The handlers keep the path as a bare pointer, so it must
// outlive the server, as the string literals in setUp do.
void answerWith(httplib::Server& http, const char* path, Answer answer) {
    http.Post(path, [answer](const httplib::Request& req, httplib::Response& res) {
        Query query;
        if (const auto why = queryOf(req, query)) {
            give(res, refusal(kHttpBadRequest, *why));
            return;
        }
        give(res, answer(req.body, query));
    });
    // Without this route a GET would be answered 404, as if the path did not exist. A 405 has to
    // name the allowed methods in Allow.
    http.Get(path, [path](const httplib::Request&, httplib::Response& res) {
        res.set_header("Allow", "POST");
        give(res, refusal(kHttpMethodNotAllowed, std::string(path) + " is asked with POST"));
    });
}

// The names this server is reached by on the loopback: a browser sends one of them as the Host.
// Any other name is a page elsewhere that had its own name point here (DNS rebinding), refused.
bool hostAllowed(const httplib::Request& req, const WebServerState& s) {
    // Browsers send a Host with every request, so one without it comes from some other client.
    if (!req.has_header("Host")) return true;
    const std::string host = req.get_header_value("Host");
    // On port 8080 "localhost:8080" passes and plain "localhost" does not. On port 80 both pass,
    // because browsers leave out the default port.
    const std::string port = ":" + std::to_string(s.port);
    for (const std::string& name :
         {std::string("127.0.0.1"), std::string("localhost"), std::string("[::1]"), s.options.bind})
        if (host == name + port || (s.port == 80 && host == name)) return true;
    return false;
}

// A refusal's words for what the library answers on its own.
std::string statusWords(const httplib::Request& req, int status) {
    // The 413 here is for a request's body. The one for too large an answer has its words from
    // give already and does not come this way.
    switch (status) {
        case kHttpTooLarge:
            return "the request's body is larger than 1 MiB (" +
                   withThousandsSeparators(std::to_string(kLargestRequestBody)) + " bytes)";
        case kHttpNotFound:
            return "nothing here answers " + req.method + " " + req.path;
        case kHttpBadRequest:
            return "the request is not HTTP as this server reads it";
        default:
            return "HTTP status " + std::to_string(status);
    }
}

// Registers everything the server answers. Called once the port is bound and before the server
// listens.
void setUp(WebServerState& s) {
    httplib::Server& http = s.http;
    http.set_payload_max_length(kLargestRequestBody);
    http.set_default_headers({{"Content-Security-Policy", kContentSecurityPolicy},
                              {"X-Content-Type-Options", "nosniff"}});
    // Only on the loopback are the names a browser may use known beforehand; on another address
    // the Host is not compared.
    if (isLoopback(s.options.bind)) {
        http.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
            // Unhandled lets the request go on to its route; Handled ends it with the refusal just
            // given.
            if (hostAllowed(req, s)) return httplib::Server::HandlerResponse::Unhandled;
            give(res, refusal(kHttpForbidden,
                              "this server answers only to 127.0.0.1, localhost and [::1]"));
            return httplib::Server::HandlerResponse::Handled;
        });
    }
    for (const PageFile& f : pageFiles()) {
        const std::string type = std::string(f.mediaType) + "; charset=utf-8";
        // The handler keeps its own copies of f and type. The copy of f holds only views, so the
        // bytes themselves must last as long as the server.
        http.Get(std::string(f.path), [f, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(f.bytes.data(), f.bytes.size(), type.c_str());
        });
    }
    answerWith(http, "/api/import", answerImport);
    answerWith(http, "/api/check", answerCheck);
    answerWith(http, "/api/plot", answerPlot);
    answerWith(http, "/api/plat", answerPlatFiles);
    http.Get("/api/version",
             [](const httplib::Request&, httplib::Response& res) { give(res, answerVersion()); });
    http.Post("/api/version", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Allow", "GET");
        give(res, refusal(kHttpMethodNotAllowed, "/api/version is asked with GET"));
    });
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // The library calls this for error statuses set by our own handlers too. Those already
        // have a body, which must not be overwritten; only an empty one gets words here.
        if (res.body.empty()) give(res, refusal(res.status, statusWords(req, res.status)));
    });
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            std::string why = "unknown";
            try {
                // An exception_ptr can be looked into only by throwing it again. What is not a
                // std::exception leaves why at "unknown".
                if (e) std::rethrow_exception(e);
            } catch (const std::exception& x) {
                why = x.what();
            } catch (...) {
            }
            give(res, refusal(kHttpServerFault, "the server failed: " + why));
        });
}

}  // namespace

// Decides from the text alone, with no name lookup: any host name but "localhost" counts as not
// loopback.
bool isLoopback(const std::string& address) {
    if (address == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;  // 127.0.0.0/8
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// The order matters: the socket options are set before the bind that creates the socket, and the
// handlers are registered only once the bind has succeeded. After a refusal the state exists but
// must not be run.
std::optional<std::string> openWebServer(WebServer& server, const ServeOptions& options) {
    server.state = std::make_unique<WebServerState>();
    WebServerState& s = *server.state;
    s.options = options;
    // The library's own options share the port with any other server that asks (SO_REUSEPORT):
    // a second VELDORIN would answer half the requests meant for the first. Only a port left
    // waiting by a server just ended is taken again.
    s.http.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (options.port == 0) {
        s.port = s.http.bind_to_any_port(options.bind);
        // The library reports failure as a negative port; made 0, it meets the same test below as
        // a failed bind_to_port.
        if (s.port < 0) s.port = 0;
    } else if (s.http.bind_to_port(options.bind, options.port)) {
        s.port = options.port;
    }
    if (s.port == 0)
        return "cannot listen on " + options.bind + " port " + std::to_string(options.port) +
               ": the address is not this machine's, or the port is taken or not ours to take";
    setUp(s);
    return std::nullopt;
}

// Needs an earlier openWebServer, as do the functions below: state is null until then.
int webServerPort(const WebServer& server) {
    return server.state->port;
}

std::string webServerAddress(const WebServer& server) {
    const std::string& host = server.state->options.bind;
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(server.state->port) +
           "/";
}

bool runWebServer(WebServer& server) {
    return server.state->http.listen_after_bind();
}

// Polls every millisecond and has no time limit, so another thread must be in runWebServer, or
// this does not return.
void waitUntilListening(const WebServer& server) {
    while (!server.state->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Leaves the state in place, so the address can still be read after runWebServer has returned.
void stopWebServer(WebServer& server) {
    server.state->http.stop();
}

}  // namespace veldorin
